// Setting a battle up: the map, the ground items, the stash and the
// squad, the computer's preset team, deployment and the first turn.
#pragma once

#include <cstdint>
#include <string>

#include "content/game.h"

namespace bv {

void NewGame(Game& g);
// Deploys entry u (0..39), which must be the current fighter.
void PlaceUnit(Game& g, int16_t u);
// "corner", "xxx" (the map's start points) or "random"; (-1, -1) when no
// cell was found or the mode is unknown.
PosRec FindStartCell(Game& g, const std::string& mode);
void TeamZombies(Game& g);
void AwardsPreset(Game& g);

}  // namespace bv
