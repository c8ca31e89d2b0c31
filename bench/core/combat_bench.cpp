// The projectile's hot paths with every wait at zero and a view that draws
// nothing: one trace the length of the field, and a blast among fighters.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "rules/charges.h"
#include "rules/trace.h"

namespace bv {
namespace {

std::unique_ptr<Game> OpenField() {
    auto g = makeGame();
    g->pace = 0;
    for (int16_t& last : g->BlockLast) last = -1;
    for (int x = 0; x < CellGrid::Columns; ++x)
        for (int y = 0; y < CellGrid::Rows; ++y) g->Cells(x, y) = CellRec{-1, 0, 0, 200, 0, 0, 0};
    return g;
}

UnitRec& Place(Game& g, int u, int x, int y) {
    const int team = u / 20;
    g.BlockLast[team] = std::max<int16_t>(g.BlockLast[team], static_cast<int16_t>(u - team * 20));
    UnitRec& f = g.Units[u];
    f.Status = StatusActive;
    f.Side = static_cast<int16_t>(team);
    f.Health = 30000;
    f.CellX = static_cast<uint8_t>(x);
    f.CellY = static_cast<uint8_t>(y);
    f.PixelX = static_cast<int16_t>(x * 20);
    f.PixelY = static_cast<int16_t>(y * 20);
    g.Cells(x, y).Occupant = static_cast<int16_t>(u);
    return f;
}

// Corner to corner through trees: every cell on the way is settled.
void BM_TraceAcrossTheField(benchmark::State& state) {
    auto g = OpenField();
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) g->Cells(x, y).Kind = 2;
    Place(*g, 0, 0, 0);
    g->CurUnit = 0;
    for (auto _ : state) {
        g->Bullet.Power = 30000;
        g->Bullet.Accuracy = 30000;
        g->Bullet.Horizon = 3000;
        BulletTrace(*g, 20, 20, 1510, 910);
        benchmark::DoNotOptimize(g->Bullet.EndX);
    }
}
BENCHMARK(BM_TraceAcrossTheField)->Unit(benchmark::kMicrosecond);

// A charge without power among eight computer fighters: eight hit
// resolutions that never hurt and hand no turn over.
void BM_BlastAmongFighters(benchmark::State& state) {
    auto g = OpenField();
    int u = 20;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) Place(*g, u++, 10 + dx, 10 + dy);
    Place(*g, 0, 50, 40);
    UnitRec& charge = g->Units[ChargeBase];
    charge.Name = "charge";
    charge.CellX = 10;
    charge.CellY = 10;
    charge.Hand.Power = 0;
    charge.Hand.Accuracy = 100;
    for (auto _ : state) {
        g->CurUnit = ChargeBase;
        ChargeBlow(*g, 10, 10);
        benchmark::DoNotOptimize(g->Bullet.Power);
    }
}
BENCHMARK(BM_BlastAmongFighters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bv
