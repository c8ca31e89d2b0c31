// The open field the benchmarks run on: every cell plain ground, nobody on
// it, waits at zero and a view that draws nothing.
#pragma once

#include <memory>

#include "content/game.h"
#include "tests/placed_fighter.h"

namespace bv::bench {

inline std::unique_ptr<Game> OpenField() {
    auto g = makeGame();
    g->pace = 0;
    for (int16_t& last : g->BlockLast) last = -1;
    for (int x = 0; x < CellGrid::Columns; ++x)
        for (int y = 0; y < CellGrid::Rows; ++y) g->Cells(x, y) = CellRec{-1, 0, 0, 200, 0, 0, 0};
    return g;
}

// An able fighter of entry u's team on cell (x, y), hard to kill.
inline UnitRec& Place(Game& g, int u, int x, int y) {
    return testing::PlaceFighter(g, u, "", x, y, 30000);
}

}  // namespace bv::bench
