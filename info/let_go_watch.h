// A key or a mouse button held down in the info window may be let go in
// another window, and that window alone hears of it. While the window
// holds something down, the watch hears every release in the program, and
// the window losing the keyboard, and says so.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace bv {

class LetGoWatch : public QObject {
public:
    // What was let go.
    enum class LetGo {
        Key,       // a key released, in any window of the program
        Button,    // a mouse button released, in any window of the program
        Keyboard,  // the window lost the keyboard (its focus, or it is no
                   // longer the active window), and with it the mouse
    };

    // Tells letGo what window lost or what was released anywhere.
    LetGoWatch(QWidget& window, std::function<void(LetGo)> letGo);
    ~LetGoWatch() override;

    // Listens from now on, until Stop.
    void Start();
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void(LetGo)> letGo_;
    bool watching_ = false;
};

}  // namespace bv
