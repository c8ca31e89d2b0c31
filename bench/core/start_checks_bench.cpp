// What the start's checks of the shipped content cost: the pictures of the
// catalogue's items at every quantity, of the windows' controls, of the
// squad's ribbons, and of the items the stored squad, the stash and the
// ground carry, each read by its structure and headers; and the facing
// table. The loaders of the three item files run in both benchmarks of
// the loaders, so that the difference between them is the checks' own
// cost. The picture checks are also measured alone, and their walk over
// the pictures' bytes without the files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/facing_table.h"
#include "content/picture_files.h"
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

// The start's picture checks alone: the catalogue's items at every
// quantity and the windows' own pictures, every picture read afresh.
void BM_StartPictureChecks(benchmark::State& state) {
    if (!HaveRuntime()) return state.SkipWithError("runtime content not built");
    auto g = makeGame();
    g->baseDir = BV_RUNTIME;
    InitTables(*g);
    LoadCountries(*g);
    g->checkPictures = true;
    for (auto _ : state) {
        g->picturesFound.clear();
        CheckCataloguePictures(*g);
        CheckWindowPictures(*g);
    }
    state.counters["pictures"] = static_cast<double>(g->picturesFound.size());
}
BENCHMARK(BM_StartPictureChecks)->Unit(benchmark::kMillisecond);

// What the checks read of every picture the game ships, held in memory:
// their walk over the structure and the headers, without the files.
void BM_PictureStructureInMemory(benchmark::State& state) {
    if (!HaveRuntime()) return state.SkipWithError("runtime content not built");
    std::vector<std::string> pictures;
    for (const auto& e : std::filesystem::recursive_directory_iterator(BV_RUNTIME "pic")) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t whole = 0;
    for (auto _ : state) {
        whole = 0;
        for (const std::string& picture : pictures) whole += PictureBytesFault(picture).empty();
        benchmark::DoNotOptimize(whole);
    }
    state.counters["pictures"] = static_cast<double>(whole);
}
BENCHMARK(BM_PictureStructureInMemory)->Unit(benchmark::kMillisecond);

void BM_StartLoadersWithChecks(benchmark::State& state) { StartLoaders(state, true); }
BENCHMARK(BM_StartLoadersWithChecks)->Unit(benchmark::kMillisecond);

void BM_StartLoadersWithoutChecks(benchmark::State& state) { StartLoaders(state, false); }
BENCHMARK(BM_StartLoadersWithoutChecks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bv
