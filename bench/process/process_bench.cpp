// The whole-process benchmark: the game from its start to its first idle
// moment, and a ten-cell walk from there, each beside a bare Qt window of
// the battle window's size started and stopped the same way, offscreen.
// Every figure is the median of the runs; the game's are printed as
// ratios to the bare window's, and to a baseline build's when one is
// given (a bench_game_run built from an earlier commit):
//   bench_process [runs] [baseline bench_game_run]      (15 runs by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

using bv::bench::ChildRun;
using bv::bench::Field;
using bv::bench::Median;

// The program's run, which must succeed.
ChildRun RunOnce(const std::vector<std::string>& command) {
    ChildRun run = bv::bench::RunChild(command);
    if (run.status != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", command[0].c_str(), run.status);
        std::exit(1);
    }
    return run;
}

struct Figures {
    double cpuMs = 0, peakMiB = 0, cells = 0, walkCpuMs = 0, walkWallMs = 0;
};

struct Samples {
    std::vector<double> cpu, peak, cells, walkCpu, walkWall;
    void Add(const ChildRun& r) {
        cpu.push_back(r.cpuMs);
        peak.push_back(r.peakMiB);
        cells.push_back(Field(r.output, "cells"));
        walkCpu.push_back(Field(r.output, "cpu_ms"));
        walkWall.push_back(Field(r.output, "wall_ms"));
    }
    Figures Medians() const {
        return {Median(cpu), Median(peak), Median(cells), Median(walkCpu), Median(walkWall)};
    }
};

// The runs of one build of the game.
struct GameSamples {
    std::string program;
    Samples start, walk, paced;
    void Round(bool paceToo) {
        start.Add(RunOnce({program, "start"}));
        walk.Add(RunOnce({program, "walk"}));
        if (paceToo) paced.Add(RunOnce({program, "walk-paced"}));
    }
};

struct GameFigures {
    Figures start, walk, paced;
    double WalkCpuPerCell() const { return walk.cells > 0 ? walk.walkCpuMs / walk.cells : 0; }
    double PacedSecondsPerCell() const {
        return paced.cells > 0 ? paced.walkWallMs / paced.cells / 1e3 : 0;
    }
};

void Line(const char* what, double bare, const GameFigures* base, double baseValue, double game,
          const char* target) {
    std::printf("%-34s", what);
    if (bare > 0)
        std::printf(" %11.2f", bare);
    else
        std::printf(" %11s", "");
    if (base) std::printf(" %11.2f", baseValue);
    std::printf(" %11.2f", game);
    if (bare > 0)
        std::printf(" %10.2f", game / bare);
    else
        std::printf(" %10s", "");
    if (base && baseValue > 0) std::printf(" %10.2f", game / baseValue);
    std::printf("   %s\n", target);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string dir = BV_BENCH_DIR;
    const std::vector<std::string> bareRun{dir + "bench_bare_window"};
    GameSamples game{dir + "bench_game_run", {}, {}, {}};
    std::optional<GameSamples> baseline;
    if (argc > 2) baseline = GameSamples{argv[2], {}, {}, {}};

    // The programs take turns, so that a change in the machine's load
    // weighs on each of them alike. The designed pace is slow to run and
    // steady: a third of the rounds measure it.
    Samples bareSamples;
    for (int i = 0; i < runs; ++i) {
        const bool paceToo = i < std::max(1, runs / 3);
        bareSamples.Add(RunOnce(bareRun));
        if (baseline) baseline->Round(paceToo);
        game.Round(paceToo);
    }
    const Figures bare = bareSamples.Medians();
    const GameFigures now{game.start.Medians(), game.walk.Medians(), game.paced.Medians()};
    std::optional<GameFigures> before;
    if (baseline)
        before = GameFigures{baseline->start.Medians(), baseline->walk.Medians(),
                             baseline->paced.Medians()};
    const GameFigures* base = before ? &*before : nullptr;

    std::printf("Whole process, offscreen, median of %d runs (walked cells: %.0f)\n\n", runs,
                now.walk.cells);
    std::printf("%-34s %11s", "", "bare window");
    if (base) std::printf(" %11s", "baseline");
    std::printf(" %11s %10s", "game", "game/bare");
    if (base) std::printf(" %10s", "game/base");
    std::printf("\n");
    Line("start to first idle, CPU ms", bare.cpuMs, base, base ? base->start.cpuMs : 0,
         now.start.cpuMs, "(target: at most 1.6 x bare)");
    Line("start to first idle, peak MiB", bare.peakMiB, base, base ? base->start.peakMiB : 0,
         now.start.peakMiB, "(target: at most 1.5 x bare)");
    Line("walk, CPU ms per cell", bare.cpuMs, base, base ? base->WalkCpuPerCell() : 0,
         now.WalkCpuPerCell(), "(target: half the baseline's)");
    Line("start and walk, peak MiB", bare.peakMiB, base, base ? base->walk.peakMiB : 0,
         now.walk.peakMiB, "");
    Line("walk at designed pace, s per cell", 0, base, base ? base->PacedSecondsPerCell() : 0,
         now.PacedSecondsPerCell(), "(designed: 0.32 in walk stance)");
    std::printf(
        "\nA walk's ratio to the bare window is its CPU per cell to the bare window's whole "
        "run.\n");
    return 0;
}
