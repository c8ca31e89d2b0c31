// The game as a player starts it, offscreen, with every designed wait at
// zero (or at its designed length for "walk-paced"), stopped at its first
// idle moment, or after a ten-cell walk from there:
//   bench_game_run start | walk | walk-paced
// A walk prints "cells N cpu_ms C wall_ms W" for the walk alone.
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "content/game.h"
#include "first_idle.h"
#include "rules/geometry.h"
#include "screen/field_window.h"
#include "screen/start.h"

namespace bv::bench {
namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A cell `Reach` steps away in a straight line over open, free ground,
// or (-1, -1) when the fighter is hemmed in on every side.
constexpr int Reach = 10;
PosRec WalkTarget(const Game& g) {
    const UnitRec& u = g.Units[g.CurUnit];
    for (int dir = 0; dir < 8; ++dir) {
        const Step s = DirStep(dir);
        bool open = true;
        for (int k = 1; k <= Reach && open; ++k)
            open = CanStepTo(g, static_cast<int16_t>(u.CellX + k * s.dx),
                             static_cast<int16_t>(u.CellY + k * s.dy));
        if (open)
            return {static_cast<int16_t>(u.CellX + Reach * s.dx),
                    static_cast<int16_t>(u.CellY + Reach * s.dy)};
    }
    return {-1, -1};
}

// A left click on the battlefield picture, as the window system hands it over.
void Click(FieldWindow& w, QPoint at) {
    QWidget* area = w.findChild<QWidget*>("area");
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, area->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(area, &e);
    }
}

// Two left clicks on the same cell: the first turns the fighter, the
// second walks the found path.
void Walk(Game& g, FieldWindow& w) {
    const PosRec target = WalkTarget(g);
    if (target.X < 0) {
        std::printf("cells 0 cpu_ms 0 wall_ms 0\n");
        return;
    }
    // The sound device opens with the start, on a thread of its own: the
    // walk is timed once it is open.
    w.Sound().AwaitDevice();
    const QPoint at(target.X * 20 + 10, target.Y * 20 + 10);
    Click(w, at);
    const UnitRec& u = g.Units[g.CurUnit];
    const int x0 = u.CellX, y0 = u.CellY;
    const double cpu = CpuMs(), wall = WallMs();
    Click(w, at);
    const double cpuSpent = CpuMs() - cpu, wallSpent = WallMs() - wall;
    const int cells = std::max(std::abs(u.CellX - x0), std::abs(u.CellY - y0));
    std::printf("cells %d cpu_ms %.3f wall_ms %.3f\n", cells, cpuSpent, wallSpent);
}

}  // namespace
}  // namespace bv::bench

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "start";
    bv::StartHooks hooks;
    hooks.beforeLoad = [&](bv::Game& g) {
        g.baseDir = BV_RUNTIME;
        g.pace = mode == "walk-paced" ? 1.0 : 0.0;
    };
    std::unique_ptr<bv::bench::FirstIdle> idle;
    hooks.afterLoad = [&](bv::Game& g, bv::FieldWindow& w) {
        idle = std::make_unique<bv::bench::FirstIdle>([&] {
            if (mode != "start") bv::bench::Walk(g, w);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    };
    return bv::runBrakvane(argc, argv, hooks);
}
