// A fighter's work on its surroundings: a blow at a neighbour, first aid,
// digging and filling the ground, and the items a fallen fighter drops.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// A blow with the hand item at the fighter on neighbouring cell (x, y).
void UnitHit(Game& g, int16_t x, int16_t y);
// First aid with a medical kit for the fighter on (x, y), which may be
// the healer's own cell.
void UnitCure(Game& g, int16_t x, int16_t y);
// Lowers (delta < 0) or raises the ground level of a surface or trench
// cell, 0 (a deep trench) to 200 (level ground), and shows its new look.
void CellDig(Game& g, int16_t x, int16_t y, int16_t delta);
// Slots 0..9 of `unit`, which must be the current fighter, fall onto the
// ground of its cell.
void UnitDropItems(Game& g, int16_t unit);
// Helper nothing in the game calls: the current fighter drops its items.
void DropCurUnitItems(Game& g);

}  // namespace bv
