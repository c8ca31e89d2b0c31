// The computer's whole turn on the shipped battlefield: three fighters
// look, walk and fire while the player waits. Every wait is at zero and
// the view draws nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/new_game.h"
#include "rules/turns.h"

namespace bv {
namespace {

// A copy of the program's content: a battle that ends writes the stash.
std::string ScratchProgramFolder() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/brakvane-bench-XXXXXX";
    const std::string folder = std::string(mkdtemp(pattern)) + "/";
    for (const char* dir : {"dat", "map"})
        fs::copy(std::string(BV_RUNTIME) + dir, folder + dir, fs::copy_options::recursive);
    return folder;
}

void BM_ComputerTurn(benchmark::State& state) {
    const std::string folder = ScratchProgramFolder();
    for (auto _ : state) {
        state.PauseTiming();
        auto g = makeGame();
        g->pace = 0;
        g->baseDir = folder;
        InitTables(*g);
        LoadCountries(*g);
        NewGame(*g);
        state.ResumeTiming();
        // The end-turn button: the computer moves, then the player's turn.
        NewTurn(*g);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ComputerTurn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bv
