// The projectile's hot paths with every wait at zero and a view that draws
// nothing: one trace the length of the field, and a blast among fighters.
#include <benchmark/benchmark.h>

#include "bench_field.h"

#include <algorithm>

#include "rules/charges.h"
#include "rules/trace.h"

namespace bv {
namespace {

using bench::OpenField;
using bench::Place;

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
