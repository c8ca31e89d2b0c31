// The instruction count: the start of the game and the second opening of
// the personal info window, each counted by callgrind beside a baseline
// counted the same way in the same run, and printed as a ratio to it:
//   bench_instructions [runs]      (3 runs by default; needs valgrind)
//
// The start: the game and a bare Qt window of the battle window's size,
// each from the process's start to its first idle moment to its quit,
// offscreen, silent, after a warm-up run; the median of the runs. Peak RSS
// beside it, from runs without callgrind, the median likewise.
// The info window: from the request on the menu to the window drawn, its
// first and its second opening, beside a bare window of its size shown.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

namespace fs = std::filesystem;

using bv::bench::Median;
using Run = bv::bench::ChildRun;

// Runs command (its first word looked up on PATH), offscreen and silent.
Run RunOnce(const std::vector<std::string>& command) { return bv::bench::RunChild(command); }

void MustSucceed(const Run& run, const std::vector<std::string>& command) {
    if (run.status == 0) return;
    if (run.status == 127 && command[0] == "valgrind")
        std::fprintf(stderr, "valgrind is missing: scripts/deps.sh test installs it\n");
    else
        std::fprintf(stderr, "%s failed (status %d)\n", command.back().c_str(), run.status);
    std::exit(1);
}

// The instructions a callgrind profile counted ("summary:" or "totals:").
double Instructions(const fs::path& profile) {
    std::ifstream in(profile);
    for (std::string line; std::getline(in, line);) {
        for (const char* key : {"summary: ", "totals: "})
            if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::string(key).size());
    }
    std::fprintf(stderr, "%s holds no total\n", profile.c_str());
    std::exit(1);
}

// A folder for callgrind's profiles, gone with the run.
class ProfileFolder {
public:
    ProfileFolder() {
        std::string pattern = (fs::temp_directory_path() / "bv-instructions-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::exit(2);
        path_ = pattern;
    }
    ~ProfileFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// One program under callgrind; extra: callgrind's options beyond the
// profile's name. Gives back the profiles it wrote, in the order written:
// the whole run's, or one per dump.
std::vector<double> Counted(const std::string& program, const std::string& mode,
                            const std::vector<std::string>& extra) {
    ProfileFolder folder;
    const fs::path profile = folder.path() / "profile";
    std::vector<std::string> command{"valgrind", "--tool=callgrind",
                                     "--callgrind-out-file=" + profile.string()};
    command.insert(command.end(), extra.begin(), extra.end());
    command.push_back(program);
    if (!mode.empty()) command.push_back(mode);
    const Run run = RunOnce(command);
    MustSucceed(run, command);
    if (mode == "info" && run.output.find("info ok") == std::string::npos) {
        std::fprintf(stderr, "%s info: %s\n", program.c_str(), run.output.c_str());
        std::exit(1);
    }
    std::vector<double> counts;
    // Dumps are numbered from 1; the end of the run writes the last one.
    for (int part = 1; fs::exists(profile.string() + "." + std::to_string(part)); ++part)
        counts.push_back(Instructions(profile.string() + "." + std::to_string(part)));
    if (counts.empty()) counts.push_back(Instructions(profile));
    return counts;
}

// The start of one program, counted after a warm-up run: the median of runs.
double StartInstructions(const std::string& program, const std::string& mode, int runs) {
    Counted(program, mode, {});
    std::vector<double> counts;
    for (int i = 0; i < runs; ++i) counts.push_back(Counted(program, mode, {}).front());
    return Median(counts);
}

// Peak RSS of the start, without callgrind: the median of runs.
double StartPeakMiB(const std::string& program, const std::string& mode, int runs) {
    std::vector<double> peaks;
    std::vector<std::string> command{program};
    if (!mode.empty()) command.push_back(mode);
    for (int i = 0; i < runs; ++i) {
        const Run run = RunOnce(command);
        MustSucceed(run, command);
        peaks.push_back(run.peakMiB);
    }
    return Median(peaks);
}

struct Openings {
    double first = 0, second = 0, bare = 0;
};

// The info window's openings and the bare window's show, each counted
// apart: callgrind collects inside each Measured call only, and writes
// each one's count as it ends (bench/process/measured.h).
Openings InfoInstructions(const std::string& program, int runs) {
    const std::vector<std::string> options{"--collect-atstart=no"};
    Counted(program, "info", options);
    std::vector<double> first, second, bare;
    for (int i = 0; i < runs; ++i) {
        const std::vector<double> parts = Counted(program, "info", options);
        if (parts.size() < 3) {
            std::fprintf(stderr, "%s info: %zu measured parts, not 3\n", program.c_str(),
                         parts.size());
            std::exit(1);
        }
        first.push_back(parts[0]);
        second.push_back(parts[1]);
        bare.push_back(parts[2]);
    }
    return {Median(first), Median(second), Median(bare)};
}

void Line(const char* what, double baseline, double game, const char* target) {
    std::printf("%-40s %12.2f %12.2f %8.2f   %s\n", what, baseline, game, game / baseline, target);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string dir = BV_BENCH_DIR;
    const std::string bare = dir + "bench_bare_window", game = dir + "bench_game_run";

    const double bareStart = StartInstructions(bare, "", runs);
    const double gameStart = StartInstructions(game, "start", runs);
    const double barePeak = StartPeakMiB(bare, "", std::max(runs, 5));
    const double gamePeak = StartPeakMiB(game, "start", std::max(runs, 5));
    const Openings info = InfoInstructions(game, runs);

    constexpr double M = 1e6;
    std::printf("Instructions by callgrind, offscreen, median of %d runs after a warm-up run\n\n",
                runs);
    std::printf("%-40s %12s %12s %8s\n", "", "baseline", "game", "ratio");
    Line("start to first idle, M instructions", bareStart / M, gameStart / M,
         "baseline: a bare window; target: at most 1.5");
    Line("start to first idle, peak MiB", barePeak, gamePeak,
         "baseline: a bare window; target: at most 1.35");
    Line("info window, second opening, M instr.", info.bare / M, info.second / M,
         "baseline: a bare window of its size shown; target: at most 8 M");
    Line("info window, second to first opening", info.first / M, info.second / M,
         "baseline: the first opening");
    return 0;
}
