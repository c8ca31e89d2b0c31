#include "screen/start.h"

#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "content/checked.h"
#include "content/game.h"
#include "platform/program_dir.h"
#include "screen/field_window.h"

namespace bv {

namespace {

// The text of the fault in flight: a content error says what is wrong
// with which file; anything else is a fault of the program itself.
std::string FaultText() {
    try {
        throw;
    } catch (const GameError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("An unexpected error stopped the game: ") + e.what();
    } catch (...) {
        return "An unexpected error stopped the game.";
    }
}

// A fault found inside an event handler cannot travel up through the
// event loop: it is reported here.
class GameApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        return DispatchGuarded([&] { return QApplication::notify(receiver, event); });
    }
};

// Main: the battle window with its voice sounds off, whose loading sets up
// the first battle (LoadBattleWindow). From then on the program runs in the
// event loop. Main holds the game itself; the windows see it only as const.
int Main(QApplication& app, Game& g, const StartHooks& hooks) {
    FieldWindow window(g);
    window.SetVoiceOn(false);
    bool quitting = false;
    bool running = false;
    window.onQuit = [&] {
        quitting = true;
        if (running) app.quit();
    };
    if (hooks.beforeLoad) hooks.beforeLoad(g);
    LoadBattleWindow(g);
    if (quitting) return 0;
    if (hooks.afterLoad) hooks.afterLoad(g, window);
    running = true;
    return app.exec();
}

}  // namespace

void ReportFatal(const std::string& text) {
    // Plain C output: the C++ streams would set up their locale machinery
    // at every start only for this line.
    const std::string line = "Brakvane: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    QMessageBox::critical(nullptr, "Brakvane", QString::fromStdString(text));
}

int RunGuarded(const std::function<int()>& start) {
    try {
        return start();
    } catch (...) {
        ReportFatal(FaultText());
        return 1;
    }
}

bool DispatchGuarded(const std::function<bool()>& dispatch) {
    try {
        return dispatch();
    } catch (...) {
        ReportFatal(FaultText());
        std::exit(1);
    }
}

int runBrakvane(int argc, char** argv, const StartHooks& hooks) {
    GameApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // Qt's painter hands a tall fill (a scroll bar's shading) to helper
    // threads. The game's windows are small: one helper does it as well,
    // and starting one per processor cost the start more than all its
    // painting.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    return RunGuarded([&] {
        auto game = makeGame();
        game->baseDir = programDir();
        return Main(app, *game, hooks);
    });
}

}  // namespace bv
