// The things lying on cells that blocks of Units hold: the charges (block
// 5) and the ground-weapon markers (block 6). Each block is packed from
// its first entry in the order its things came; these add one at its end,
// find one on a cell and take one out.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// Puts a thing named `name` on cell (x, y) as the new last entry of
// `block`, which holds `capacity` at the most, and returns its entry; -1,
// and nothing changes, when the block is full. Its other fields are left
// as the entry had them.
int AddCellObject(Game& g, int block, int capacity, const char* name, int16_t x, int16_t y);

// The first entry of `block` lying on (x, y), -1 when none does.
int FirstCellObject(const Game& g, int block, int16_t x, int16_t y);

// Takes `entry` out of `block`: every later entry moves down one place,
// keeping its order. Returns the place given up at the end of the block,
// which keeps what it held.
UnitRec& RemoveCellObject(Game& g, int block, int entry);

}  // namespace bv
