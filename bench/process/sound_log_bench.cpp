// The sound device and the log, measured in the running game (offscreen,
// every designed wait at zero, OpenAL's null driver, which mixes like a
// real device), each as a ratio against a baseline taken in the same run:
//   step  the first step of the battle (an arrow key: one cell, its two
//         step sounds) against the second, in main-thread CPU and wall time,
//         taken at once (the sound device may still be opening) and
//         later ("step-later");
//   log   20,000 log lines added one at a time, each painted: the CPU of the
//         last 1,000 against the first 1,000, and the memory grown;
//   idle  the process's CPU over an idle second once a sound has ended,
//         against an idle second before any sound;
//   turns the memory grown over 200 turns of the end-turn button, the first
//         100 and the next 100.
// All but "step" begin once the start has settled (and the sound device,
// which opens with the start, is open), after an idle second and a half.
// Every figure is the median of the runs, each measure a process of its own:
//   bench_sound_log [runs]                                   (5 by default)
//   bench_sound_log step | step-later | log | idle | turns   (one measure)

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "child_run.h"
#include "content/game.h"
#include "first_idle.h"
#include "rules/geometry.h"
#include "screen/field_window.h"
#include "screen/start.h"

namespace bv::bench {
namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }
double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }

double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The resident memory of the process, in MiB.
double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The event loop runs, idle, for ms milliseconds.
void Idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// How long the measures that begin later wait: what the start left running
// settles, and the sound device, which opens with the start, has opened.
constexpr int Settling = 1500;

// --- step ---------------------------------------------------------------------

// The arrow keys in the order of the directions they step to.
constexpr Qt::Key StepKeys[8] = {Qt::Key_Right,  Qt::Key_Left,     Qt::Key_Up,  Qt::Key_Down,
                                 Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home};

// A direction in which the current fighter can take two steps, or -1.
int TwoStepsFree(const Game& g) {
    const UnitRec& u = g.unit();
    for (int dir = 0; dir < 8; ++dir) {
        const Step s = DirStep(dir);
        if (CanStepTo(g, static_cast<int16_t>(u.CellX + s.dx),
                      static_cast<int16_t>(u.CellY + s.dy)) &&
            CanStepTo(g, static_cast<int16_t>(u.CellX + 2 * s.dx),
                      static_cast<int16_t>(u.CellY + 2 * s.dy)))
            return dir;
    }
    return -1;
}

void PressKey(FieldWindow& w, Qt::Key key) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QApplication::sendEvent(w.windowHandle(), &e);
    }
}

void Steps(const Game& g, FieldWindow& w) {
    const int dir = TwoStepsFree(g);
    if (dir < 0) {
        std::printf("cells 0\n");
        return;
    }
    const UnitRec& u = g.unit();
    const int x0 = u.CellX;
    const int y0 = u.CellY;
    double cpu[2], wall[2];
    for (int i = 0; i < 2; ++i) {
        const double c = ThreadCpuMs(), t = WallMs();
        PressKey(w, StepKeys[dir]);
        cpu[i] = ThreadCpuMs() - c;
        wall[i] = WallMs() - t;
    }
    const int cells = std::max(std::abs(u.CellX - x0), std::abs(u.CellY - y0));
    std::printf("cells %d first_cpu %.3f second_cpu %.3f first_wall %.3f second_wall %.3f\n", cells,
                cpu[0], cpu[1], wall[0], wall[1]);
}

// --- log ----------------------------------------------------------------------

constexpr int LogLines = 20000;
constexpr int LogBlock = 1000;

// A line of the kind a battle logs, new at every i.
std::string LogText(int i) {
    char text[160];
    switch (i % 4) {
    case 0:
        std::snprintf(text, sizeof text,
                      "zombie (#%d) hit Dana Whitlock with ak47 and bring %d points of damage, "
                      "dist: %d, angle: %d, stance: 100",
                      20 + i % 3, i % 40, i % 37, i % 360);
        break;
    case 1:
        std::snprintf(text, sizeof text, "bullet stopped at %d, %d", i % 1520, i / 7 % 920);
        break;
    case 2: std::snprintf(text, sizeof text, "New turn for team #%d (%d)", i % 2, i); break;
    default: std::snprintf(text, sizeof text, "Selected Rhys Calder [active], time %d", i); break;
    }
    return text;
}

void LogLinesAdded(FieldWindow& w) {
    Idle(Settling);
    const double before = ResidentMiB();
    double first = 0, last = 0;
    for (int block = 0; block < LogLines / LogBlock; ++block) {
        const double c = ThreadCpuMs();
        for (int i = block * LogBlock; i < (block + 1) * LogBlock; ++i) {
            w.AddToLog(LogText(i), LogLine::Finish);
            QCoreApplication::processEvents();  // the new line is painted
        }
        const double spent = ThreadCpuMs() - c;
        if (block == 0) first = spent;
        last = spent;
    }
    std::printf("first_ms %.3f last_ms %.3f grown_mib %.3f\n", first, last, ResidentMiB() - before);
}

// --- turns ----------------------------------------------------------------------

constexpr int Turns = 200;

// The end-turn button, pressed for 200 turns: the memory the process grew
// by over the first 100 and over the next 100, and the lines logged.
void TurnsPlayed(const Game& g, FieldWindow& w) {
    // The battle's end asks its message box to be closed.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) box->accept();
    });
    answer.start(5);
    Idle(Settling);
    auto* endTurn = w.findChild<QPushButton*>("cmdNextTurn");
    const auto* log = w.findChild<QComboBox*>("cmbLog");
    const int lines = log->count();
    double resident[3] = {ResidentMiB(), 0, 0};
    int turns = 0;
    for (; turns < Turns && !g.GameOver; ++turns) {
        endTurn->click();
        QCoreApplication::processEvents();
        if (turns + 1 == Turns / 2) resident[1] = ResidentMiB();
    }
    resident[2] = ResidentMiB();
    std::printf("turns %d lines %d first_half_mib %.3f second_half_mib %.3f\n", turns,
                log->count() - lines, resident[1] - resident[0], resident[2] - resident[1]);
}

// --- idle ---------------------------------------------------------------------

void IdleAroundASound(FieldWindow& w) {
    Idle(Settling);
    double c = ProcessCpuMs();
    Idle(1000);
    const double quiet = ProcessCpuMs() - c;
    w.PlaySound("click", SoundAtCentre);
    Idle(1000);  // the sound ends
    c = ProcessCpuMs();
    Idle(1000);
    const double afterSound = ProcessCpuMs() - c;
    std::printf("before_ms %.3f after_ms %.3f\n", quiet, afterSound);
}

int RunMeasure(int argc, char** argv, const std::string& mode) {
    StartHooks hooks;
    hooks.beforeLoad = [](Game& g) {
        g.baseDir = BV_RUNTIME;
        g.pace = 0.0;
    };
    std::unique_ptr<FirstIdle> idle;
    hooks.afterLoad = [&](Game& g, FieldWindow& w) {
        idle = std::make_unique<FirstIdle>([&] {
            if (mode == "step") Steps(g, w);
            if (mode == "step-later") {
                Idle(Settling);
                Steps(g, w);
            }
            if (mode == "log") LogLinesAdded(w);
            if (mode == "idle") IdleAroundASound(w);
            if (mode == "turns") TurnsPlayed(g, w);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    };
    return runBrakvane(argc, argv, hooks);
}

// --- the runs -----------------------------------------------------------------

// What one measure printed, run in a process of its own.
std::string RunChild(const std::string& self, const std::string& mode) {
    const bench::ChildRun run = bench::RunChild({self, mode});
    if (run.status != 0) {
        std::fprintf(stderr, "%s %s failed (status %d)\n", self.c_str(), mode.c_str(), run.status);
        std::exit(1);
    }
    return run.output;
}

struct Column {
    std::vector<double> samples;
    double median() const { return Median(samples); }
};

void Line(const char* what, double baseline, double measured, const char* unit,
          const char* target) {
    std::printf("%-44s %10.2f %10.2f %8s %8.2f   %s\n", what, baseline, measured, unit,
                baseline > 0 ? measured / baseline : 0.0, target);
}

// The two steps of one run of "step" or "step-later".
struct StepColumns {
    Column cells, firstCpu, secondCpu, firstWall, secondWall;
    void Add(const std::string& text) {
        cells.samples.push_back(Field(text, "cells"));
        firstCpu.samples.push_back(Field(text, "first_cpu"));
        secondCpu.samples.push_back(Field(text, "second_cpu"));
        firstWall.samples.push_back(Field(text, "first_wall"));
        secondWall.samples.push_back(Field(text, "second_wall"));
    }
    void Print(const std::string& when) const {
        Line(("first step / second, " + when + ", main CPU").c_str(), secondCpu.median(),
             firstCpu.median(), "ms", "");
        Line(("first step / second, " + when + ", wall").c_str(), secondWall.median(),
             firstWall.median(), "ms", "");
    }
};

int RunAll(const std::string& self, int runs) {
    StepColumns atOnce, later;
    Column logFirst, logLast, logGrown, quiet, afterSound;
    Column turns, turnLines, firstHalf, secondHalf;
    for (int i = 0; i < runs; ++i) {
        atOnce.Add(RunChild(self, "step"));
        later.Add(RunChild(self, "step-later"));
        const std::string log = RunChild(self, "log");
        logFirst.samples.push_back(Field(log, "first_ms"));
        logLast.samples.push_back(Field(log, "last_ms"));
        logGrown.samples.push_back(Field(log, "grown_mib"));
        const std::string idle = RunChild(self, "idle");
        quiet.samples.push_back(Field(idle, "before_ms"));
        afterSound.samples.push_back(Field(idle, "after_ms"));
        const std::string played = RunChild(self, "turns");
        turns.samples.push_back(Field(played, "turns"));
        turnLines.samples.push_back(Field(played, "lines"));
        firstHalf.samples.push_back(Field(played, "first_half_mib"));
        secondHalf.samples.push_back(Field(played, "second_half_mib"));
    }
    std::printf(
        "Sound and log, offscreen, null sound driver, median of %d runs (cells stepped: %.0f)\n\n",
        runs, atOnce.cells.median());
    std::printf("%-44s %10s %10s %8s %8s\n", "", "baseline", "measured", "", "ratio");
    atOnce.Print("at once");
    later.Print("later");
    Line("log lines 19001-20000 / 1-1000, CPU", logFirst.median(), logLast.median(), "ms",
         "(target: about 1)");
    std::printf("%-44s %10s %10.2f %8s %8s\n", "log of 20,000 lines, memory grown", "",
                logGrown.median(), "MiB", "");
    Line("idle second after a sound / before any", quiet.median(), afterSound.median(), "ms CPU",
         "(target: about 1)");
    std::printf("%-44s %10.2f %10.2f %8s %8s   %s\n", "memory grown, turns 1-100 and 101-200",
                firstHalf.median(), secondHalf.median(), "MiB", "", "(target: under 2 in all)");
    std::printf("\n%.0f turns of the end-turn button logged %.0f lines.\n", turns.median(),
                turnLines.median());
    return 0;
}

}  // namespace
}  // namespace bv::bench

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "step" || mode == "step-later" || mode == "log" || mode == "idle" ||
        mode == "turns")
        return bv::bench::RunMeasure(argc, argv, mode);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    return bv::bench::RunAll("/proc/self/exe", runs);
}
