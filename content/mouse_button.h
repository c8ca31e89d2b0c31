// The mouse buttons by name: the button of a click, as the windows hand it
// on and the rules read it, and the buttons held in a move.
#pragma once

namespace bv {

// The button of a press or a release: None for any other button, or for a
// press that reports several at once.
enum class MouseButton { None, Left, Right, Middle };

// The buttons held while the mouse moves.
struct HeldButtons {
    bool left = false;
    bool right = false;
    bool middle = false;

    bool any() const { return left || right || middle; }
};

}  // namespace bv
