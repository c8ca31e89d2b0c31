// The rules' hot paths with every wait at zero and a view that draws
// nothing: the wave search, one look, and the whole start of a battle.
#include <benchmark/benchmark.h>

#include "bench_field.h"

#include <algorithm>

#include "rules/battle_setup.h"
#include "rules/path.h"
#include "rules/sight.h"

namespace bv {
namespace {

using bench::OpenField;
using bench::Place;

// A walker walled in on the open field: the search runs all 250 levels.
void BM_WaveSearchAllLevels(benchmark::State& state) {
    auto g = OpenField();
    Place(*g, 0, 10, 10);
    g->CurUnit = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) g->Cells(10 + dx, 10 + dy).PassCode = 1;
    for (auto _ : state) benchmark::DoNotOptimize(FindRoute(*g, 70, 40, 100));
}
BENCHMARK(BM_WaveSearchAllLevels)->Unit(benchmark::kMicrosecond);

// Corner to corner across the open field.
void BM_WaveSearchAcrossTheField(benchmark::State& state) {
    auto g = OpenField();
    Place(*g, 0, 0, 0);
    g->CurUnit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FindRoute(*g, 75, 45, 100));
}
BENCHMARK(BM_WaveSearchAcrossTheField)->Unit(benchmark::kMicrosecond);

void BM_UnitLookEnemies(benchmark::State& state) {
    auto g = OpenField();
    Place(*g, 0, 30, 20).Facing = 0;
    for (int k = 0; k < 3; ++k) Place(*g, 20 + k, 35 + k, 18 + 2 * k);
    g->CurUnit = 0;
    for (auto _ : state) {
        g->Units[0].Sighted = {};
        UnitLookEnemies(*g);
    }
}
BENCHMARK(BM_UnitLookEnemies)->Unit(benchmark::kMicrosecond);

// The whole start of a battle: the tables, the catalogue and the countries
// read and checked, a new game and the preset awards.
void BM_StartBattle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = makeGame();
        g->pace = 0;
        g->baseDir = BV_RUNTIME;
        state.ResumeTiming();
        StartBattle(*g, 0);
    }
}
BENCHMARK(BM_StartBattle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bv
