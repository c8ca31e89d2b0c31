// The game as a player starts it, offscreen, with every designed wait at
// zero (or at its designed length for "walk-paced"), stopped at its first
// idle moment, or after a ten-cell walk or the info window's openings from
// there:
//   bench_game_run start | walk | walk-paced | info
// A walk prints "cells N cpu_ms C wall_ms W" for the walk alone. "info"
// opens the personal info window from the menu twice, closing it between,
// then shows a bare window of its size; each opening, from the request to
// the window drawn, runs inside Measured(), where the instruction count
// (bench_instructions) collects.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "content/game.h"
#include "first_idle.h"
#include "measured.h"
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
    // The sound device opens a while after the start, on a thread of its
    // own: the walk is timed once it is open (or found missing).
    QDeadlineTimer opening(5000);
    while (!w.Sound().HasDevice() && !opening.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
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

// A left click on the menu bar's entry `name`, as the window system hands
// it over.
void ChooseMenu(FieldWindow& w, const char* name) {
    QMenuBar* bar = w.findChild<QMenuBar*>();
    const QPoint at = bar->actionGeometry(w.findChild<QAction*>(name)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    }
}

// Notes when a top-level window of a name has painted itself.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QString name) : name_(std::move(name)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == name_) painted_ = true;
        return false;
    }

private:
    QString name_;
    bool painted_ = false;
};

// Runs the event loop until the watched window has painted itself; false
// when it has not within five seconds.
bool UntilPainted(const PaintWatch& watch) {
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted()) {
        if (waited.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // What was drawn reaches the screen in the same pass.
    QCoreApplication::processEvents();
    return true;
}

// Opens the info window from the menu and waits for it to show.
bool OpenInfo(FieldWindow& w) {
    PaintWatch watch("frmInfo");
    ChooseMenu(w, "mnuInfo");
    return UntilPainted(watch);
}

// Closes the info window with Enter, as the player does, and lets what
// the close left pending run.
void CloseInfo() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != "frmInfo" || !top->isVisible()) continue;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(top, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(top, &release);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A window of the info window's size that only draws a picture: what any
// window of that size costs to show.
class BareInfoSized : public QWidget {
public:
    BareInfoSized() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setObjectName("bareInfoSized");
        setFixedSize(760, 640);
        picture_ = QImage(760, 640, QImage::Format_RGB32);
        picture_.fill(QColor(24, 44, 79));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

bool ShowBare(BareInfoSized& bare) {
    PaintWatch watch("bareInfoSized");
    bare.show();
    return UntilPainted(watch);
}

// The info window's first and second openings, then the bare window's.
// Prints "info ok", or what failed.
void InfoOpenings(FieldWindow& w) {
    bool ok = Measured([&] { return OpenInfo(w); });
    CloseInfo();
    ok = ok && Measured([&] { return OpenInfo(w); });
    CloseInfo();
    BareInfoSized bare;
    ok = ok && Measured([&] { return ShowBare(bare); });
    std::printf(ok ? "info ok\n" : "info failed: a window did not show\n");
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
            if (mode == "info")
                bv::bench::InfoOpenings(w);
            else if (mode != "start")
                bv::bench::Walk(g, w);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    };
    return bv::runBrakvane(argc, argv, hooks);
}
