// The cell information line: what lies under the pointer on the
// battlefield, in the battlefield's tooltip and the window caption (the
// battle window's AreaShowCellInfo).
#pragma once

#include <string>

#include "content/game.h"

namespace bv {

// The tooltip text for cell (cx, cy): its fighter or its terrain.
std::string CellInfoText(const Game& g, int cx, int cy);

}  // namespace bv
