// A battle window over a tiny battle set up by hand: a temporary copy of
// the runtime folder (so files the game writes stay out of the build),
// plain coloured stand-ins for every picture the play loads, two fighters
// of the player and one of the computer on open ground.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "content/shared.h"
#include "platform/raster.h"
#include "tests/placed_fighter.h"
#include "tests/scratch_folder.h"
#include "window_fixture.h"

namespace bv::testing {

// What the screen shows of rectangle r of `part`, a control of `window`.
inline QImage ScreenShows(QWidget& window, const QWidget& part, const QRect& r) {
    const QPoint at = part.mapTo(&window, r.topLeft());
    return window.screen()
        ->grabWindow(window.winId(), at.x(), at.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Colours of the stand-in pictures that tests tell apart.
constexpr QRgb WeaColour[4] = {0xff100000, 0xff200000, 0xff300000, 0xff400000};  // 0 25 50 75

class PlayTest : public WindowTest {
protected:
    PlayTest() {
        namespace fs = std::filesystem;
        for (const char* sub : {"dat", "map"})
            fs::copy(std::string(BV_RUNTIME) + sub, base + sub, fs::copy_options::recursive);
        g->baseDir = base;

        Picture("pic/weapon.gif", 117, 42, 0xff303030);
        for (int i = 0; i <= 4; ++i) {
            Picture("pic/stance" + std::to_string(i) + "on.gif", 32, 25, 0xff00ff00);
            Picture("pic/stance" + std::to_string(i) + "off.gif", 32, 25, 0xff004000);
        }
        const char* steps[4] = {"0", "25", "50", "75"};
        for (int i = 0; i < 4; ++i)
            Picture(std::string("pic/wea_") + steps[i] + ".gif", 3, 40, WeaColour[i]);
        for (int t = 0; t < 32; ++t)
            Picture("pic/forest/" + TwoDigits(t) + ".gif", 20, 20,
                    0xff006000 + static_cast<QRgb>(t));
        for (int i = 1; i <= 5; ++i) {
            Picture("pic/blowup/0" + std::to_string(i) + ".gif", 60, 60, 0xffff8000);
            Picture("pic/target/0" + std::to_string(i) + ".gif", 20, 20, 0xffff0000);
        }
        for (int n = 1; n <= 20; ++n)
            Picture("pic/counter/" + TwoDigits(n) + ".bmp", 25, 19, 0xffffffff);
        Picture("pic/flags/xx.gif", 18, 12, 0xff0000ff);

        Weapon("hand", ItemClass::Other, 0);
        g->CurTeam = 0;
        g->CurUnit = 0;
        Fighter(0, 5, 5, "Ace");
        Fighter(1, 5, 9, "Bo");
        Fighter(20, 15, 5, "Zed");
    }

    // A stand-in picture: a plain w x h block (BMP data, whatever the name).
    void Picture(const std::string& relative, int w, int h, QRgb colour) {
        const std::string path = base + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(QString::fromStdString(path), "BMP")) << relative;
    }

    WeaponRec& Weapon(const std::string& code, ItemClass cls, int durability) {
        WeaponRec w;
        w.Code = code;
        w.Class = cls;
        w.Durability = static_cast<int16_t>(durability);
        w.Title = "the " + code;
        w.Country = "xx";
        g->Weapons.push_back(w);
        return g->Weapons.back();
    }

    // An able fighter of entry u's team standing on cell (cx, cy), with
    // 100 health (PlaceFighter).
    UnitRec& Fighter(int u, int cx, int cy, const std::string& name) {
        return PlaceFighter(*g, u, name, cx, cy, 100);
    }

    void Place(int u, int cx, int cy) { MoveFighter(*g, u, cx, cy); }

    std::vector<std::string> LogLines() const {
        const QComboBox& log = ControlNamed<QComboBox>(window, "cmbLog");
        std::vector<std::string> lines;
        for (int i = 0; i < log.count(); ++i) lines.push_back(log.itemText(i).toStdString());
        return lines;
    }

    bool Logged(const std::string& line) const {
        for (const std::string& l : LogLines())
            if (l == line) return true;
        return false;
    }

    ScratchFolder dir;
    const std::string base = dir.base();
};

// A click of button at pixel at of the battlefield picture, fractions of a
// pixel kept, handed to the picture itself: anywhere on the whole field,
// also where the strips and the panel lie over it.
inline void ClickField(FieldWindow& w, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    PictureBox& area = ControlNamed<PictureBox>(w, "area");
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, area.mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &e);
    }
}

// A left click in the middle of the control of w named name.
inline void ClickControl(FieldWindow& w, const std::string& name) {
    QTest::mouseClick(&ControlNamed<QWidget>(w, name), Qt::LeftButton);
}

// The entry of w's menu bar named name, chosen with the mouse. The window
// shows first: its menu bar lays its entries out only then.
inline void ChooseMenu(FieldWindow& w, const std::string& name) {
    w.show();
    QMenuBar* bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(&ControlNamed<QAction>(w, name)).center());
}

// Answers every message box that opens while it lives, keeping its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                texts.push_back(box->text().toStdString());
                box->accept();
            }
        });
        timer_.start(5);
    }
    std::vector<std::string> texts;

private:
    QTimer timer_;
};

}  // namespace bv::testing
