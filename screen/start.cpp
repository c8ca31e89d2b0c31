#include "screen/start.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

#include "content/checked.h"
#include "content/game.h"
#include "platform/program_dir.h"
#include "screen/field_window.h"

namespace bv {

namespace {

void ShowFatal(const GameError& e) {
    QMessageBox::critical(nullptr, "Brakvane", QString::fromStdString(e.what()));
}

// A fault found inside an event handler cannot travel up through the
// event loop: it is shown here and the program ends at once, writing
// nothing.
class GameApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const GameError& e) {
            ShowFatal(e);
            std::exit(1);
        }
    }
};

// Main: three globals, then the battle window, whose loading sets up the
// first battle. From then on the program runs in the event loop.
int Main(QApplication& app, Game& g) {
    g.VoiceOn = 0;
    g.CatalogIndex = 1;
    g.Money = 148000;

    FieldWindow window(g);
    bool quitting = false;
    bool running = false;
    window.onQuit = [&] {
        quitting = true;
        if (running) app.quit();
    };
    window.Load();
    if (quitting) return 0;
    running = true;
    return app.exec();
}

}  // namespace

int runBrakvane(int argc, char** argv) {
    GameApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    auto game = makeGame();
    game->baseDir = programDir();
    try {
        return Main(app, *game);
    } catch (const GameError& e) {
        ShowFatal(e);
        return 1;
    }
}

}  // namespace bv
