// The end of a battle: who was wiped out, the stash written back, the
// closing message.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// Logs every fighter of the used blocks 0..4 as alive or dead; the first
// block all of whose fighters are dead, or -1.
int16_t FindWipedTeam(Game& g);
// Closes the info window's pages (what rides on its mouse put down),
// writes the stash, announces the result and ends the program. Sets
// g.GameOver: from then on no payment is made and no turn passes.
void EndGame(Game& g);

}  // namespace bv
