// The computer's fighters: each one acts on its own the moment the turn
// search selects it. All of these work on the current fighter and aim at
// the player's first fighter, entry 0, whatever its state.
#pragma once

#include "content/game.h"

namespace bv {

// The whole move of a selected computer fighter: close in and fire when
// it sees an enemy, otherwise run about and look around.
void aiTurn(Game& g);

// The steps of a move, in the order aiTurn uses them.
// Puts 20 rounds into the hand item when it runs low, for 20 time.
void aiReload(Game& g);
// The time kept back for dropping prone and firing once.
void aiReserve(Game& g);
// Walks up to 4 cells towards entry 0.
void aiApproach(Game& g);
void aiProne(Game& g);
void aiRun(Game& g);
// Turns to entry 0 and fires at the centre of its cell.
void aiFire(Game& g);
// Faces each direction in turn, without paying, until an enemy is seen.
void aiScan(Game& g);
// Faces a random direction and runs up to 5 cells straight ahead.
void aiWander(Game& g);

}  // namespace bv
