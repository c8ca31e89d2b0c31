// The start of the battle, as the battle window runs it when it loads and
// as the tests and benchmarks run it headless.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// The squad's funds when a run starts: nothing shows or spends them.
constexpr int32_t StartMoney = 148000;

// Sets up the first battle of a run: the start values (funds, the first
// entry of the hand-item chooser), the random numbers seeded with seed,
// the tables, the catalogue and the countries with their checks, the
// window shown, a new game and the preset awards.
void StartBattle(Game& g, uint32_t seed);

}  // namespace bv
