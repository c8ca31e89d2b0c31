/*
 * Runs a command in a forked child and collects its standard output through a pipe, then reaps it
 * with wait4 to read its exit status, CPU time and peak memory. Median and Field turn the figures
 * that repeated runs print into single numbers.
 */
#include "child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bv::bench {

ChildRun RunChild(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Qt's and valgrind's notes are not ours to show.
        if (FILE* quiet = std::fopen("/dev/null", "w")) dup2(fileno(quiet), STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::vector<char*> args;
        for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when exec fails, giving the status 127.
        _exit(127);
    }
    // The parent's copy of the write end must close, or read never sees end of file.
    close(out[1]);
    ChildRun run;
    char buffer[256];
    // Draining the pipe before waiting keeps a child with a full pipe from blocking forever.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    // On Linux ru_maxrss is in kilobytes.
    run.peakMiB = usage.ru_maxrss / 1024.0;
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For example, {3,1,2} gives 2, and {4,1,3,2} gives (2+3)/2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Field(const std::string& text, const std::string& word) {
    const size_t at = text.find(word + " ");
    // For example, in "cells 10 cpu_ms 2.5", the word "cpu_ms" is found with its space and atof
    // reads 2.5.
    return at == std::string::npos ? 0 : std::atof(text.c_str() + at + word.size() + 1);
}

}  // namespace bv::bench
