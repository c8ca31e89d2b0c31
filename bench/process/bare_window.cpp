// The yardstick of the whole-process benchmark: a bare Qt window of the
// battle window's size (client area 799 x 636 below a menu bar), started
// and stopped at its first idle moment the way the game is.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include "first_idle.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QMainWindow window;
    window.menuBar()->addAction("&Info");
    window.menuBar()->addAction("E&xit");
    auto* client = new QWidget(&window);
    client->setFixedSize(799, 636);
    window.setCentralWidget(client);
    window.show();
    window.repaint();
    bv::bench::FirstIdle idle([] { QCoreApplication::exit(0); });
    return app.exec();
}
