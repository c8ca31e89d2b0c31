// What a projectile, or one share of a blast, does on entering a cell:
// the fighter standing there is shot at, then the terrain absorbs, breaks
// or stops it.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// Acts for the current entry (shooter, thrower or charge) and leaves its
// own cell alone. (x, y) must lie on the field.
void BulletCell(Game& g, int16_t x, int16_t y);

}  // namespace bv
