// The game's 8 x 8 bitmap font: capitals, digits and a dozen marks in
// yellow shades, drawn with masked blits from the font sheet.
#pragma once

#include <QImage>
#include <string>

#include "content/game.h"

namespace bv {

// Draws text onto target with its glyphs' top edge 5 pixels below y.
// shadow 1 adds a one-pixel black drop shadow. An x or y of -1 continues
// at the pen left by the previous print, on whatever target; a carriage
// return starts a new line 10 pixels lower at the pen's line start.
void PrintText(Game& g, const std::string& text, int shadow, QImage& target, int x, int y);

}  // namespace bv
