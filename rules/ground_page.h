// The ground page: while the personal info window is open, slots 30..59 of
// its fighter hold the 30 items lying on the fighter's cell, or the
// vehicle's stash when the fighter faces the vehicle. They are read in when
// the window opens and written back when it closes, and the cell's
// ground-weapon marker and charges are then brought up to date.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// load: reads the current fighter's page, noting in the fighter's ApcAhead
// whether it faces the vehicle. Otherwise: writes the page back where it
// was read from, whatever the fighter did meanwhile, and only once.
void SyncGround(Game& g, PageSource& page, bool load);

}  // namespace bv
