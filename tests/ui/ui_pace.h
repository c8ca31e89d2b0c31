// Every ui test plays at a pace so small that no wait takes any time, yet
// every wait still hands the event loop a turn, as in play:
// input the window system delivers then reaches the door. A turn handed
// over while the game is not busy fails the test, for input could then
// run inside the rule that waits.
#pragma once

#include <gtest/gtest.h>

#include "content/game.h"

namespace bv::testing {

inline void PlayAtYieldingPace(Game& g) {
    g.pace = 1e-9;
    g.onUnguardedYield = [] {
        ADD_FAILURE() << "a wait handed the event loop a turn while the game was not busy";
    };
}

}  // namespace bv::testing
