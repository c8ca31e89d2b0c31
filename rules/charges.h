// Explosive charges counting down on the battlefield, and the blast that
// serves charges, grenades and launcher rounds alike.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

constexpr int ChargeBase = FirstEntryOf(BlockCharges);  // 100
constexpr int ChargeCapacity = BlockSize;
constexpr int16_t ChargeCountdown = 100;

// Sets a charge on cell (x, y), counting down from 100.
void ChargeAdd(Game& g, int16_t x, int16_t y);
// Disarms the first charge lying on (x, y), if any.
void ChargeRemove(Game& g, int16_t x, int16_t y);
// Counts every charge down by 10; those at 0 or below blow up and go, and
// so does the c4 item each lies on its cell as.
// Walks the charges with CurUnit, which it leaves changed.
void ChargeTick(Game& g);
// The blast of the 3 x 3 cells around (x, y), with the power and accuracy
// of the current entry's hand: the charge itself, or the thrower.
void ChargeBlow(Game& g, int16_t x, int16_t y);

}  // namespace bv
