// A program run to its end in a process of its own, as the whole-process
// benchmarks measure it: offscreen, the sound device silent, its notes on
// standard error thrown away.
#pragma once

#include <string>
#include <vector>

namespace bv::bench {

struct ChildRun {
    int status = 0;      // the exit status; 127 when it did not start, 128 when killed
    double cpuMs = 0;    // user + system time of the whole process
    double peakMiB = 0;  // its largest resident set
    std::string output;  // what it printed on standard output
};

// Runs command, its first word looked up on PATH unless it names a path.
ChildRun RunChild(const std::vector<std::string>& command);

// The median of values (the middle two averaged).
double Median(std::vector<double> values);

// The figure that follows "word " in text, 0 when there is none.
double Field(const std::string& text, const std::string& word);

}  // namespace bv::bench
