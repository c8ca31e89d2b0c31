// Where the info window's slot pictures live, and the art of its buttons
// and arrows.
#pragma once

#include <QImage>

namespace bv {

// The home place of a slot picture: long slots (hands, sides, ground page,
// drag slot) start in the long shape.
struct SlotHome {
    int x = 0, y = 0, w = 0, h = 0;
    bool large = false;
};
// Home of slot 0..59 or 100 (the drag slot).
SlotHome SlotHomeOf(int slot);

// Where the drag picture rests while nothing is on the mouse.
constexpr int DragRestX = 328;
constexpr int DragRestY = 168;

// Button face n (0..15) of the depot's sixteen 60 x 19 faces.
QImage ButtonFace(int n);
// The 14 x 12 arrow of the hand item chooser, pointing up or down.
QImage ArrowPicture(bool up);

}  // namespace bv
