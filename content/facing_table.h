// The facing table dat/ori.dat: the name the info window shows for each of
// the eight facings.
#pragma once

#include <string>

#include "content/game.h"

namespace bv {

// The fourth value of facing's record in dat/ori.dat, as the window's
// "ori: " line shows it. The file is read anew on every call; a missing,
// unreadable or short file is a GameError naming it.
std::string FacingName(const Game& g, int facing);

}  // namespace bv
