// The rules' hot paths with every wait at zero and a view that draws
// nothing: the wave search, one look, and a whole new game.
#include <benchmark/benchmark.h>

#include "bench_field.h"

#include <algorithm>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/new_game.h"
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

void BM_NewGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = makeGame();
        g->pace = 0;
        g->baseDir = BV_RUNTIME;
        InitTables(*g);
        LoadCountries(*g);
        state.ResumeTiming();
        NewGame(*g);
        AwardsPreset(*g);
    }
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bv
