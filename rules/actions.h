// A fighter using its hand item on a point of the battlefield: first aid,
// a blow, the entrenching tool, or the fire road that sends projectiles
// (every gun mode, shotguns, darts, launchers, thrown knives, grenades
// and charges).
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// The current fighter acts on pixel (px, py) of the battlefield picture
// with its hand item in the selected fire mode.
void UnitAct(Game& g, int16_t px, int16_t py);

// Where a fighter's projectiles leave its 20 x 20 figure, by facing.
PosRec MuzzleOffset(int facing);

}  // namespace bv
