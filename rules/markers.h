// Ground-weapon markers: one on every cell that holds items on the ground,
// so the battlefield shows a sprite there.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

constexpr int MarkerBase = FirstEntryOf(BlockMarkers);  // 120
constexpr int MarkerCapacity = UnitCount - MarkerBase;  // 103

void WeaponAdd(Game& g, int16_t x, int16_t y);
void WeaponRemove(Game& g, int16_t x, int16_t y);

}  // namespace bv
