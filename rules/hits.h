// Whether a shot, a blast or a blow reaches the fighter it is aimed at and
// what it costs that fighter; and the counterpart for first aid.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// How broad the target looks along the shooter's line of fire: 1 narrow,
// 2 medium, 3 broad; 0 for a stance or a facing outside the known ones.
int16_t TargetSilhouette(const Game& g, int16_t shooter, int16_t target);

// The hit chance in per cent, rounded halves to even; it can pass 100.
int16_t HitPercent(int16_t dist, int16_t silhouette, int16_t stance, int16_t rnd);

// The shot of `attacker` at `target` with what is left of g.Bullet. A
// target brought to 0 health dies, drops its items, frees its cell, and
// ends the battle when its whole team is dead.
void ResolveHit(Game& g, int16_t attacker, int16_t target);
// First aid with g.Bullet.Power set to -10 by the healer.
void ResolveCure(Game& g, int16_t healer, int16_t patient);

}  // namespace bv
