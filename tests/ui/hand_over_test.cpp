// The battle window's weapon bar, mode list and panel after what changes
// the current fighter behind them: a squad fighter dying in the player's
// own blast, browsing in the info window, citations. Through the real
// windows.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include "info/info_window.h"
#include "info_fixture.h"
#include "play_fixture.h"
#include "rules/awards.h"
#include "rules/hand.h"

namespace bv::testing {
namespace {

// A key press as the window system hands it over.
void Key(QWidget& w, int key) {
    w.winId();
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w.windowHandle(), &e);
}

// A right click on the battlefield at the centre of cell (cx, cy).
void RightClick(FieldWindow& w, int cx, int cy) {
    ClickField(w, QPointF(cx * 20 + 10, cy * 20 + 10), Qt::RightButton);
}

// The entries the fire-mode list shows, and the chosen one.
std::vector<std::string> Modes(FieldWindow& w) {
    const QComboBox& list = ControlNamed<QComboBox>(w, "comboMode");
    std::vector<std::string> modes;
    for (int i = 0; i < list.count(); ++i) modes.push_back(list.itemText(i).toStdString());
    return modes;
}

std::string ChosenMode(FieldWindow& w) {
    return ControlNamed<QComboBox>(w, "comboMode").currentText().toStdString();
}

// Ace's launcher is on "Secondary". Its grenade kills Bo, who lay at 0
// health where it lands; Bo's emptied hand took over the mode list for a
// moment. Ace's next shot is a launcher grenade again, from the launcher's
// load, and the magazine stays full.
TEST_F(PlayTest, AfterASquadFighterDiesInTheBlastTheLauncherStaysOnSecondary) {
    WeaponRec& launcher = Weapon("m4m203", ItemClass::MagazineGun, 1000);
    launcher.Modes[ModeAimed] = 1;
    launcher.Modes[ModeSecondary] = 1;
    launcher.Supply = "5nato";
    launcher.Supply2 = "40gren";
    launcher.Sound = "m4";
    launcher.TimeCost = 10;
    launcher.Range = 30;
    launcher.Power = 40;
    launcher.Accuracy = 100;
    Picture("pic/inv/m4m20330.gif", 117, 42, 0xff808080);
    UnitRec& ace = g->Units[0];
    ace.Marksmanship = 255;  // no scatter
    ItemRec& hand = ace.Inventory[SlotHand];
    hand.Code = "m4m203";
    hand.Supply = "5nato";
    hand.Capacity = 30;
    hand.Rounds = 30;
    hand.Supply2 = "40gren";
    hand.Capacity2 = 1;
    hand.Rounds2 = 3;
    HandItemSelect(*g);
    Key(window, Qt::Key_BracketRight);
    ASSERT_EQ(ChosenMode(window), "Secondary");
    UnitRec& bo = g->Units[1];
    Place(1, 10, 5);
    bo.Health = 0;

    RightClick(window, 10, 5);

    EXPECT_EQ(bo.Status, StatusDead);
    EXPECT_EQ(g->CurUnit, 0);
    EXPECT_EQ(Modes(window), (std::vector<std::string>{"Aimed shot", "Secondary"}));
    EXPECT_EQ(ChosenMode(window), "Secondary");
    EXPECT_EQ(ace.AmmoRounds, 2);

    RightClick(window, 12, 5);

    int bloops = 0;
    for (const std::string& line : LogLines()) bloops += line == "bloop'em";
    EXPECT_EQ(bloops, 2);
    EXPECT_EQ(hand.Rounds2, 1);
    EXPECT_EQ(hand.Rounds, 30);
    EXPECT_EQ(ace.AmmoRounds, 1);
    EXPECT_EQ(ace.ModeIndex, 1);
    EXPECT_EQ(ace.Time, 80);
}

std::vector<std::string> LogOf(FieldWindow& w) {
    const QComboBox& log = ControlNamed<QComboBox>(w, "cmbLog");
    std::vector<std::string> lines;
    for (int i = 0; i < log.count(); ++i) lines.push_back(log.itemText(i).toStdString());
    return lines;
}

// The width of bar line of w's fighter panel.
int BarWidth(FieldWindow& w, int line) {
    return ControlNamed<QWidget>(w, Indexed("imgBar", line)).width();
}

// Ace throws his one grenade with 2 time to spare: the payment hands the
// turn on to Bo, and the grenade flies on and blows up beside Zed, as
// Ace's. While it flies and blows up, and after, the battle window shows
// Bo: his time bar, his (empty) mode list; and the log selects nobody but
// Bo once the hand-over has selected him.
TEST_F(PlayTest, AGrenadeThrownAsTheTurnPassesShowsTheFighterItPassedTo) {
    WeaponRec& grenade = Weapon("m67", ItemClass::RoundByRound, 1000);
    grenade.Modes[ModeThrow] = 1;
    grenade.Supply = "gren";
    grenade.Sound = "grenade";
    grenade.Power = 120;
    grenade.Accuracy = 45;
    grenade.TimeCost = 16;
    grenade.Range = 12;
    Picture("pic/inv/m67.gif", 42, 42, 0xff808080);
    UnitRec& ace = g->Units[0];
    ace.Marksmanship = 255;  // no scatter
    ace.Inventory[SlotHand].Code = "m67";
    ace.Inventory[SlotHand].Capacity = 1;
    ace.Inventory[SlotHand].Rounds = 1;
    HandItemSelect(*g);
    ASSERT_EQ(ChosenMode(window), "Throw");
    ace.Time = 18;
    UnitRec& zed = g->Units[20];
    Place(20, 8, 5);
    zed.Health = 1000;
    const size_t logged = LogOf(window).size();
    // Whenever the throw waits (its trail, the blast), what the window shows.
    std::vector<int> timeBars;
    std::vector<std::vector<std::string>> modeLists;
    g->onWait = [&](double) {
        timeBars.push_back(BarWidth(window, 0));
        modeLists.push_back(Modes(window));
    };

    RightClick(window, 7, 5);

    EXPECT_EQ(g->CurUnit, 1);
    EXPECT_EQ(ace.Inventory[SlotHand].Code, "");
    ASSERT_FALSE(timeBars.empty());
    EXPECT_EQ(timeBars, std::vector<int>(timeBars.size(), 100));
    EXPECT_EQ(modeLists, std::vector<std::vector<std::string>>(modeLists.size()));
    EXPECT_EQ(BarWidth(window, 0), 100);
    EXPECT_EQ(Modes(window), std::vector<std::string>{});
    const std::vector<std::string> log = LogOf(window);
    const std::vector<std::string> action(log.begin() + static_cast<long>(logged), log.end());
    ASSERT_GE(action.size(), 5u);
    EXPECT_EQ(action[0], "fire in the hole");
    EXPECT_EQ(action[1], "Selected Bo [active]");
    EXPECT_EQ(action[2], "Selected Bo [active]");
    EXPECT_EQ(action[3].rfind("dist: 3, angle: 150, stance: 100, suppr: 20, rnd: ", 0), 0u)
        << action[3];
    EXPECT_EQ(action.back(), "Selected Bo [active]");
    for (const std::string& line : action) EXPECT_NE(line, "Selected Ace [active]");
    EXPECT_EQ(ControlNamed<QComboBox>(window, "cmbLog").currentText().toStdString(),
              "Selected Bo [active]");
}

// Avery holds an M4 on "Burst [3]". Browsing to Blake in the info window
// makes Blake the battle's current fighter; from then on, and after the
// window closes, the battle window's bars, weapon bar and mode list are
// Blake's, on the mode Blake had chosen, whether Blake's gun is another or
// the same as Avery's.
TEST_F(InfoTest, AfterBrowsingTheBattleWindowShowsTheBrowsedFighterOnItsOwnMode) {
    struct Case {
        const char* code;
        uint8_t mode;
        std::vector<std::string> modes;
        const char* selected;
    };
    const Case cases[] = {
        {"ak74", 2, {"Aimed shot", "Snap shot", "Full auto"}, "Full auto"},
        {"m4", 0, {"Aimed shot", "Snap shot", "Burst [3]"}, "Aimed shot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FieldWindow field(*g);
        g->view = &field;
        UnitRec& avery = AddFighter(0, 10, 10, "Avery");
        avery.Time = 90;
        avery.Inventory[SlotHand] = Item("m4");
        UnitRec& blake = AddFighter(1, 12, 10, "Blake");
        blake.Time = 50;
        blake.Energy = 70;
        blake.Inventory[SlotHand] = Item(c.code);
        blake.ModeIndex = c.mode;
        g->CurUnit = 0;
        HandItemSelect(*g);
        HandModeSelect(*g, 2);
        ASSERT_EQ(ChosenMode(field), "Burst [3]");

        Key(field, Qt::Key_Return);
        ASSERT_NE(OpenedInfoWindow(), nullptr);
        ClickOn(InfoControl(*OpenedInfoWindow(), "cmdNext"));
        ASSERT_NE(OpenedInfoWindow(), nullptr);
        ASSERT_EQ(ShownName(*OpenedInfoWindow()), g->Units[1].Name);
        // While the window shows Blake, the battle window already does.
        EXPECT_EQ(Modes(field), c.modes);
        EXPECT_EQ(ChosenMode(field), c.selected);
        EXPECT_EQ(BarWidth(field, 1), 70);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(OpenedInfoWindow(), &enter);

        EXPECT_EQ(OpenedInfoWindow(), nullptr);
        EXPECT_EQ(g->CurUnit, 1);
        EXPECT_EQ(g->unit().Hand.Code, c.code);
        EXPECT_EQ(Modes(field), c.modes);
        EXPECT_EQ(ChosenMode(field), c.selected);
        EXPECT_EQ(blake.ModeIndex, c.mode);
        EXPECT_EQ(avery.ModeIndex, 2);
        EXPECT_EQ(BarWidth(field, 0), 50);
        EXPECT_EQ(BarWidth(field, 1), 70);
        const std::vector<std::string> log = LogOf(field);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "Selected Blake [active]");
        g->view = &view;
    }
}

// Blake, browsed to, has no time: closing Blake's page on the way on hands
// the turn over to Casey, the next able fighter, and the window opens on
// Casey instead of browsing on past the fighter just selected.
TEST_F(InfoTest, BrowsingOnFromAFighterWithoutTimeOpensOnTheFighterItHandsOverTo) {
    AddFighter(0, 10, 10, "Avery");
    AddFighter(1, 11, 10, "Blake").Time = 0;
    AddFighter(2, 12, 10, "Casey");
    InfoWindow& w = Open();
    ClickOn(InfoControl(w, "cmdNext"));
    ASSERT_EQ(g->CurUnit, 1);

    ClickOn(InfoControl(*OpenedInfoWindow(), "cmdNext"));

    EXPECT_EQ(g->CurUnit, 2);
    ASSERT_NE(OpenedInfoWindow(), nullptr);
    EXPECT_EQ(ShownName(*OpenedInfoWindow()), g->Units[2].Name);
    EXPECT_EQ(g->Units[1].Time, 0);
}

// Each citation opens and closes the info window on the decorated fighter;
// its closing refreshes that fighter's hand and panel, which hands no turn
// over, time or no time.
TEST_F(InfoTest, CitationsHandNoTurnOver) {
    FieldWindow field(*g);
    g->view = &field;
    UnitRec& avery = AddFighter(0, 10, 10, "Avery");
    avery.Time = 0;
    avery.EverWounded = true;
    AddFighter(1, 11, 10, "Blake").Time = 0;
    MessageBoxAnswerer answerer;

    AwardTeam(*g);

    const std::vector<std::string> expected = {
        "Avery awarded the Purple Heart.",
        "Avery awarded the Good Conduct Medal.",
        "Blake awarded the Good Conduct Medal.",
    };
    std::vector<std::string> citations;
    for (const std::string& line : LogOf(field))
        if (line.find(" awarded the ") != std::string::npos) citations.push_back(line);
    EXPECT_EQ(citations, expected);
    for (const std::string& line : LogOf(field)) {
        EXPECT_EQ(line.find("New turn"), std::string::npos) << line;
        EXPECT_EQ(line.find("0 time for"), std::string::npos) << line;
    }
    EXPECT_EQ(answerer.texts.size(), 3u);
    EXPECT_EQ(g->CurUnit, 2);
    EXPECT_EQ(g->Units[0].Time, 0);
    EXPECT_EQ(g->Units[1].Time, 0);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    g->view = &view;
}

}  // namespace
}  // namespace bv::testing
