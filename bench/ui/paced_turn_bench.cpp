// The computer's side of the shipped battle as the player sees it: End
// Turn on the battle window, the computer's fighters move and fire, and
// the turn comes back with the blink of the player's fighter. The same
// turns are played twice from the same seed, once with every wait at its
// designed length and once with every wait at zero, and their processor
// time (user and system, getrusage) is compared:
//   cpu_ratio          the game's thread, paced / unpaced: what the waits
//                      cost beyond the work of the turn itself
//   process_cpu_ratio  the whole process, paced / unpaced
// The process counts the sound device's own thread too, which mixes for as
// long as the device is open, about the same each second whether the game
// waits or idles: the longer paced turns pay more of it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QThreadPool>
#include <filesystem>
#include <memory>

#include "content/game.h"
#include "rules/battle_setup.h"
#include "rules/player_input.h"
#include "screen/field_window.h"
#include "tests/scratch_folder.h"

namespace bv {
namespace {

// Processor time so far, in milliseconds, of the calling thread or of the
// whole process (RUSAGE_THREAD, RUSAGE_SELF).
double CpuMs(int who) {
    rusage r{};
    getrusage(who, &r);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

struct Cost {
    double thread = 0;
    double process = 0;
};

// The seed of the battle, and how many turns the player passes. The
// computer's fighters move unseen, as they do while the player's fighters
// do not hold them in sight; each turn the computer fires and the turn
// comes back with the blink.
constexpr uint32_t Seed = 7;
constexpr int Turns = 4;

// What `Turns` presses of End Turn cost on a fresh battle, its waits at pace.
Cost TurnsCost(const std::string& base, double pace) {
    auto g = makeGame();
    g->pace = 0;
    g->baseDir = base;
    FieldWindow window(*g);
    window.onQuit = [] {};
    StartBattle(*g, Seed);
    // The sound device opens at the first sound of a window: open it
    // before the turns, with a sound they never play.
    window.PlaySound("click", SoundAtCentre);
    QCoreApplication::processEvents();
    g->pace = pace;
    const InputDoor door(*g);
    const Cost start{CpuMs(RUSAGE_THREAD), CpuMs(RUSAGE_SELF)};
    for (int t = 0; t < Turns && !g->GameOver; ++t) {
        door.Take({.kind = InputKind::EndTurn});
        // Back in the event loop, as after any input: the window paints
        // what the turn left it to paint, which is part of its cost.
        QCoreApplication::processEvents();
    }
    return {CpuMs(RUSAGE_THREAD) - start.thread, CpuMs(RUSAGE_SELF) - start.process};
}

void BM_PacedComputerTurn(benchmark::State& state) {
    if (!std::filesystem::exists(BV_RUNTIME "map/491.map"))
        return state.SkipWithError("runtime content not built");
    // A copy of the program's content: a battle that ends writes the stash.
    const testing::ScratchFolder folder;
    for (const char* dir : {"dat", "map"})
        std::filesystem::copy(std::string(BV_RUNTIME) + dir, folder.path(dir),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directory_symlink(BV_RUNTIME "pic", folder.path("pic"));
    std::filesystem::create_directory_symlink(BV_RUNTIME "wav", folder.path("wav"));
    // As the game runs: one helper thread for Qt's painter.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    // What the first battle of a run pays once (the pictures read, the
    // sound library loaded) is paid here, outside the measure.
    TurnsCost(folder.base(), 0.0);

    Cost paced, unpaced;
    for (auto _ : state) {
        const Cost u = TurnsCost(folder.base(), 0.0);
        const Cost p = TurnsCost(folder.base(), 1.0);
        unpaced.thread += u.thread;
        unpaced.process += u.process;
        paced.thread += p.thread;
        paced.process += p.process;
    }
    pool.setMaxThreadCount(threads);
    const double runs = static_cast<double>(state.iterations());
    state.counters["paced_cpu_ms"] = paced.thread / runs;
    state.counters["unpaced_cpu_ms"] = unpaced.thread / runs;
    state.counters["cpu_ratio"] = paced.thread / unpaced.thread;
    state.counters["process_cpu_ratio"] = paced.process / unpaced.process;
}
BENCHMARK(BM_PacedComputerTurn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bv
