#include "info/let_go_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace bv {

LetGoWatch::LetGoWatch(QWidget& window, std::function<void(LetGo)> letGo)
    : window_(window), letGo_(std::move(letGo)) {}

LetGoWatch::~LetGoWatch() { Stop(); }

void LetGoWatch::Start() {
    if (watching_) return;
    watching_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void LetGoWatch::Stop() {
    if (!watching_) return;
    watching_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

// Sees each event before its window does, and lets every one go on.
bool LetGoWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
        // The keyboard's own repeat lets go of nothing.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) letGo_(LetGo::Key);
        break;
    case QEvent::MouseButtonRelease: letGo_(LetGo::Button); break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        if (watched == &window_) letGo_(LetGo::Keyboard);
        break;
    default: break;
    }
    return false;
}

}  // namespace bv
