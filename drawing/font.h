// The game's 8 x 8 bitmap font: capitals, digits and a dozen marks in
// yellow shades, drawn with masked blits from the font sheet.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace bv {

// The font's pen: where a line starts (a carriage return goes back to it)
// and where the last print ended. One pen serves every print of the
// program, on whatever target; the battle window keeps it and lends it to
// the personal info window. All 0 at the start.
struct TextPen {
    int16_t TextLineX = 0;
    int16_t TextX = 0;
    int16_t TextY = 0;
};

// Draws text onto target with its glyphs' top edge 5 pixels below y.
// shadow 1 adds a one-pixel black drop shadow. An x or y of -1 continues
// where the pen's previous print ended, on whatever target; a carriage
// return starts a new line 10 pixels lower at the pen's line start.
void PrintText(TextPen& pen, const std::string& text, int shadow, QImage& target, int x, int y);

}  // namespace bv
