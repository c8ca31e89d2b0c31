// The cell information line: what lies under the pointer on the
// battlefield, in the battlefield's tooltip and the window caption.
#pragma once

#include <string>

#include "content/game.h"

namespace bv {

class FieldWindow;

// The tooltip text for cell (cx, cy): its fighter or its terrain.
std::string CellInfoText(const Game& g, int cx, int cy);

// Describes the cell under battlefield pixel (X, Y) on window w. A point
// off the battlefield changes nothing.
void AreaShowCellInfo(Game& g, FieldWindow& w, int X, int Y);

}  // namespace bv
