// The player's hand on the battle window and the personal info window:
// clicks, double clicks, moves and keys as the window system delivers them
// to a top-level window, which passes them on to the control under the
// pointer or to the one with the focus.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace bv::testing {

// A click on control at the point at of the control.
inline void ClickAt(QWidget* control, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = control->window();
    QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, control->mapTo(top, at));
}

inline void ClickOn(QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
    ClickAt(control, control->rect().center(), button);
}

inline void DoubleClickOn(QWidget* control) {
    QWidget* top = control->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       control->mapTo(top, control->rect().center()));
}

// The left button pressed in the middle of control (PressOn), and let go
// there (ReleaseOn).
inline void PressOn(QWidget* control) {
    QWidget* top = control->window();
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(top, control->rect().center()));
}

inline void ReleaseOn(QWidget* control) {
    QWidget* top = control->window();
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        control->mapTo(top, control->rect().center()));
}

inline void MoveTo(QWidget* control, QPoint at) {
    QWidget* top = control->window();
    QTest::mouseMove(top->windowHandle(), control->mapTo(top, at));
}

// A key pressed and released while window has the keyboard.
inline void KeyTo(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// A key pressed, not released yet, while window has the keyboard.
inline void KeyDownTo(QWidget* window, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(window->windowHandle(), key, modifiers);
}

inline void KeyUpTo(QWidget* window, Qt::Key key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyRelease(window->windowHandle(), key, modifiers);
}

// One tick of a running timer, as the event loop delivers it when the
// timer's interval has passed.
inline void Tick(QTimer* timer) {
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// Runs play inside the application's event loop, the way the program runs.
// True when the loop ended by itself once play had returned (the game ended
// the program); false when it was still running seconds later.
inline bool ProgramEnds(const std::function<void()>& play, int seconds = 5) {
    bool stillRunning = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, [&] {
        play();
        watchdog.start(seconds * 1000);
    });
    const int status = QCoreApplication::exec();
    return !stillRunning && status == 0;
}

// Answers every message box that shows while it lives, as a player who
// reads it and presses OK.
class MessageAnswerer {
public:
    MessageAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    box->accept();
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

}  // namespace bv::testing
