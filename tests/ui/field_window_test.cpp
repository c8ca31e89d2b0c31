// The battle window's controls, where they sit and how they start.
#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>

#include "art/sheet_names.h"
#include "drawing/depot.h"
#include "drawing/inv_slots.h"
#include "platform/pictures.h"
#include "platform/raster.h"
#include "screen/field_log.h"
#include "tests/core/loader_files.h"
#include "window_fixture.h"

namespace bv::testing {
namespace {

// One expected control: `container` is matched against the parent's objectName, and x, y, w, h are
// that parent's coordinates. `visible` is compared with the control's own hidden flag, so a shown
// control inside a hidden parent still counts as visible.
struct ControlRow {
    const char* name;
    const char* container;  // "client" for the window itself
    int x, y, w, h;
    bool visible;
    bool clickThrough;  // a picture over the field: the field under it takes the mouse
};

// Arrayed controls carry the index in their object name, e.g. "imgStance(2)". Only some members of
// the larger arrays are listed: imgBar 4, 8 and 15, and picBuffer 0, 1 and 39. picBuffer(0) lives
// in picSlateD while its siblings live on the client.
const ControlRow kControls[] = {
    {"area", "client", 20, 10, 1520, 920, true, false},
    {"picSlateU", "client", 0, 0, 801, 10, true, false},
    {"imgMarkH", "picSlateU", 20, 0, 20, 10, true, false},
    {"picSlateL", "client", 0, 10, 20, 470, true, false},
    {"picSlateR", "client", 780, 2, 20, 470, true, false},
    {"imgMarkV", "picSlateR", 0, 10, 10, 20, true, false},
    {"VScrollArea", "picSlateR", 0, 288, 17, 177, true, false},
    {"picSlateD", "client", 0, 470, 801, 200, true, false},
    {"HScrollArea", "picSlateD", 568, 0, 209, 17, true, false},
    {"cmbLog", "picSlateD", 16, 8, 425, 21, true, false},
    {"imgEnemyCount", "picSlateD", 448, 8, 25, 19, false, false},
    {"picAreaMap", "picSlateD", 16, 40, 152, 92, true, false},
    {"picAreaMapUnit", "picAreaMap", 104, 8, 2, 2, true, false},
    {"picAreaMapCover", "picAreaMap", 0, 0, 76, 46, false, false},
    {"cmdHTTP", "picSlateD", 200, 56, 153, 25, true, false},
    {"imgStance(0)", "picSlateD", 471, 48, 32, 25, true, false},
    {"imgStance(1)", "picSlateD", 506, 48, 32, 25, true, false},
    {"imgStance(2)", "picSlateD", 541, 48, 32, 25, true, false},
    {"imgStance(3)", "picSlateD", 576, 48, 32, 25, true, false},
    {"imgStop", "picSlateD", 616, 48, 32, 25, true, false},
    {"imgBars", "picSlateD", 423, 75, 210, 31, true, false},
    {"imgBar(0)", "picSlateD", 472, 77, 135, 3, true, false},
    {"imgBar(1)", "picSlateD", 472, 85, 135, 3, true, false},
    {"imgBar(2)", "picSlateD", 472, 93, 135, 3, true, false},
    {"imgBar(3)", "picSlateD", 472, 101, 135, 3, true, false},
    {"imgBar(4)", "picSlateD", 614, 76, 5, 6, true, false},
    {"imgBar(8)", "picSlateD", 619, 84, 5, 6, true, false},
    {"imgBar(15)", "picSlateD", 624, 100, 5, 6, true, false},
    {"imgBarWunder", "picSlateD", 776, 31, 5, 42, true, false},
    {"imgBarWcover", "picSlateD", 777, 32, 3, 40, true, false},
    {"imgBarWcolor", "picSlateD", 780, 32, 3, 40, true, false},
    {"picBarWeapon", "picSlateD", 656, 31, 117, 42, true, false},
    {"imgFlag", "picBarWeapon", 96, 2, 18, 12, true, false},
    {"imgInv(0)", "picBarWeapon", 0, 0, 117, 42, true, false},
    {"comboMode", "picSlateD", 656, 80, 121, 21, true, false},
    {"cmdNextTurn", "picSlateD", 656, 120, 123, 25, true, false},
    {"picBuffer(0)", "picSlateD", 0, 0, 20, 20, false, false},
    {"picBuffer(1)", "client", 0, 0, 20, 20, false, false},
    {"picBuffer(39)", "client", 0, 0, 20, 20, false, false},
    {"picAreaWhole", "client", 0, 376, 33, 9, false, false},
    {"picForest", "area", 288, 24, 440, 40, false, false},
    {"shpSelect", "area", 8, 440, 20, 20, false, true},
    {"imgBlowup", "area", 680, 0, 60, 60, false, true},
    {"imgCover", "area", 660, 20, 20, 20, false, true},
};

// The battle window is the game's view from its building to its going; a
// game left behind talks to nobody, and a view attached since stays.
TEST(BattleWindow, IsTheGamesViewWhileItLives) {
    auto g = makeGame();
    // The view a game has before any window exists; after the first window goes, the game must be
    // back on exactly this pointer.
    FieldView* const nobody = g->view;
    {
        // Building the window makes it the game's view; leaving the block destroys it and hands
        // back the earlier view.
        FieldWindow window(*g);
        EXPECT_EQ(g->view, &window);
    }
    EXPECT_EQ(g->view, nobody);

    FieldView other;
    {
        FieldWindow window(*g);
        // The view is replaced while the window still lives, so the window's destructor must leave
        // `other` in place rather than restore `nobody`.
        g->view = &other;
    }
    EXPECT_EQ(g->view, &other);
}

TEST_F(WindowTest, EveryControlSitsInItsContainerAtItsPlace) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        // findChild searches all descendants, so a control nested several containers deep, such as
        // picAreaMapUnit inside picAreaMap inside picSlateD, is still found from the central
        // widget.
        QWidget* c = window.centralWidget()->findChild<QWidget*>(row.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parentWidget()->objectName().toStdString(), row.container);
        EXPECT_EQ(c->geometry(), QRect(row.x, row.y, row.w, row.h));
        EXPECT_EQ(!c->isHidden(), row.visible);
        // A picture that takes no input still shows in its own colours.
        EXPECT_TRUE(c->isEnabled());
        EXPECT_EQ(c->testAttribute(Qt::WA_TransparentForMouseEvents), row.clickThrough);
    }
}

TEST_F(WindowTest, StripsAndPanelLieInFrontOfTheBattlefield) {
    // Sibling order in children() is stacking order: a later child paints over an earlier one. A
    // missing name gives indexOf -1, which fails the comparison.
    const QObjectList& children = window.centralWidget()->children();
    const auto at = [&](const char* name) {
        return children.indexOf(window.centralWidget()->findChild<QWidget*>(name));
    };
    for (const char* strip : {"picSlateU", "picSlateL", "picSlateR", "picSlateD"})
        EXPECT_GT(at(strip), at("area")) << strip;
}

TEST_F(WindowTest, CaptionsTagsTooltipsAndRanges) {
    EXPECT_EQ(window.windowTitle(), "Brakvane :: Field");
    EXPECT_EQ(window.centralWidget()->size(), QSize(799, 636));
    const QList<QAction*> menu = window.menuBar()->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Personal &Info");
    EXPECT_EQ(menu[1]->text(), "E&xit");
    EXPECT_EQ(ControlNamed<QPushButton>(window, "cmdHTTP").text(), "Brakvane web site");
    EXPECT_EQ(ControlNamed<QPushButton>(window, "cmdNextTurn").text(), "End Turn");

    // Tooltips in imgStance index order, 0 to 3.
    const char* tips[] = {"prone", "crouch", "stand", "run"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ControlNamed<ImageControl>(window, Indexed("imgStance", i)).toolTip(), tips[i]);
    // The stop control's tooltip is read with the fire-in-motion flag in its starting, cleared
    // state.
    EXPECT_FALSE(g->FireInMotion);
    EXPECT_EQ(ControlNamed<ImageControl>(window, "imgStop").toolTip(), "stop for fire");
    EXPECT_EQ(ControlNamed<SlotImage>(window, "imgInv(0)").shape(), SlotShape::LongAtHome);
    const FieldLog& log = ControlNamed<FieldLog>(window, "cmbLog");
    EXPECT_EQ(log.Pending(), "");
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(ControlNamed<QComboBox>(window, "comboMode").count(), 0);

    struct Range {
        const char* bar;
        int max, page;
    };
    // Maximum equals page step: 760 and 460 are the field's width and height that the opening
    // shows at once. The single step of 20 is one cell, as the opening test fills 20-pixel cells.
    for (const Range& r : {Range{"HScrollArea", 760, 760}, Range{"VScrollArea", 460, 460}}) {
        const QScrollBar& bar = ControlNamed<QScrollBar>(window, r.bar);
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.maximum(), r.max);
        EXPECT_EQ(bar.singleStep(), 20);
        EXPECT_EQ(bar.pageStep(), r.page);
        EXPECT_EQ(bar.value(), 0);
    }
}

// The figures' digits are cut from the digit strip, 50 x 24: four rows,
// one a bar, of ten digits 5 x 6 pixels each.
TEST_F(WindowTest, TheBarsDigitsAreTheStripsFortyCells) {
    // Ten digits 5 pixels wide make 50, and four rows 6 pixels high make 24. Row r holds the
    // digits for bar r.
    const QImage strip = WindowArt(art::Digits, 50, 24).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(strip.size(), QSize(50, 24));
    UnitRec& u = g->unit();
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        // 111 * d writes d in all three places: d = 4 gives 444, and d = 0 gives 0, which must
        // still show three zero digits. So every cell of every bar should show digit d.
        u.Time = static_cast<int16_t>(111 * d);
        u.Energy = static_cast<int16_t>(111 * d);
        u.Health = static_cast<int16_t>(111 * d);
        u.Accuracy = static_cast<int16_t>(111 * d);
        window.PanelRefresh(StatusMode::Full);
        for (int bar = 0; bar < 4; ++bar) {
            for (int k = 0; k < 3; ++k) {
                // Bar b's three digit cells are imgBar(4 + 3b) to imgBar(6 + 3b). For bar 2 and d
                // = 7 that is imgBar 10, 11 and 12, each compared with the strip cut at (35, 12).
                const QImage shown =
                    ControlNamed<ImageControl>(window, Indexed("imgBar", 4 + 3 * bar + k))
                        .picture()
                        .convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(shown, strip.copy(5 * d, 6 * bar, 5, 6)) << "bar " << bar;
            }
        }
    }
}

TEST_F(WindowTest, TheOpeningShowsCellZeroAtTwentyTenAtScrollZero) {
    // "area" sits at (20, 10) on the client, so field pixel (0, 0) lands on client pixel (20, 10).
    QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    field.fill(Qt::black);
    FillBox(field, 0, 0, 19, 19, Rgb(255, 0, 0));
    // The blue cell at field (740..759, 440..459) shows at client (760..779, 450..469), so (779,
    // 469) is the last pixel of the opening. The yellow cell just beyond it falls under the right
    // and lower strips.
    FillBox(field, 740, 440, 759, 459, Rgb(0, 0, 255));
    FillBox(field, 760, 460, 779, 479, Rgb(255, 255, 0));
    const QImage shot = window.centralWidget()->grab().toImage();
    // The mask drops the alpha byte before the colour comparison.
    EXPECT_EQ(shot.pixel(20, 10) & 0xffffff, 0xff0000u);
    EXPECT_EQ(shot.pixel(779, 469) & 0xffffff, 0x0000ffu);
    // Just outside the opening the strips cover the field.
    EXPECT_NE(shot.pixel(19, 10) & 0xffffff, 0xff0000u);
    EXPECT_NE(shot.pixel(20, 9) & 0xffffff, 0xff0000u);
    EXPECT_NE(shot.pixel(780, 470) & 0xffffff, 0xffff00u);
}

// The error a failed picture load stops the game with.
std::string LoadError(const std::function<void()>& load) {
    // Only GameError is caught; any other exception leaves the test. A load that throws nothing
    // reads as "no error".
    try {
        load();
    } catch (const GameError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(WindowTest, AMissingPictureStopsTheGameNamingTheFile) {
    // With no folder there, the error still names the file by its path relative to the base, not
    // the absolute one.
    g->baseDir = "/nonexistent/";
    // Hand flag "xx" resolves to pic/flags/xx.gif.
    EXPECT_EQ(LoadError([&] { window.ShowHandFlag("xx", ""); }), "pic/flags/xx.gif is missing");
    // A path written with backslashes names the same file.
    EXPECT_EQ(LoadError([&] { LoadPicture(g->baseDir, "pic\\flags\\xx.gif"); }),
              "pic/flags/xx.gif is missing");
}

// A picture that is there but cannot be read says why: a file built for
// another user alone is no missing file.
TEST_F(WindowTest, APictureThatCannotBeReadSaysWhy) {
    namespace fs = std::filesystem;
    // A private base holding a real readable flag (us.gif) and a folder standing where de.gif
    // should be.
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/";
    fs::create_directories(base + "pic/flags");
    fs::copy_file(std::string(BV_RUNTIME) + "pic/flags/us.gif", base + "pic/flags/us.gif");
    fs::create_directory(base + "pic/flags/de.gif");
    g->baseDir = base;
    {
        // Read permission is withheld only until this block ends.
        ReadDenied denied(base + "pic/flags/us.gif");
        EXPECT_EQ(LoadError([&] { window.ShowHandFlag("us", ""); }),
                  "pic/flags/us.gif cannot be read: permission denied");
    }
    EXPECT_EQ(LoadError([&] { window.ShowHandFlag("de", ""); }),
              "pic/flags/de.gif is a folder, not a file");
    // Once the block is left, the same file loads without error, so the earlier message came from
    // the permission alone.
    EXPECT_EQ(LoadError([&] { window.ShowHandFlag("us", ""); }), "no error");
}

TEST_F(WindowTest, ModeListShowsItsEntriesAndTheChosenOne) {
    const QComboBox& modes = ControlNamed<QComboBox>(window, "comboMode");
    // The second argument picks the current entry by index.
    window.ShowModeList({"aimed", "snap"}, 1);
    EXPECT_EQ(modes.currentIndex(), 1);
    EXPECT_EQ(modes.currentText(), "snap");
    EXPECT_EQ(modes.count(), 2);
    EXPECT_EQ(modes.itemText(0), "aimed");
    window.ShowModeSelected(0);
    EXPECT_EQ(modes.currentText(), "aimed");
    // An empty list with index -1 leaves nothing chosen and empty text.
    window.ShowModeList({}, -1);
    EXPECT_EQ(modes.currentIndex(), -1);
    EXPECT_EQ(modes.currentText(), "");
}

}  // namespace
}  // namespace bv::testing
