// A fighter put on the field by hand, the one way the tests and the
// benchmarks place one; each fixture chooses only how hard it is to kill.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/game.h"

namespace bv::testing {

// Moves fighter u onto cell (x, y): its pixel position follows, the cell
// it stood on is left and the new one holds it.
inline void MoveFighter(Game& g, int u, int x, int y) {
    UnitRec& f = g.Units[u];
    if (g.Cells(f.CellX, f.CellY).Occupant == u) g.Cells(f.CellX, f.CellY).Occupant = -1;
    f.CellX = static_cast<uint8_t>(x);
    f.CellY = static_cast<uint8_t>(y);
    f.PixelX = static_cast<int16_t>(x * CellSize);
    f.PixelY = static_cast<int16_t>(y * CellSize);
    g.Cells(x, y).Occupant = static_cast<int16_t>(u);
}

// Puts an able fighter of entry u's team (u / BlockSize) on cell (x, y) with the
// health given: active, facing east, walking, time and energy 100,
// agility, strength and marksmanship 50, the other team its enemy. Its
// team's block is extended to it.
inline UnitRec& PlaceFighter(Game& g, int u, const std::string& name, int x, int y,
                             int16_t health) {
    const int team = u / BlockSize;
    g.BlockLast[team] =
        std::max<int16_t>(g.BlockLast[team], static_cast<int16_t>(u - FirstEntryOf(team)));
    UnitRec& f = g.Units[u];
    f.Name = name;
    f.Side = static_cast<int16_t>(team);
    f.EnemySide = static_cast<int16_t>(team == TeamPlayer ? SideComputer : SidePlayer);
    f.Status = StatusActive;
    f.Health = health;
    f.Time = 100;
    f.Energy = 100;
    f.Agility = 50;
    f.Strength = 50;
    f.Marksmanship = 50;
    f.Stance = StanceWalk;
    f.Facing = 0;
    MoveFighter(g, u, x, y);
    return f;
}

}  // namespace bv::testing
