// The facing table dat/ori.dat: the name the info window shows for each of
// the eight facings.
#pragma once

#include <string>

#include "content/game.h"

namespace bv {

// Reads dat/ori.dat whole into g.FacingNames: the fourth value of each of
// the eight facings' records. A file that is missing, cannot be read or
// holds too few records for all eight is a GameError naming it.
void LoadFacingTable(Game& g);

// The name of a facing, as the window's "ori: " line shows it, from the
// table read at the start.
std::string FacingName(const Game& g, int facing);

}  // namespace bv
