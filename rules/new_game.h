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
// Where FindStartCell looks: the first free cell from the top-left corner
// (the squad), one of the map's start points (the computer's team), or a
// cell drawn at random.
enum class StartCellMode { Corner, StartPoint, Random };

// A start cell found as mode says; (-1, -1) when none was found.
PosRec FindStartCell(Game& g, StartCellMode mode);
void TeamZombies(Game& g);
void AwardsPreset(Game& g);

}  // namespace bv
