#include "rules/path.h"

#include "content/shared.h"
#include "rules/movement.h"
#include "rules/turns.h"

namespace bv {

namespace {

constexpr int GridW = MapWidth + 2;   // a wall column either side
constexpr int GridH = MapHeight + 2;  // a wall row above and below
constexpr uint8_t Walker = 253;
constexpr uint8_t Free = 254;
constexpr uint8_t Blocked = 255;

using Grid = std::array<std::array<uint8_t, GridW>, GridH>;

// Floods distances out from the target; the level at which the walker
// was reached, or -1.
int Flood(Game& g, Grid& grid) {
    for (int level = 0; level < WaveLevels; ++level) {
        for (int j = 0; j < GridH; ++j) {
            for (int i = 0; i < GridW; ++i) {
                if (grid[j][i] != level) continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        uint8_t& v = grid[j + dy][i + dx];
                        if (v == Walker) return level;
                        if (v == Free) v = static_cast<uint8_t>(level + 1);
                    }
                }
            }
        }
        YieldToEvents(g);
    }
    return -1;
}

// Straight steps win ties over diagonal ones, north over east, south, west.
constexpr Step TraceOrder[8] = {{0, -1},  {1, 0},  {0, 1}, {-1, 0},
                                {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

}  // namespace

Route FindRoute(Game& g, int16_t cx, int16_t cy, int16_t maxSteps) {
    Route route;
    const UnitRec& u = g.unit();
    if (!InMap(cx, cy) || !InMap(u.CellX, u.CellY)) return route;
    Grid grid;
    for (int j = 0; j < GridH; ++j)
        for (int i = 0; i < GridW; ++i)
            grid[j][i] = CanStepTo(g, static_cast<int16_t>(i - 1), static_cast<int16_t>(j - 1))
                             ? Free
                             : Blocked;
    grid[cy + 1][cx + 1] = 0;
    grid[u.CellY + 1][u.CellX + 1] = Walker;

    int level = Flood(g, grid);
    if (level < 0) return route;

    int x = u.CellX + 1;
    int y = u.CellY + 1;
    while (level >= 0 && route.count < maxSteps) {
        int best = WaveLevels;
        Step chosen;
        for (const Step& s : TraceOrder) {
            int v = grid[y + s.dy][x + s.dx];
            if (v < best) {
                best = v;
                chosen = s;
            }
        }
        if (best == WaveLevels) break;
        route.steps[route.count++] = chosen;
        x += chosen.dx;
        y += chosen.dy;
        --level;
    }
    return route;
}

bool WalkTo(Game& g, int16_t cx, int16_t cy, int16_t maxSteps) {
    BusyScope busy(g);
    const Route route = FindRoute(g, cx, cy, maxSteps);
    int x = g.unit().CellX;
    int y = g.unit().CellY;
    // The walk is the walker's: once a payment on the way has handed over,
    // the fighter selected there neither steps nor walks on.
    const SelectionWatch watch(g);
    for (int k = 0; k < route.count; ++k) {
        x += route.steps[k].dx;
        y += route.steps[k].dy;
        UnitTurnTo(g, static_cast<float>(x * CellSize + HalfCell),
                   static_cast<float>(y * CellSize + HalfCell));
        if (g.GameOver || watch.Moved()) return false;
        UnitStep(g, 1, g.unit().Facing);
        if (g.GameOver || watch.Moved()) return false;
        if (g.unit().Time < StepTime(g.unit().Stance) || !g.KeepWalking) return false;
    }
    return true;
}

}  // namespace bv
