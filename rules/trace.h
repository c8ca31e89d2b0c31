// A projectile's flight over the battlefield: the pixel-by-pixel trace
// that hands the cells it crosses to the cell effects, and the grey trail
// it leaves on the battlefield picture.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

constexpr int32_t TrailColour = 0x808080;

// Flies g.Bullet from the muzzle (x1, y1) to one pixel past the aim point
// (x2, y2), stopping early at its horizon, off the field or when spent.
// Leaves the cell where it stopped in Bullet.EndX/EndY (maybe off the
// field) and resolves that cell when it lies on the field.
void BulletTrace(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The count of the wait that shows each trail of a volley of `traces`
// projectiles: a lone shot's trail stays about a tenth of a second, and a
// long volley's trails together stay little more than half a second.
int32_t TrailWait(int traces);

// What BulletTrail does with the trail: Initialize empties it; Finalize
// waits (TrailWait of the volley under way), then wipes it off the picture
// and forgets it; Return lifts its newest 21 points off the picture before
// a repaint, Store draws them again after it.
enum class TrailAction { Initialize, Finalize, Return, Store };

void BulletTrail(Game& g, TrailAction action);

}  // namespace bv
