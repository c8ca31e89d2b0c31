// The open field the benchmarks run on: every cell plain ground, nobody on
// it, waits at zero and a view that draws nothing.
#pragma once

#include <algorithm>
#include <memory>

#include "content/game.h"

namespace bv::bench {

inline std::unique_ptr<Game> OpenField() {
    auto g = makeGame();
    g->pace = 0;
    for (int16_t& last : g->BlockLast) last = -1;
    for (int x = 0; x < CellGrid::Columns; ++x)
        for (int y = 0; y < CellGrid::Rows; ++y) g->Cells(x, y) = CellRec{-1, 0, 0, 200, 0, 0, 0};
    return g;
}

// A living fighter of entry u's team on cell (x, y), hard to kill.
inline UnitRec& Place(Game& g, int u, int x, int y) {
    const int team = u / 20;
    g.BlockLast[team] = std::max<int16_t>(g.BlockLast[team], static_cast<int16_t>(u - team * 20));
    UnitRec& f = g.Units[u];
    f.Status = StatusActive;
    f.Side = static_cast<int16_t>(team);
    f.EnemySide = team == 0 ? 1 : 0;
    f.Health = 30000;
    f.CellX = static_cast<uint8_t>(x);
    f.CellY = static_cast<uint8_t>(y);
    f.PixelX = static_cast<int16_t>(x * 20);
    f.PixelY = static_cast<int16_t>(y * 20);
    g.Cells(x, y).Occupant = static_cast<int16_t>(u);
    return f;
}

}  // namespace bv::bench
