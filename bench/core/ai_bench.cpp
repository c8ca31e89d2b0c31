// The computer's whole turn on the shipped battlefield: three fighters
// look, walk and fire while the player waits. Every wait is at zero and
// the view draws nothing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "rules/battle_setup.h"
#include "rules/turns.h"
#include "tests/scratch_folder.h"

namespace bv {
namespace {

void BM_ComputerTurn(benchmark::State& state) {
    // A copy of the program's content: a battle that ends writes the stash.
    const testing::ScratchFolder folder;
    for (const char* dir : {"dat", "map"})
        std::filesystem::copy(std::string(BV_RUNTIME) + dir, folder.path(dir),
                              std::filesystem::copy_options::recursive);
    for (auto _ : state) {
        state.PauseTiming();
        auto g = makeGame();
        g->pace = 0;
        g->baseDir = folder.base();
        StartBattle(*g, 0);
        state.ResumeTiming();
        // The end-turn button: the computer moves, then the player's turn.
        NewTurn(*g);
    }
}
BENCHMARK(BM_ComputerTurn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bv
