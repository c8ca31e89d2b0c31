#include "screen/start.h"

#include <QApplication>
#include <QMessageBox>

#include "content/checked.h"
#include "content/game.h"
#include "platform/program_dir.h"

namespace bv {

int runBrakvane(int argc, char** argv) {
    QApplication app(argc, argv);
    auto game = makeGame();
    game->baseDir = programDir();
    try {
        // The battle window opens here.
        return app.exec();
    } catch (const GameError& e) {
        QMessageBox::critical(nullptr, "Brakvane", QString::fromStdString(e.what()));
        return 1;
    }
}

}  // namespace bv
