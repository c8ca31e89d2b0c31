// What the start's checks of the shipped content cost: the pictures of the
// catalogue's items at every quantity, of the windows' controls, of the
// squad's ribbons, and of the items the stored squad, the stash and the
// ground carry, each read whole by its structure; and the facing table.
// The loaders of the three item files run in both benchmarks, so that
// the difference between them is the checks' own cost.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/catalogue.h"
#include "content/facing_table.h"
#include "content/pictures.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "rules/new_game.h"

namespace bv {
namespace {

bool HaveRuntime() {
    return std::filesystem::exists(BV_RUNTIME "dat/weapons.dat") &&
           std::filesystem::exists(BV_RUNTIME "pic/inv");
}

// The loaders the start runs that check what they read, with the checks
// on or off.
void StartLoaders(benchmark::State& state, bool checks) {
    if (!HaveRuntime()) return state.SkipWithError("runtime content not built");
    auto g = makeGame();
    g->baseDir = BV_RUNTIME;
    InitTables(*g);
    LoadCountries(*g);
    g->checkPictures = checks;
    for (auto _ : state) {
        g->picturesFound.clear();  // every picture read afresh, as at a start
        CheckCataloguePictures(*g);
        CheckWindowPictures(*g);
        LoadFacingTable(*g);
        LoadGroundItems(*g, "49", nullptr);
        LoadApc(*g);
        LoadRoster(*g);
        RosterToSquad(*g);
        AwardsPreset(*g);
    }
    state.counters["pictures"] = static_cast<double>(g->picturesFound.size());
}

void BM_StartLoadersWithChecks(benchmark::State& state) { StartLoaders(state, true); }
BENCHMARK(BM_StartLoadersWithChecks)->Unit(benchmark::kMillisecond);

void BM_StartLoadersWithoutChecks(benchmark::State& state) { StartLoaders(state, false); }
BENCHMARK(BM_StartLoadersWithoutChecks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bv
