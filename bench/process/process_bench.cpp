// The whole-process benchmark: the game from its start to its first idle
// moment, and a ten-cell walk from there, each beside a bare Qt window of
// the battle window's size started and stopped the same way, offscreen.
// Every figure is the median of the runs; the game's are printed as
// ratios to the bare window's.
//   bench_process [runs]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double cpuMs = 0;      // user + system time of the whole process
    double peakMiB = 0;    // largest resident set
    std::string output;    // what the process printed
};

Run RunOnce(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Qt's notes about the offscreen platform are not ours to show.
        if (FILE* quiet = std::fopen("/dev/null", "w")) dup2(fileno(quiet), STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::vector<char*> args;
        for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    Run run;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", command[0].c_str(), status);
        std::exit(1);
    }
    run.cpuMs = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
                usage.ru_stime.tv_usec / 1e3;
    run.peakMiB = usage.ru_maxrss / 1024.0;
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A figure that follows a word in a walk's output line.
double Field(const std::string& text, const std::string& word) {
    const size_t at = text.find(word + " ");
    return at == std::string::npos ? 0 : std::atof(text.c_str() + at + word.size() + 1);
}

struct Figures {
    double cpuMs = 0, peakMiB = 0, cells = 0, walkCpuMs = 0, walkWallMs = 0;
};

Figures Measure(const std::vector<std::string>& command, int runs) {
    std::vector<double> cpu, peak, cells, walkCpu, walkWall;
    for (int i = 0; i < runs; ++i) {
        const Run r = RunOnce(command);
        cpu.push_back(r.cpuMs);
        peak.push_back(r.peakMiB);
        cells.push_back(Field(r.output, "cells"));
        walkCpu.push_back(Field(r.output, "cpu_ms"));
        walkWall.push_back(Field(r.output, "wall_ms"));
    }
    return {Median(cpu), Median(peak), Median(cells), Median(walkCpu), Median(walkWall)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string dir = BV_BENCH_DIR;
    const Figures bare = Measure({dir + "bench_bare_window"}, runs);
    const Figures start = Measure({dir + "bench_game_run", "start"}, runs);
    const Figures walk = Measure({dir + "bench_game_run", "walk"}, runs);
    const Figures paced = Measure({dir + "bench_game_run", "walk-paced"}, std::max(1, runs / 2));

    std::printf("Whole process, offscreen, median of %d runs\n\n", runs);
    std::printf("%-34s %12s %12s %8s\n", "", "bare window", "game", "ratio");
    std::printf("%-34s %12.1f %12.1f %8.2f   (target at most 1.6)\n", "start to first idle, CPU ms", bare.cpuMs,
                start.cpuMs, start.cpuMs / bare.cpuMs);
    std::printf("%-34s %12.1f %12.1f %8.2f   (target at most 1.5)\n", "start to first idle, peak MiB",
                bare.peakMiB, start.peakMiB, start.peakMiB / bare.peakMiB);
    if (walk.cells > 0) {
        const double perCell = walk.walkCpuMs / walk.cells;
        std::printf("%-34s %12s %12.2f %8.3f   (cells walked: %.0f)\n", "walk, CPU ms per cell", "", perCell,
                    perCell / bare.cpuMs, walk.cells);
        std::printf("%-34s %12.1f %12.1f %8.2f\n", "start and walk, peak MiB", bare.peakMiB, walk.peakMiB,
                    walk.peakMiB / bare.peakMiB);
    }
    if (paced.cells > 0)
        std::printf("%-34s %12s %12.3f            (designed: 0.333 walking)\n",
                    "walk at designed pace, s per cell", "", paced.walkWallMs / paced.cells / 1e3);
    std::printf("\nThe walk's ratio is its CPU per cell to the bare window's whole run.\n");
    return 0;
}
