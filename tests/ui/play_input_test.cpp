// The player's mouse, keys, buttons and menus on the battle window, through
// the rules they call.
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "content/catalogue.h"
#include "content/record_files.h"
#include "play_fixture.h"
#include "rules/hand.h"

namespace bv::testing {
namespace {

// A key press as the window system hands it over: to the battle window's
// system window, which passes it on to the focused control.
void Key(FieldWindow& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // winId() creates the native window, so windowHandle() is not null. Sending to that window and
    // not to a widget lets the key take the same route a real key press takes, through to
    // whichever control has focus.
    w.winId();
    QKeyEvent e(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w.windowHandle(), &e);
}

// Pixel at the centre of cell (cx, cy).
double Mid(int c) { return c * 20 + 10; }

// Every direction key and its keypad twin should take one step. The fighter is first turned to
// face the key's own direction, because a key towards another facing only turns the fighter. The
// table gives the facing numbers: 0 east, 1 west, 2 north, 3 south, 4 north-east, 5 south-east, 6
// south-west, 7 north-west.
TEST_F(PlayTest, KeysStepTheFighterEachWay) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int facing, dx, dy;
    };
    // A digit counts as a direction only with the keypad flag. A plain 6 does nothing, as the test
    // of keys outside the table shows.
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const Case cases[] = {
        {Qt::Key_Right, {}, 0, 1, 0},    {Qt::Key_6, pad, 0, 1, 0},
        {Qt::Key_Left, {}, 1, -1, 0},    {Qt::Key_4, pad, 1, -1, 0},
        {Qt::Key_Up, {}, 2, 0, -1},      {Qt::Key_8, pad, 2, 0, -1},
        {Qt::Key_Down, {}, 3, 0, 1},     {Qt::Key_2, pad, 3, 0, 1},
        {Qt::Key_PageUp, {}, 4, 1, -1},  {Qt::Key_9, pad, 4, 1, -1},
        {Qt::Key_PageDown, {}, 5, 1, 1}, {Qt::Key_3, pad, 5, 1, 1},
        {Qt::Key_End, {}, 6, -1, 1},     {Qt::Key_1, pad, 6, -1, 1},
        {Qt::Key_Home, {}, 7, -1, -1},   {Qt::Key_7, pad, 7, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts again from (10, 10), so steps don't add up from one key to the next.
        Place(0, 10, 10);
        g->unit().Facing = static_cast<uint8_t>(c.facing);
        Key(window, c.key, c.mods);
        EXPECT_EQ(g->unit().CellX, 10 + c.dx);
        EXPECT_EQ(g->unit().CellY, 10 + c.dy);
    }
}

// Records the part of a widget each of its paint events repaints.
class PaintWatch : public QObject {
public:
    // The watch filters the widget's events from construction on. It returns false, so each paint
    // still reaches the widget.
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};

// Cells are 20 pixels square. One step east from (5, 5) should repaint only inside cells (5, 5)
// and (6, 5), and what reaches the screen should match the drawing surface.
TEST_F(PlayTest, AStepReachesTheScreenFrameByFrameRepaintingOnlyWhatItCrosses) {
    window.show();
    // Grabbing the screen needs an exposed window. The loop gives the window system up to 100
    // rounds of the event loop to expose it.
    for (int i = 0; i < 100 && !window.windowHandle()->isExposed(); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(window.windowHandle()->isExposed());
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    // The surface is filled with one known colour and pushed to the screen, so any change after
    // the key comes from the step alone.
    area.surface().fill(QColor(40, 90, 40));
    area.drawnOn(area.rect());
    area.refresh();
    Place(0, 5, 5);     // facing east
    Place(20, 60, 40);  // far out of sight: nothing else is drawn

    // Cell 5 spans pixels 100 to 119 on both axes. Width 40 therefore covers x from 100 to 139,
    // that is cells 5 and 6 of row 5.
    const QRect crossed(100, 100, 40, 20);  // cells (5, 5) and (6, 5)
    const QImage before = area.surface().copy(crossed);
    PaintWatch watch(&area);
    Key(window, Qt::Key_Right);
    ASSERT_EQ(g->unit().CellX, 6);

    // A walk paints twenty frames per cell: 80 waits of two per frame over two cells, in the
    // walk-frame test below. So one cell should give at least 20 paint events.
    EXPECT_GE(watch.rects.size(), 20u);  // every frame reached the screen
    for (const QRect& r : watch.rects)
        EXPECT_TRUE(crossed.contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    const QImage drawn = area.surface().copy(crossed);
    ASSERT_NE(drawn, before);  // the figure moved in
    // The area's rectangle is mapped into window coordinates, because the grab covers the whole
    // window.
    const QPoint at = area.mapTo(&window, crossed.topLeft());
    const QImage shown =
        window.screen()->grabWindow(window.winId()).toImage().copy(QRect(at, crossed.size()));
    EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                drawn.convertToFormat(QImage::Format_RGB32));
    window.hide();
}

TEST_F(PlayTest, KeyTowardsAnotherFacingOnlyTurns) {
    Place(0, 10, 10);
    // The fighter starts facing east (0). Turning to west (1) takes four steps of one point each,
    // so Time goes from 100 to 96 and CellX stays 10.
    Key(window, Qt::Key_Left);  // east to west: four 45-degree steps, one time point each
    EXPECT_EQ(g->unit().Facing, 1);
    EXPECT_EQ(g->unit().CellX, 10);
    EXPECT_EQ(g->unit().Time, 96);
}

// A keypad 5 has no direction, a plain 6 lacks the keypad flag, and A and Tab are not steps.
// Unchanged Time and CurUnit show that nothing was spent and the turn was not passed on.
TEST_F(PlayTest, KeysOutsideTheTableDoNothing) {
    Place(0, 10, 10);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {
        {Qt::Key_5, Qt::KeypadModifier}, {Qt::Key_6, {}}, {Qt::Key_A, {}}, {Qt::Key_Tab, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Key(window, c.key, c.mods);
        EXPECT_EQ(g->CurUnit, 0);
        EXPECT_EQ(g->unit().CellX, 10);
        EXPECT_EQ(g->unit().Facing, 0);
        EXPECT_EQ(g->unit().Time, 100);
    }
}

// Every child of the central widget must refuse focus, or a control such as the log combo could
// swallow battle keys. The typed "a" carries text, so a combo holding focus would change its
// current text.
TEST_F(PlayTest, NoControlTakesTheKeyboardFromTheBattle) {
    window.show();
    QApplication::processEvents();
    for (QWidget* w : window.centralWidget()->findChildren<QWidget*>())
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
    const QComboBox& log = ControlNamed<QComboBox>(window, "cmbLog");
    const QString before = log.currentText();
    window.winId();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(window.windowHandle(), &typed);
    EXPECT_EQ(log.currentText(), before);
}

TEST_F(PlayTest, SpaceAndEscPassToTheNextFighter) {
    // Space passes to the next fighter, Bo. Escape then zeroes Bo's time and goes back to Ace,
    // whose 100 points are untouched.
    Key(window, Qt::Key_Space);
    EXPECT_EQ(g->CurUnit, 1);
    Key(window, Qt::Key_Escape);
    EXPECT_EQ(g->Units[1].Time, 0);
    EXPECT_EQ(g->CurUnit, 0);
    EXPECT_EQ(g->Units[0].Time, 100);
}

TEST_F(PlayTest, AnyKeyFirstSelectsAnAbleFighterWhenTheCurrentOneIsNot) {
    // A wounded current fighter makes even a key outside the table first select the next able
    // fighter, here Bo.
    g->unit().Status = StatusWounded;
    Key(window, Qt::Key_A);
    EXPECT_EQ(g->CurUnit, 1);
}

TEST_F(PlayTest, OverviewKeyOpensItAndAnyKeyThenOnlyClosesIt) {
    Place(0, 10, 10);
    // While the overview is open, the next key only closes it: Right leaves CellX at 10. Two
    // further M presses open it and close it again.
    Key(window, Qt::Key_M);
    EXPECT_NE(window.WholeMapShown(), 0);
    EXPECT_FALSE(ControlNamed<PictureBox>(window, "picAreaWhole").isHidden());
    Key(window, Qt::Key_Right);
    EXPECT_EQ(window.WholeMapShown(), 0);
    EXPECT_EQ(g->unit().CellX, 10);
    Key(window, Qt::Key_M);
    Key(window, Qt::Key_M);
    EXPECT_EQ(window.WholeMapShown(), 0);
}

TEST_F(PlayTest, BracketKeysStepThroughTheFireModesWithinTheList) {
    WeaponRec& ak = Weapon("ak", ItemClass::RoundByRound, 800);
    // Three fire modes are flagged, so valid indices run from 0 to 2. The presses show both ends
    // clamp: left at 0 stays 0, and right at 2 stays 2.
    for (int m : {ModeAimed, ModeSnap, ModeAuto}) ak.Modes[m] = 1;
    Picture("pic/inv/ak.gif", 117, 42, 0xff808080);
    g->unit().Inventory[SlotHand].Code = "ak";
    HandItemSelect(*g);
    // With Shift held the same keys arrive as braces and still step.
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int index;
    } presses[] = {
        {Qt::Key_BracketLeft, {}, 0},   {Qt::Key_BracketRight, {}, 1},
        {Qt::Key_BracketRight, {}, 2},  {Qt::Key_BracketRight, {}, 2},
        {Qt::Key_BracketLeft, {}, 1},   {Qt::Key_BraceLeft, shift, 0},
        {Qt::Key_BraceRight, shift, 1},
    };
    for (const auto& p : presses) {
        Key(window, p.key, p.modifiers);
        EXPECT_EQ(g->ModeSelected, p.index);
        EXPECT_EQ(ControlNamed<QComboBox>(window, "comboMode").currentIndex(), p.index);
        EXPECT_EQ(g->unit().ModeIndex, p.index);  // the counters followed the mode
    }
}

TEST_F(PlayTest, LeftClickOnOwnFighterSelectsIt) {
    // Mid(5) is 110 and Mid(9) is 190, which is the centre of Bo's cell (5, 9).
    ClickField(window, {Mid(5), Mid(9)});
    EXPECT_EQ(g->CurUnit, 1);
    EXPECT_TRUE(Logged("Selected Bo (#1)  from team #0"));
    EXPECT_TRUE(Logged("Selected Bo [active]"));
    // The current fighter itself is selected again.
    ClickField(window, {Mid(5), Mid(9)});
    EXPECT_EQ(g->CurUnit, 1);
    // One that cannot act hands on to the next able one.
    g->Units[0].Time = 2;
    ClickField(window, {Mid(5), Mid(5)});
    EXPECT_EQ(g->CurUnit, 1);
    EXPECT_TRUE(Logged("Selected Ace (#0)  from team #0"));
    EXPECT_EQ(g->LastClickX, 0);
    EXPECT_EQ(g->LastClickY, 0);
}

TEST_F(PlayTest, LeftClickOnAnEnemyNamesItThenTurnsAndWalksAsOnAnyCell) {
    // Starting from north makes the turn visible. After the enemy is named, the click turns the
    // fighter towards (15, 5) and records it as the last clicked cell, as a click on an empty cell
    // would.
    g->unit().Facing = 2;  // north
    ClickField(window, {Mid(15), Mid(5)});
    EXPECT_TRUE(Logged("Zed (#20) from team #1, waiting for its turn."));
    EXPECT_EQ(g->unit().Facing, 0);
    EXPECT_EQ(g->LastClickX, 15);
    EXPECT_EQ(g->LastClickY, 5);
    EXPECT_EQ(g->CurUnit, 0);
}

TEST_F(PlayTest, FirstLeftClickTurnsAndTheSecondOnTheSameCellWalks) {
    g->unit().Facing = 1;
    // The cell is the pixel divided by 20, fractions dropped. 113.5 is still row 5, and 170 - 9 =
    // 161 is still column 8, so both clicks land on (8, 5).
    ClickField(window, {Mid(8), Mid(5) + 3.5});
    EXPECT_EQ(g->unit().Facing, 0);
    EXPECT_EQ(g->unit().CellX, 5);
    // The first click only turns west to east and leaves Ace at x 5. The second click on the same
    // cell walks, and Ace's index 0 then occupies cell (8, 5).
    EXPECT_TRUE(g->KeepWalking);
    ClickField(window, {Mid(8) - 9.0, Mid(5)});
    EXPECT_EQ(g->unit().CellX, 8);
    EXPECT_EQ(g->unit().CellY, 5);
    EXPECT_EQ(g->Cells(8, 5).Occupant, 0);
}

TEST_F(PlayTest, VeryFirstLeftClickOnTheCornerWalksAtOnce) {
    Place(0, 2, 0);
    g->unit().Facing = 1;
    // LastClick starts as (0, 0). Cell (0, 0), reached from x 19.9, already matches the remembered
    // cell, so this first click walks at once instead of only turning.
    ClickField(window, {19.9, 0.0});
    EXPECT_EQ(g->unit().CellX, 0);
    EXPECT_EQ(g->unit().CellY, 0);
}

TEST_F(PlayTest, RightClickTurnsTowardsThePointAndOtherButtonsDoNothing) {
    // Turning from east (0) to north (2) takes two steps, so Time drops to 98. A right click turns
    // without moving, and it leaves LastClick untouched.
    ClickField(window, {Mid(5), Mid(2)}, Qt::RightButton);  // due north of the fighter
    EXPECT_EQ(g->unit().Facing, 2);
    EXPECT_EQ(g->unit().Time, 98);
    EXPECT_EQ(g->unit().CellY, 5);
    EXPECT_EQ(g->LastClickX, 0);
    // The middle button, and a press that reports both buttons at once.
    const Qt::MouseButton both =
        static_cast<Qt::MouseButton>((Qt::LeftButton | Qt::RightButton).toInt());
    for (Qt::MouseButton button : {Qt::MiddleButton, both}) {
        // The clicks land on Bo, yet neither the middle button nor the double press selects him or
        // turns Ace.
        ClickField(window, {Mid(5), Mid(9)}, button);
        EXPECT_EQ(g->CurUnit, 0);
        EXPECT_EQ(g->unit().Facing, 2);
    }
}

TEST_F(PlayTest, RightClickFiresTheHandWeaponAtThePoint) {
    WeaponRec& rifle = Weapon("ak", ItemClass::MagazineGun, 1000);
    rifle.Modes[ModeAimed] = 1;
    rifle.Supply = "7ak";
    rifle.TimeCost = 10;
    rifle.Range = 30;
    rifle.Power = 40;
    rifle.Accuracy = 80;
    Picture("pic/inv/ak30.gif", 117, 42, 0xff808080);
    ItemRec& hand = g->unit().Inventory[SlotHand];
    hand.Code = "ak";
    hand.Supply = "7ak";
    hand.Capacity = 30;
    hand.Rounds = 30;
    HandItemSelect(*g);
    ASSERT_EQ(g->unit().AmmoRounds, 30);

    // The target (10, 5) is five cells east, inside range 30. Ace already faces it, so no turn is
    // paid. One round is spent (30 to 29) and TimeCost 10 takes Time from 100 to 90.
    ClickField(window, {Mid(10), Mid(5)}, Qt::RightButton);  // due east, already faced
    EXPECT_EQ(g->unit().Facing, 0);
    EXPECT_EQ(g->unit().AmmoRounds, 29);
    EXPECT_EQ(g->unit().Time, 90);
}

TEST_F(PlayTest, InputIsDroppedWhileAnActionRunsOrAfterTheEnd) {
    // The first round has an action running, with Busy set. The second has the battle over, with
    // GameOver set and Busy clear. Every kind of input on the window must change nothing and log
    // nothing in both.
    for (bool over : {false, true}) {
        SCOPED_TRACE(over);
        g->Busy = !over;
        g->GameOver = over;
        Key(window, Qt::Key_Right);
        ClickField(window, {Mid(5), Mid(9)});
        ClickField(window, {Mid(5), Mid(2)}, Qt::RightButton);
        ClickControl(window, "imgStop");
        ClickControl(window, "imgStance(0)");
        ClickControl(window, "cmdNextTurn");
        // If this choice went through, the exit menu would end the battle and log a line, as the
        // exit test below shows.
        ChooseMenu(window, "mnuExit");
        EXPECT_EQ(g->CurUnit, 0);
        EXPECT_EQ(g->unit().CellX, 5);
        EXPECT_EQ(g->unit().Facing, 0);
        EXPECT_EQ(g->unit().Time, 100);
        EXPECT_FALSE(g->FireInMotion);
        EXPECT_TRUE(LogLines().empty());
    }
}

// Ace walks four cells east, from (5, 5) to (9, 5), by two clicks on (9, 5).
// What the player does inside a wait of the walk's frames arrives there,
// through the event loop, and is dropped like any input during an action:
// it is not carried out after the walk either.
TEST_F(PlayTest, InputGivenInsideAWalkIsDroppedNotCarriedOutAfterIt) {
    struct Input {
        const char* what;
        std::function<void()> give;
    };
    const Input inputs[] = {
        {"a step east", [&] { Key(window, Qt::Key_Right); }},
        {"a left click on Bo",
         [&] {
             ClickField(window, {Mid(5), Mid(9)});
         }},
        {"a right click north of Ace",
         [&] {
             ClickField(window, {Mid(7), Mid(1)}, Qt::RightButton);
         }},
        {"End Turn", [&] { ClickControl(window, "cmdNextTurn"); }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.what);
        Place(0, 5, 5);
        g->CurUnit = 0;
        g->unit().Facing = 0;
        g->unit().Time = 100;
        g->LastClickX = g->LastClickY = 0;
        const size_t logged = LogLines().size();
        bool given = false, busyThen = false;
        // onWait is called at each wait of the walk's frames. Only the first wait schedules the
        // input, through a zero timer, so it arrives through the event loop while the walk is
        // still running. busyThen records that an action was indeed running at that moment.
        g->onWait = [&](double) {
            if (given) return;
            given = true;
            QTimer::singleShot(0, [&] {
                busyThen = g->Busy;
                input.give();
            });
        };
        ClickField(window, {Mid(9), Mid(5)});
        ASSERT_FALSE(given);  // facing east already: the first click only aims
        ClickField(window, {Mid(9), Mid(5)});
        g->onWait = nullptr;
        // Anything still queued after the walk would run here, so the checks below also cover
        // input delayed until after it.
        QApplication::processEvents();  // anything left over would run now

        EXPECT_TRUE(given);
        EXPECT_TRUE(busyThen);
        EXPECT_EQ(g->CurUnit, 0);
        EXPECT_EQ(g->unit().CellX, 9);
        EXPECT_EQ(g->unit().CellY, 5);
        EXPECT_EQ(g->unit().Facing, 0);
        // Four cells at 4 points each take Time from 100 to 84. X of 9 and not 10 shows the step
        // was dropped, facing 0 shows the right click was dropped, and CurUnit 0 shows the click
        // on Bo was dropped.
        EXPECT_EQ(g->unit().Time, 84);  // four steps of a walker, nothing more
        // rfind with position 0 tests only for the prefix. Any line logged since the walk began
        // that starts with "New turn" would mean End Turn was carried out.
        for (size_t i = logged; i < LogLines().size(); ++i)
            EXPECT_EQ(LogLines()[i].rfind("New turn", 0), std::string::npos) << LogLines()[i];
    }
}

// Between any two frames of a walk the event loop turns: a timer fires, as
// the desktop's pings and the window's paints are answered then.
TEST_F(PlayTest, TheWindowLivesBetweenTheFramesOfAWalk) {
    window.show();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // A zero-interval timer fires on each turn of the event loop, so the tick count shows how many
    // turns have run.
    timer.start(0);
    std::vector<int> ticksAtWait;
    g->onWait = [&](double) { ticksAtWait.push_back(ticks); };
    ClickField(window, {Mid(7), Mid(5)});
    ClickField(window, {Mid(7), Mid(5)});
    g->onWait = nullptr;
    ASSERT_EQ(g->unit().CellX, 7);
    // Strictly rising counts mean the loop turned at least once between every pair of consecutive
    // waits.
    ASSERT_EQ(ticksAtWait.size(), 80u);  // two cells: twenty frames of two waits each
    for (size_t i = 1; i < ticksAtWait.size(); ++i)
        EXPECT_GT(ticksAtWait[i], ticksAtWait[i - 1]) << i;
    window.hide();
}

TEST_F(PlayTest, ControlsTakeNoClickOrWheelWhileAnActionRuns) {
    window.show();
    const QScrollBar& h = ControlNamed<QScrollBar>(window, "HScrollArea");
    // The point (100, 8) of the horizontal scrollbar is mapped into window coordinates, because
    // the wheel event goes to the window and must be routed down to the bar.
    const QPointF at = h.mapTo(&window, QPoint(100, 8));
    const auto wheel = [&] {
        QWheelEvent e(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.windowHandle(), &e);
    };
    g->Busy = true;
    wheel();
    EXPECT_EQ(h.value(), 0);
    g->Busy = false;
    wheel();
    // The same wheel notch, sent with no action running, moves the bar off 0. This shows the
    // earlier wheel was dropped and did not miss the bar.
    EXPECT_GT(h.value(), 0);
    window.hide();
}

TEST_F(PlayTest, CellLineDescribesFighterOrTerrainAndNamesTheCell) {
    // The hand code shows in the fighter's line even though no weapon record "ak" exists.
    g->unit().Hand.Code = "ak";
    g->unit().Time = 120;
    g->Cells(6, 5).Kind = 0;
    g->Cells(6, 5).Strength = 200;
    g->Cells(12, 7).Kind = 2;
    g->Cells(12, 7).Strength = 35;
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    // The pointer moved over the battlefield with no button held.
    const auto moveTo = [&](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, area.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&area, &e);
    };
    struct Case {
        double x, y;
        const char* tip;
        const char* caption;
    };
    // Each case gives a pixel, its cell and what is shown. 120.0 is the first pixel of column 6.
    // 119.4 and 159.4 stay in column 5 and row 7, so fractions are dropped. A fighter's line reads
    // name:health:status t:time weapon:code, and a terrain line reads kind (name) with strength.
    const Case cases[] = {
        {110.4, 100.0, "Ace:100:active t:120 weapon:ak", "Brakvane :: Field [5,5]"},
        {120.0, 119.0, "0 (surface) with 200", "Brakvane :: Field [6,5]"},
        {119.4, 100.0, "Ace:100:active t:120 weapon:ak", "Brakvane :: Field [5,5]"},
        {12 * 20.0, 7 * 20.0 + 19.4, "2 (trees) with 35", "Brakvane :: Field [12,7]"},
        {Mid(15), Mid(5), "Zed:100:active t:100 weapon:", "Brakvane :: Field [15,5]"},
        // Off the battlefield (a held button dragged out): left as it was.
        {-3.0, 50.0, "Zed:100:active t:100 weapon:", "Brakvane :: Field [15,5]"},
        {1520.0, 50.0, "Zed:100:active t:100 weapon:", "Brakvane :: Field [15,5]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        moveTo({c.x, c.y});
        EXPECT_EQ(area.toolTip().toStdString(), c.tip);
        EXPECT_EQ(window.windowTitle().toStdString(), c.caption);
    }
}

TEST_F(PlayTest, EnemyCounterCentresTheSightedEnemiesInTurn) {
    // Enemies are indexed in order: Zed 0, Yan 1, Xu 2. Only indices 0 and 2 are marked as sighted
    // by Ace.
    Fighter(21, 60, 40, "Yan");
    Fighter(22, 30, 20, "Xu");
    g->unit().Sighted[0] = 1;
    g->unit().Sighted[2] = 1;
    window.ShowEnemyCounter(2);
    const ImageControl& counter = ControlNamed<ImageControl>(window, "imgEnemyCount");
    const QScrollBar& h = ControlNamed<QScrollBar>(window, "HScrollArea");
    const QScrollBar& v = ControlNamed<QScrollBar>(window, "VScrollArea");
    const struct {
        int index;
        int h, v;
    } clicks[] = {{2, 240, 180}, {0, 0, 0}, {2, 240, 180}};
    // Starting from 0, the clicks cycle through the sighted enemies only: first Xu at 2, who sets
    // the bars to 240 and 180, then Zed at 0, who sets both to 0, then Xu again.
    for (const auto& c : clicks) {
        ClickControl(window, "imgEnemyCount");
        EXPECT_EQ(g->LastSeenIdx, c.index);
        EXPECT_EQ(counter.toolTip().toStdString(), "last seen enemy #" + std::to_string(c.index));
        EXPECT_EQ(h.value(), c.h);
        EXPECT_EQ(v.value(), c.v);
    }
    // Left beyond this fighter's enemies by a larger block: starts again.
    g->LastSeenIdx = 7;
    ClickControl(window, "imgEnemyCount");
    EXPECT_EQ(g->LastSeenIdx, 0);
    // Nothing sighted: nothing to centre.
    g->unit().Sighted[0] = 0;
    g->unit().Sighted[2] = 0;
    ClickControl(window, "imgEnemyCount");
    EXPECT_EQ(g->LastSeenIdx, 0);
}

TEST_F(PlayTest, StopToggleCostsFourTimeAndSwitchesTheAccuracyTable) {
    const ImageControl& stop = ControlNamed<ImageControl>(window, "imgStop");
    // Each toggle costs four points, so two toggles leave 92. With fire in motion the accuracy is
    // 40, and with the stop it is 50, as the bar's tooltip also shows.
    ClickControl(window, "imgStop");
    EXPECT_TRUE(g->FireInMotion);
    EXPECT_EQ(stop.toolTip(), "fire in motion");
    EXPECT_EQ(stop.picture().pixel(0, 0), 0xff00ff00u);  // stance4on
    EXPECT_EQ(g->unit().Accuracy, 40);
    EXPECT_EQ(ControlNamed<ImageControl>(window, "imgBar(3)").toolTip(), "accuracy: 40");
    ClickControl(window, "imgStop");
    EXPECT_FALSE(g->FireInMotion);
    EXPECT_EQ(stop.toolTip(), "stop for fire");
    EXPECT_EQ(g->unit().Accuracy, 50);
    EXPECT_EQ(g->unit().Time, 92);
    // Short of time: nothing changes. The refused payment refreshes no
    // panel, so the turn stays where it is.
    g->unit().Time = 3;
    g->CurUnit = 0;
    ClickControl(window, "imgStop");
    EXPECT_FALSE(g->FireInMotion);
    EXPECT_EQ(g->Units[0].Time, 3);
    EXPECT_EQ(g->CurUnit, 0);
    EXPECT_EQ(g->Units[1].Time, 100);
}

TEST_F(PlayTest, StanceButtonsPassTheirIndex) {
    // The two stance changes together take Time from 100 to 92.
    ClickControl(window, "imgStance(2)");  // tooltip "stand": the walking stance
    EXPECT_EQ(g->unit().Stance, StanceWalk);
    ClickControl(window, "imgStance(0)");
    EXPECT_EQ(g->unit().Stance, StanceProne);
    EXPECT_EQ(g->unit().Time, 92);
    // The prone button shows pressed (stance0on), the others up.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ControlNamed<ImageControl>(window, Indexed("imgStance", i)).picture().pixel(0, 0),
                  i == 0 ? 0xff00ff00u : 0xff004000u)
            << i;
}

TEST_F(PlayTest, NextTurnButtonPassesTheTurn) {
    // Team 1 is current and Ace has no time left. Next Turn starts team 0's turn, selects Ace and
    // gives back his 100 points.
    g->CurTeam = 1;
    g->Units[0].Time = 0;
    ClickControl(window, "cmdNextTurn");
    EXPECT_TRUE(Logged("New turn for team #0"));
    EXPECT_EQ(g->CurUnit, 0);
    EXPECT_EQ(g->Units[0].Time, 100);  // twice the agility
}

TEST_F(PlayTest, ExitMenuEndsTheBattleWritingTheStash) {
    g->ApcStash[3].Code = "kabar";
    g->ApcStash[3].Supply = "knife";
    bool quit = false;
    window.onQuit = [&] { quit = true; };
    // The answerer is created before the menu is chosen, so its timer is already running when the
    // box opens. It records the box's text and accepts it.
    MessageBoxAnswerer answerer;
    ChooseMenu(window, "mnuExit");
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"Withdrawal. The end."});
    EXPECT_TRUE(Logged("Withdrawal. The end."));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(g->GameOver);

    // A fresh game loaded from the scratch base shows that the stash was written there.
    auto written = makeGame();
    written->baseDir = base;
    InitTables(*written);
    LoadApc(*written);
    EXPECT_EQ(written->ApcStash[3].Code, "kabar");
    // The stash of the runtime folder itself is untouched.
    auto shipped = makeGame();
    shipped->baseDir = BV_RUNTIME;
    InitTables(*shipped);
    LoadApc(*shipped);
    // The copy under BV_RUNTIME differs from the written stash, so the write went only to the
    // scratch copy.
    EXPECT_NE(shipped->ApcStash[3], written->ApcStash[3]);
}

}  // namespace
}  // namespace bv::testing
