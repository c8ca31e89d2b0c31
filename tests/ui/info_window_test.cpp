// The personal info window: its controls, opening and closing, the
// MORE/CLOSE button, browsing the team, the more-info text and the keys.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "content/facing_table.h"
#include "info/info_layout.h"
#include "info_fixture.h"
#include "play_fixture.h"
#include "screen/field_window.h"

namespace bv::testing {
namespace {

// One expected control: the name as findChild looks it up, with an index written "name(i)" for a
// control array; the rectangle it must have; and whether its own hidden flag is clear.
struct ControlRow {
    const char* name;
    int x, y, w, h;
    bool visible;
};

// Where every control sits before the window is filled.
const ControlRow kControls[] = {
    {"imgFace", 78, 69, 140, 140, true},          {"imgChevron", 264, 72, 32, 32, true},
    {"imgManFlag", 490, 90, 18, 12, true},        {"cmdPrev", 528, 72, 25, 33, true},
    {"cmdNext", 552, 72, 25, 33, true},           {"txtAPC", 528, 56, 49, 13, false},
    {"txtFullname", 224, 24, 297, 19, true},      {"cmdGndPage(0)", 680, 40, 17, 25, true},
    {"cmdGndPage(1)", 696, 40, 17, 25, true},     {"cmdGndPage(2)", 712, 40, 17, 25, true},
    {"Picture2", 448, 264, 145, 158, false},      {"imgInv(0)", 152, 218, 117, 42, true},
    {"imgInv(1)", 27, 218, 117, 42, true},        {"imgInv(2)", 152, 268, 117, 42, true},
    {"imgInv(3)", 27, 268, 117, 42, true},        {"imgInv(4)", 227, 120, 42, 42, true},
    {"imgInv(5)", 227, 168, 42, 42, true},        {"imgInv(6)", 277, 168, 42, 42, true},
    {"imgInv(7)", 27, 68, 42, 42, true},          {"imgInv(8)", 27, 118, 42, 42, true},
    {"imgInv(9)", 27, 168, 42, 42, true},         {"imgInv(10)", 277, 218, 42, 42, true},
    {"imgInv(14)", 327, 268, 42, 42, true},       {"imgInv(21)", 377, 368, 42, 42, true},
    {"imgInv(22)", 8, 624, 9, 10, true},          {"imgInv(29)", 120, 624, 9, 10, true},
    {"imgInv(30)", 622, 68, 117, 42, true},       {"imgInv(39)", 622, 518, 117, 42, true},
    {"imgInv(45)", 622, 318, 117, 42, true},      {"imgInv(100)", 504, 144, 42, 42, true},
    {"imgPack", 277, 218, 142, 192, true},        {"imgFlag", 246, 219, 18, 12, true},
    {"imgUpDn(0)", 154, 233, 14, 12, false},      {"imgUpDn(1)", 154, 246, 14, 12, false},
    {"imgUpDn(2)", 253, 233, 14, 12, false},      {"imgUpDn(3)", 253, 246, 14, 12, false},
    {"imgDel", 253, 219, 14, 12, false},          {"imgDrag", 328, 168, 42, 42, true},
    {"imgDragSwap", 376, 168, 42, 42, false},     {"imgAward(0)", 26, 417, 105, 41, true},
    {"imgAward(7)", 246, 457, 105, 41, true},     {"imgAward(24)", 466, 577, 105, 41, true},
    {"imgAwardBorder", 368, 112, 102, 34, false}, {"picScript", 0, 0, 450, 16, false},
};

// The window is built directly rather than through Open, so it is never filled or shown, and
// kControls describes the state it has right after construction.
TEST_F(InfoTest, EveryControlStartsAtItsPlace) {
    AddFighter(0, 10, 10, "Avery");
    InfoWindow w(*g, InputDoor(*g), pen, groundPage, nullptr);
    EXPECT_EQ(w.size(), QSize(760, 640));
    EXPECT_EQ(w.windowTitle().toStdString(), "Brakvane :: Personal Info");
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    // ASSERT_NE inside the loop stops the test at the first missing control, since the geometry
    // checks would otherwise dereference null.
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* c = w.findChild<QWidget*>(row.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->geometry(), QRect(row.x, row.y, row.w, row.h));
        // isHidden is compared, not isVisible: the window itself is never shown here, so isVisible
        // would be false for every control, while the hidden flag still tells which controls start
        // out shown.
        EXPECT_EQ(!c->isHidden(), row.visible);
    }
    EXPECT_EQ(InfoControl<QLineEdit>(w, "txtAPC")->text().toStdString(), "   APC  ");
    // Only the first page button is disabled, because the button of the page on show is the one
    // held down.
    EXPECT_FALSE(InfoControl(w, "cmdGndPage", 0)->isEnabled());
    EXPECT_EQ(InfoControl<QPushButton>(w, "cmdPrev")->text().toStdString(), "<");
    EXPECT_EQ(InfoControl<QPushButton>(w, "cmdGndPage", 2)->text().toStdString(), "3");
    EXPECT_EQ(InfoControl(w, "imgAward", 0)->toolTip().toStdString(), "Medal of Honor");
    const QLineEdit* line = InfoControl<QLineEdit>(w, "txtFullname");
    EXPECT_EQ(line->palette().color(QPalette::Text), QColor(55, 89, 140));
    EXPECT_EQ(line->palette().color(QPalette::Base), QColor(24, 44, 79));
    // Slots 0 and 45 and the drag slot take long items; slot 7 takes only short ones.
    EXPECT_EQ(SlotPicture(w, 0)->shape(), SlotShape::LongAtHome);
    EXPECT_EQ(SlotPicture(w, 45)->shape(), SlotShape::LongAtHome);
    EXPECT_EQ(SlotPicture(w, 7)->shape(), SlotShape::ShortOnly);
    EXPECT_EQ(SlotPicture(w, SlotDrag)->shape(), SlotShape::LongAtHome);
}

// Open fills and shows the window; flgDrag at -1 means nothing rides on the mouse, while a click
// on slot 0 later sets it to 0.
TEST_F(InfoTest, OpeningFillsTheWindowOnceAndShowsIt) {
    AddFighter(0, 10, 10, "Avery");
    InfoWindow& w = Open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
    const QTimer* timer = InfoControl<QTimer>(w, "timerArrow");
    EXPECT_EQ(timer->interval(), 400);
    EXPECT_TRUE(timer->isActive());
    // The MORE face, and the button sized to it.
    const PictureBox* button = InfoControl<PictureBox>(w, "picB1");
    EXPECT_EQ(button->geometry(), QRect(536, 424, 60, 19));
    EXPECT_EQ(button->surface(), ButtonFace(8));
    // A second request while it is open changes nothing.
    TakeInput(*g, {.kind = InputKind::OpenInfo});
    EXPECT_EQ(OpenedInfoWindow(), &w);
}

TEST_F(InfoTest, TheBattleWindowsMenuOpensItOverTheBattleWindow) {
    AddFighter(0, 10, 10, "Avery");
    FieldWindow field(*g);
    g->view = &field;
    ChooseMenu(field, "mnuInfo");
    InfoWindow* w = OpenedInfoWindow();
    ASSERT_NE(w, nullptr);
    // The info window is a child of the battle window yet is its own top-level window.
    EXPECT_EQ(w->parentWidget(), &field);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->close());
    // g->view is pointed back at the fixture's view before field, a local, goes out of scope at
    // the end of the test.
    g->view = &view;
}

// The battle window keeps the ground page chosen from one opening to the
// next; CLOSE brings the next opening back to the first page.
TEST_F(InfoTest, TheGroundPageOutlivesTheWindowUntilClose) {
    AddFighter(0, 10, 10, "Avery");
    FieldWindow field(*g);
    g->view = &field;
    // Lists the pages whose button is disabled and checks that each ground slot is hidden unless
    // it lies on the first of them; a slot's page is its offset from SlotGroundFirst divided by
    // 10, so SlotGroundFirst+23 is on page 2. shown[0] requires at least one page to be down.
    const auto shownPage = [] {
        InfoWindow* w = OpenedInfoWindow();
        std::vector<int> shown;
        for (int page = 0; page < 3; ++page)
            if (!InfoControl(*w, "cmdGndPage", page)->isEnabled()) shown.push_back(page);
        for (int slot = SlotGroundFirst; slot <= SlotGroundLast; ++slot)
            EXPECT_EQ(SlotPicture(*w, slot)->isHidden(), (slot - SlotGroundFirst) / 10 != shown[0])
                << slot;
        return shown;
    };

    ChooseMenu(field, "mnuInfo");
    EXPECT_EQ(shownPage(), std::vector<int>{0});
    ClickOn(InfoControl(*OpenedInfoWindow(), "cmdGndPage", 2));
    // Enter closes the window, but the chosen page 3 must survive for the next opening.
    KeyTo(OpenedInfoWindow(), Qt::Key_Return);
    ASSERT_EQ(OpenedInfoWindow(), nullptr);

    ChooseMenu(field, "mnuInfo");
    EXPECT_EQ(shownPage(), std::vector<int>{2});
    PictureBox* button = InfoControl<PictureBox>(*OpenedInfoWindow(), "picB1");
    // The first click is MORE, the second CLOSE; unlike Enter, CLOSE sends the next opening back
    // to page 1.
    ClickOn(button);
    ClickOn(button);
    ASSERT_EQ(OpenedInfoWindow(), nullptr);

    ChooseMenu(field, "mnuInfo");
    EXPECT_EQ(shownPage(), std::vector<int>{0});
    EXPECT_TRUE(OpenedInfoWindow()->close());
    g->view = &view;
}

// The button shows face 9 while pressed as MORE, face 6 once released with the panel open, and
// face 7 while pressed as CLOSE; releasing CLOSE closes the window and resets groundPage from 2 to
// 0.
TEST_F(InfoTest, MoreThenCloseShowsThePanelThenClosesTheWindow) {
    AddFighter(0, 10, 10, "Avery");
    groundPage = 2;
    InfoWindow& w = Open();
    PictureBox* button = InfoControl<PictureBox>(w, "picB1");

    PressOn(button);
    EXPECT_EQ(button->surface(), ButtonFace(9));
    EXPECT_EQ(view.sounds, std::vector<std::string>{"click@20"});
    ReleaseOn(button);
    EXPECT_EQ(button->surface(), ButtonFace(6));
    EXPECT_FALSE(InfoControl(w, "Picture2")->isHidden());
    EXPECT_EQ(OpenedInfoWindow(), &w);

    PressOn(button);
    EXPECT_EQ(button->surface(), ButtonFace(7));
    ReleaseOn(button);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    EXPECT_EQ(groundPage, 0);
}

TEST_F(InfoTest, NoCloseWhileAnItemIsOnTheMouse) {
    AddFighter(0, 10, 10, "Avery");
    Slot(0) = Item("m4", 30, 30);
    InfoWindow& w = Open();
    // Clicking slot 0 lifts the M4 onto the mouse, which sets flgDrag to 0.
    Click(w, 0);
    ASSERT_EQ(g->InfoPages.drag.flgDrag, 0);

    KeyTo(&w, Qt::Key_Return);
    EXPECT_EQ(OpenedInfoWindow(), &w);
    // close() returns false: the close is refused while an item rides on the mouse.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(OpenedInfoWindow(), &w);
    // CLOSE resets the button and the page but the window stays.
    ClickOn(InfoControl(w, "cmdGndPage", 1));
    ASSERT_EQ(groundPage, 1);
    PictureBox* button = InfoControl<PictureBox>(w, "picB1");
    ClickOn(button);
    ClickOn(button);
    EXPECT_EQ(OpenedInfoWindow(), &w);
    EXPECT_EQ(button->surface(), ButtonFace(8));
    EXPECT_TRUE(InfoControl(w, "Picture2")->isHidden());
    EXPECT_EQ(groundPage, 0);
    // Nor does it browse.
    ClickOn(InfoControl(w, "cmdNext"));
    EXPECT_EQ(OpenedInfoWindow(), &w);
    EXPECT_EQ(Slot(SlotDrag).Code, "m4");
    EXPECT_FALSE(InfoControl<ImageControl>(w, "imgDrag")->picture().isNull());

    // Clicking slot 1 puts the M4 down, after which Enter closes the window.
    Click(w, 1);
    KeyTo(&w, Qt::Key_Return);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
}

TEST_F(InfoTest, InputWaitsWhileTheBattleWindowRunsAnAction) {
    AddFighter(0, 10, 10, "Avery");
    Slot(0) = Item("m4", 30, 30);
    InfoWindow& w = Open();
    // A step of the chooser held down: its repeat is input too.
    g->CatalogIndex = static_cast<int16_t>(WeaponIndex(*g, "m4") - 1);
    KeyTo(&w, Qt::Key_Down);
    ASSERT_EQ(Slot(0).Code, "m4");
    PressOn(InfoControl(w, "imgUpDn", 2));
    const ItemRec held = Slot(0);
    // While Busy is set, ticks of the held arrow neither step the chooser nor shorten the repeat
    // interval.
    g->Busy = true;
    QTimer* timer = InfoControl<QTimer>(w, "timerArrow");
    const int interval = timer->interval();
    Tick(timer);
    EXPECT_EQ(timer->interval(), interval);
    EXPECT_EQ(Slot(0), held);
    // The step is held all the same: once the action is over it repeats.
    g->Busy = false;
    // Once Busy is clear again, the step still held repeats, and the tick shortens the interval.
    Tick(timer);
    ASSERT_LT(timer->interval(), interval);
    g->Busy = true;
    ReleaseOn(InfoControl(w, "imgUpDn", 2));
    // With Busy set again, every input that follows is ignored: the click lifts nothing, Up
    // changes no hand, Enter keeps the window, MORE leaves face 8 with the panel hidden, and Next
    // does not browse.
    Click(w, 0);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
    KeyTo(&w, Qt::Key_Up);
    EXPECT_EQ(Slot(0).Code, "m4");
    KeyTo(&w, Qt::Key_Return);
    PictureBox* button = InfoControl<PictureBox>(w, "picB1");
    ClickOn(button);
    ClickOn(InfoControl(w, "cmdNext"));
    EXPECT_EQ(OpenedInfoWindow(), &w);
    EXPECT_EQ(button->surface(), ButtonFace(8));
    EXPECT_TRUE(InfoControl(w, "Picture2")->isHidden());

    g->Busy = false;
    Click(w, 0);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 0);
}

// What the player sees of the window: its picture, and each control that
// shows, where it lies, with its tooltip.
struct Seen {
    QImage picture;
    std::vector<std::string> controls;
};

// The window's picture is grabbed as RGB32 so that two grabs compare pixel by pixel; each visible
// child is listed as name, position, size and tooltip, in the order findChildren returns them.
Seen SeenOn(InfoWindow& w) {
    Seen seen{w.grab().toImage().convertToFormat(QImage::Format_RGB32), {}};
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisible()) continue;
        const QRect r = c->geometry();
        seen.controls.push_back(c->objectName().toStdString() + " " + std::to_string(r.x()) + "," +
                                std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                                std::to_string(r.height()) + " " + c->toolTip().toStdString());
    }
    return seen;
}

// The window is kept from one opening to the next: whatever one fighter's
// opening left, the next opening of another shows exactly what the
// first, fresh window showed of it.
TEST_F(InfoTest, AReopenedWindowShowsWhatAFreshOneShowed) {
    // Avery has low vitality, one award, a short item in a long slot and one item on her cell;
    // Blake has a long name, a foreign flag, no portrait, maxed attributes, four awards and twelve
    // pistols on his cell, more than the ten slots of one ground page.
    UnitRec& avery = AddFighter(0, 10, 10, "Avery");
    avery.Vitality = 20;
    avery.AwardCount[1] = 1;
    avery.Inventory[SlotHand] = Item("m4", 30, 30);
    avery.Inventory[2] = Item("m9", 17, 17);  // a short item in a long slot
    avery.Inventory[7] = Item("med");
    avery.Inventory[SlotBack] = Item("palice", 3, 3);
    g->GroundItems(0, 10, 10) = Item("m67");
    UnitRec& blake = AddFighter(1, 12, 10, "Blake Bartholomew Longfellow-Smith");
    blake.Rank = 23;
    blake.Country = "de";
    blake.FaceFormat = "x";  // no portrait
    for (uint8_t UnitRec::*attribute :
         {&UnitRec::Vitality, &UnitRec::Strength, &UnitRec::Marksmanship, &UnitRec::Explosives})
        blake.*attribute = 255;
    for (int award : {0, 3, 7, 24}) blake.AwardCount[award] = 2;
    blake.Inventory[1] = Item("m16a4", 30, 25);
    blake.Inventory[8] = Item("m67");
    blake.Inventory[SlotBack] = Item("palice", 12, 12);
    blake.Inventory[15] = Item("med");
    for (int i = 0; i < 12; ++i) g->GroundItems(i, 12, 10) = Item("m9", 17, 17);

    g->CurUnit = 0;
    const Seen fresh = SeenOn(Open());
    ASSERT_TRUE(OpenedInfoWindow()->close());

    // Blake's opening moves, hovers, frames, chooses and pages.
    g->CurUnit = 1;
    InfoWindow& w = Open();
    // Slot 8's grenade is lifted and dropped into long slot 2; the steps after it hover, frame an
    // award, step the chooser, change page and open and close the panel, so that each leaves state
    // a reopening must clear.
    Click(w, 8);
    Click(w, 2);  // the grenade into a long slot: short there
    MoveTo(SlotPicture(w, 1), QPoint(5, 5));
    view.keeper.FrameAward(3);
    KeyTo(&w, Qt::Key_Up);
    ClickOn(InfoControl(w, "cmdGndPage", 1));
    PictureBox* button = InfoControl<PictureBox>(w, "picB1");
    ClickOn(button);  // MORE: the panel shows
    ClickOn(button);  // CLOSE
    ASSERT_EQ(OpenedInfoWindow(), nullptr);

    g->CurUnit = 0;
    InfoWindow& again = Open();
    // The window is kept and reused: the reopening returns the very object closed before.
    EXPECT_EQ(&again, &w);
    const Seen reopened = SeenOn(again);
    EXPECT_EQ(reopened.controls, fresh.controls);
    ASSERT_EQ(reopened.picture.size(), fresh.picture.size());
    // Differing pixels are counted rather than the images compared whole, so a failure reports how
    // many pixels differ.
    int differing = 0;
    for (int y = 0; y < fresh.picture.height(); ++y)
        for (int x = 0; x < fresh.picture.width(); ++x)
            differing += reopened.picture.pixel(x, y) != fresh.picture.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(again.close());
}

TEST_F(InfoTest, ClosingSelectsTheHandItem) {
    AddFighter(0, 10, 10, "Avery");
    Slot(0) = Item("m4", 30, 30);
    InfoWindow& w = Open();
    // The hand stays empty while the window is open; closing copies the hand slot's M4 into Hand.
    EXPECT_EQ(g->unit().Hand.Code, "");
    ASSERT_TRUE(w.close());
    EXPECT_EQ(g->unit().Hand.Code, "m4");
}

TEST_F(InfoTest, BrowsingWrapsAndPassesOverTheDeadAndImmobile) {
    AddFighter(0, 10, 10, "A");
    AddFighter(1, 11, 10, "B").Status = StatusDead;
    AddFighter(2, 12, 10, "C").Status = StatusWounded;
    AddFighter(3, 13, 10, "D").Status = StatusImmobile;
    struct Case {
        int16_t from;
        int dir;
        int16_t to;
    };
    // Browsing skips the dead B and the immobile D but stops on the wounded C: next from A reaches
    // C, next from C wraps past D to A, previous from A wraps past D to C, and previous from C
    // passes over B to A.
    const Case cases[] = {{0, 1, 2}, {2, 1, 0}, {0, -1, 2}, {2, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " by " << c.dir);
        g->CurUnit = c.from;
        InfoWindow& w = Open();
        ClickOn(InfoControl(w, c.dir > 0 ? "cmdNext" : "cmdPrev"));
        EXPECT_EQ(g->CurUnit, c.to);
        ASSERT_NE(OpenedInfoWindow(), nullptr);
        EXPECT_EQ(ShownName(*OpenedInfoWindow()), g->Units[c.to].Name);
        // Each case closes the window so that the next case opens it afresh on its own starting
        // fighter.
        OpenedInfoWindow()->close();
    }
}

// With the only other fighter dead, Next finds nobody and leaves the window open on fighter 0.
TEST_F(InfoTest, BrowsingAloneStaysOnTheFighter) {
    AddFighter(0, 10, 10, "A");
    AddFighter(1, 11, 10, "B").Status = StatusDead;
    InfoWindow& w = Open();
    ClickOn(InfoControl(w, "cmdNext"));
    EXPECT_EQ(g->CurUnit, 0);
    EXPECT_NE(OpenedInfoWindow(), nullptr);
}

TEST_F(InfoTest, MoreInfoListsTheFighter) {
    UnitRec& u = AddFighter(0, 12, 34, "Avery Stone");
    u.Facing = 2;
    u.Health = 27;
    u.Time = 8;
    u.Hand = WeaponLookup(*g, "m4");
    // Fields are separated by carriage returns; facing 2 reads "north" from the facing table, and
    // the weapon's power and accuracy come from the M4's catalogue record.
    const std::string expected =
        "name: Avery Stone\rteam: fighters\rhealth: 27\rtime: 8\rx: 12\r"
        "y: 34\rori: north\rweapon: m4\rweapon power: " +
        std::to_string(u.Hand.Power) + "\rweapon accur: " + std::to_string(u.Hand.Accuracy) + "\r";
    EXPECT_EQ(MoreInfoText(*g, 0), expected);

    InfoWindow& w = Open();
    // The label shows the carriage returns as newlines; 24 characters cover "name: Avery Stone",
    // the newline and "team: ".
    EXPECT_EQ(InfoControl<QLabel>(w, "lblInv")->text().toStdString().substr(0, 24),
              "name: Avery Stone\nteam: ");

    // With a side of 5 the text has no team line at all.
    u.Side = 5;
    EXPECT_EQ(MoreInfoText(*g, 0).find("team: "), std::string::npos);
}

TEST_F(InfoTest, FacingNamesComeFromTheFacingTable) {
    const char* names[8] = {"east",       "west",       "north",      "south",
                            "north-east", "south-east", "south-west", "north-west"};
    for (int facing = 0; facing < 8; ++facing) EXPECT_EQ(FacingName(*g, facing), names[facing]);
    // Facing 8 has no record in the table, so FacingName must throw a GameError that names the
    // file dat/ori.dat.
    try {
        FacingName(*g, 8);
        FAIL() << "no record 8";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("dat/ori.dat"), std::string::npos);
    }
}

// The chooser step w holds, as one tick of its repeat timer shows it: from
// the ak's entry at its first quantity, every step moves the chooser.
ChooserStep StepOfATick(Game& g, InfoWindow& w) {
    const int16_t ak = WeaponIndex(g, "ak");
    g.CatalogIndex = ak;
    g.VariantIndex = 1;
    Tick(InfoControl<QTimer>(w, "timerArrow"));
    if (g.CatalogIndex != ak)
        return g.CatalogIndex < ak ? ChooserStep::PreviousEntry : ChooserStep::NextEntry;
    if (g.VariantIndex != 1)
        return g.VariantIndex < 1 ? ChooserStep::PreviousQuantity : ChooserStep::NextQuantity;
    return ChooserStep::None;
}

TEST_F(InfoTest, KeysHoldTheChooserStepAndReleaseSlowsTheRepeat) {
    AddFighter(0, 10, 10, "Avery");
    InfoWindow& w = Open();
    const QTimer* timer = InfoControl<QTimer>(w, "timerArrow");
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        ChooserStep held;
    };
    // Up and Down, and keypad 8 and 2 only when the keypad modifier is set, choose the entry;
    // Shift, Control or Alt with them choose the quantity instead.
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, ChooserStep::PreviousEntry},
        {Qt::Key_Up, Qt::ShiftModifier, ChooserStep::PreviousQuantity},
        {Qt::Key_Down, Qt::NoModifier, ChooserStep::NextEntry},
        {Qt::Key_Down, Qt::ControlModifier, ChooserStep::NextQuantity},
        {Qt::Key_8, Qt::KeypadModifier, ChooserStep::PreviousEntry},
        {Qt::Key_2, Qt::KeypadModifier, ChooserStep::NextEntry},
        {Qt::Key_2, Qt::KeypadModifier | Qt::AltModifier, ChooserStep::NextQuantity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.held));
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(&w, &press);
        EXPECT_EQ(StepOfATick(*g, w), c.held);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
        QCoreApplication::sendEvent(&w, &release);
        // The release sets the repeat interval to 800 ms and drops the held step, so the next tick
        // changes nothing.
        EXPECT_EQ(timer->interval(), 800);
        EXPECT_EQ(StepOfATick(*g, w), ChooserStep::None);
    }
    // A plain 8 is no chooser key, nor are the characters whose codes read
    // like the table's Up (38, the ampersand) and Down (40, the opening
    // parenthesis): they leave the hand as it is.
    const ItemRec hand = g->unit().Inventory[SlotHand];
    for (auto [key, modifiers] : {std::pair{Qt::Key_8, Qt::NoModifier},
                                  {Qt::Key_Ampersand, Qt::ShiftModifier},
                                  {Qt::Key_ParenLeft, Qt::ShiftModifier}}) {
        SCOPED_TRACE(key);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&w, &press);
        EXPECT_EQ(g->unit().Inventory[SlotHand], hand);
        EXPECT_EQ(StepOfATick(*g, w), ChooserStep::None);
    }
}

}  // namespace
}  // namespace bv::testing
