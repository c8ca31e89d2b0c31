// The current fighter's figure on the battlefield: a redraw in place, or
// the animated step to a neighbouring cell.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// dX, dY: -1, 0 or 1 each; (0, 0) redraws in place. Moves the fighter's
// pixel position, cell and the cells' occupant with the figure.
void PaintUnit(Game& g, int dX, int dY);

// The colour of the small map's dot for entry unit: green for the
// player's team, red for the computer's, blue for civilians.
int32_t MapDotColour(int unit);

}  // namespace bv
