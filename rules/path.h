// Path finding on the grid (a breadth-first wave from the target) and
// walking the found route step by step.
#pragma once

#include <array>
#include <cstdint>

#include "content/game.h"
#include "rules/geometry.h"

namespace bv {

constexpr int WaveLevels = 250;

struct Route {
    std::array<Step, WaveLevels + 1> steps{};
    int count = 0;
};

// The route of the current fighter towards cell (cx, cy), at most
// maxSteps long; empty when the target lies more than 250 steps away or
// is cut off. Yields to the event loop once per wave level.
Route FindRoute(Game& g, int16_t cx, int16_t cy, int16_t maxSteps);

// Walks the current fighter towards (cx, cy). True when every traced step
// was walked without the walk being cut short.
bool WalkTo(Game& g, int16_t cx, int16_t cy, int16_t maxSteps);

}  // namespace bv
