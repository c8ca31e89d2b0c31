// A projectile's flight over the battlefield: the pixel-by-pixel trace
// that hands the cells it crosses to the cell effects, each pass told to
// the battle window (which draws the trail).
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// Flies g.Bullet from the muzzle (x1, y1) to one pixel past the aim point
// (x2, y2), stopping early at its horizon, off the field or when spent.
// Leaves the cell where it stopped in Bullet.EndX/EndY (maybe off the
// field) and resolves that cell when it lies on the field.
void BulletTrace(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace bv
