// The first idle moment of a program: the event loop has handled what the
// start left pending and is about to wait for more. Both programs of the
// whole-process benchmark stop (or go on) there, so they are measured the
// same way.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>

namespace bv::bench {

class FirstIdle : public QObject {
public:
    // Runs `then` once from the event loop, at its first idle moment.
    explicit FirstIdle(std::function<void()> then) : then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &FirstIdle::AboutToBlock);
    }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++events_;
        return false;
    }

private:
    // The loop is idle when, since it last was about to wait, nothing
    // reached it but our own nudge. Until then it is nudged round again.
    void AboutToBlock() {
        if (done_) return;
        if (events_ - eventsAtLastWait_ <= 1 && eventsAtLastWait_ > 0) {
            done_ = true;
            QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
            return;
        }
        eventsAtLastWait_ = events_;
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
    }

    std::function<void()> then_;
    long events_ = 0;
    long eventsAtLastWait_ = 0;
    bool done_ = false;
};

}  // namespace bv::bench
