// The personal info window open while the battle window goes on: steps,
// deaths, turns and the end of the battle leave every item in one place,
// and the player's clicks and keys reach what they point at.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

#include "content/pictures.h"
#include "content/record_files.h"
#include "info/info_layout.h"
#include "info_fixture.h"
#include "info_input.h"
#include "platform/pictures.h"
#include "rules/charges.h"
#include "rules/hand.h"
#include "screen/field_window.h"
#include "window_fixture.h"

namespace bv::testing {
namespace {

using Codes = std::vector<std::string>;

class InfoBattleTest : public InfoTest {
protected:
    InfoBattleTest() {
        g->view = &field;
        // As the start routine ends the program once its event loop runs.
        field.onQuit = [] { QCoreApplication::quit(); };
        field.show();
    }

    // A fighter able to step, turn and act for a whole turn.
    UnitRec& Able(int16_t unit, uint8_t x, uint8_t y, const std::string& name) {
        UnitRec& u = AddFighter(unit, x, y, name);
        u.Vitality = u.Health = 100;
        u.Strength = u.Agility = 50;
        u.Energy = 100;
        u.Time = 100;
        u.Stance = StanceWalk;
        u.PixelX = static_cast<int16_t>(x * 20);
        u.PixelY = static_cast<int16_t>(y * 20);
        u.EnemySide = 1;
        return u;
    }

    // A charge on (x, y), its c4 lying there, that goes off at the next
    // change of turn.
    void ChargeDueAt(uint8_t x, uint8_t y) {
        UnitRec& charge = g->Units[ChargeBase];
        charge.Name = "charge";
        charge.CellX = x;
        charge.CellY = y;
        charge.Time = 10;
        charge.Hand.Power = 50;
        g->BlockLast[BlockCharges] = 0;
        g->GroundItems(0, x, y) = Item("c4");
    }

    // The info window, opened as the player does: Enter on the battle window.
    InfoWindow& OpenByKey() {
        KeyTo(&field, Qt::Key_Return);
        InfoWindow* w = OpenedInfoWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // The codes lying on cell (x, y), in slot order, empty slots left out.
    std::vector<std::string> Ground(int x, int y) const {
        std::vector<std::string> codes;
        for (int i = 0; i < GroundSlots; ++i)
            if (!g->GroundItems(i, x, y).Code.empty())
                codes.push_back(g->GroundItems(i, x, y).Code);
        return codes;
    }

    // The vehicle on the cell east of (10, 10).
    void VehicleEastOfTheFighter() {
        g->Cells(11, 10).Kind = 10;
        g->Cells(11, 10).Tile = 20;
    }

    // Opens the info window, lets play use it and chooses Exit on the
    // battle window. True when the program ended.
    bool ExitAfter(const std::function<void(InfoWindow&)>& play) {
        field.show();
        MessageAnswerer answerer;
        return ProgramEnds([&] {
            play(OpenByKey());
            field.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
            KeyTo(&field, Qt::Key_X, Qt::AltModifier);
        });
    }

    // As ExitAfter, clicking the window's slots in turn; something must
    // then ride on the mouse.
    bool ExitAfterClicks(const std::vector<std::pair<int, Qt::MouseButton>>& clicks) {
        return ExitAfter([&](InfoWindow& w) {
            for (const auto& [slot, button] : clicks) Click(w, slot, button);
            ASSERT_NE(g->InfoPages.drag.flgDrag, -1);
            ASSERT_FALSE(Slot(SlotDrag).Code.empty());
        });
    }

    // The stash as the end of the battle wrote it.
    std::unique_ptr<Game> WrittenStash() const {
        auto written = makeGame();
        written->baseDir = g->baseDir;
        written->Weapons = g->Weapons;  // the stash is read against the catalogue
        written->Supplies = g->Supplies;
        LoadApc(*written);
        return written;
    }

    // The fighters the battle selected from log line from on, in order.
    Codes SelectedSince(int from) const {
        const std::string head = "Selected ", tail = " [active]";
        Codes names;
        const QComboBox& log = ControlNamed<QComboBox>(field, "cmbLog");
        for (int i = from; i < log.count(); ++i) {
            const std::string line = log.itemText(i).toStdString();
            if (line.size() <= head.size() + tail.size() || line.rfind(head, 0) != 0 ||
                line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            // Each selection writes its line twice.
            const std::string name =
                line.substr(head.size(), line.size() - head.size() - tail.size());
            if (names.empty() || names.back() != name) names.push_back(name);
        }
        return names;
    }

    // Avery is current, Blake has no time left and holds blakesHand, Casey
    // holds an M4 with 30 rounds. The player opens the info window on Avery
    // and browses to Blake, who so becomes the battle's current fighter.
    void BrowseFromAveryToBlake(const ItemRec& blakesHand) {
        for (int16_t unit = 0; unit < 3; ++unit)
            g->Cells(g->Units[unit].CellX, g->Units[unit].CellY).Occupant = -1;
        Able(0, 10, 10, "Avery");
        UnitRec& blake = Able(1, 12, 10, "Blake");
        blake.Time = 0;
        blake.Inventory[SlotHand] = blakesHand;
        blake.ModeIndex = 0;
        Able(2, 14, 10, "Casey").Inventory[SlotHand] = Item("m4", 30, 30);
        g->CurUnit = 0;
        g->CatalogIndex = 1;
        HandItemSelect(*g);

        InfoWindow& avery = OpenByKey();
        ClickOn(InfoControl(avery, "cmdNext"));
        InfoWindow* window = OpenedInfoWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(ShownName(*window), g->Units[1].Name);
        ASSERT_EQ(g->CurUnit, 1);
    }

    // Whether window becomes the active one, which the window system
    // makes it in its own time.
    static bool BecomesActive(QWidget& window) {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
    }

    // Every item of the battle, counted by code: each fighter's slots
    // 0..29 and the mouse's slot, the ground of every cell and the
    // vehicle's stash. A held ground page (slots 30..59) is a copy of its
    // cell or of the stash, which are counted instead.
    std::map<std::string, int> Census() const {
        std::map<std::string, int> count;
        const auto add = [&](const ItemRec& item) {
            if (!item.Code.empty()) ++count[item.Code];
        };
        for (int u = 0; u < 60; ++u) {
            for (int slot = 0; slot < SlotGroundFirst; ++slot) add(g->Units[u].Inventory[slot]);
            add(g->Units[u].Inventory[SlotDrag]);
        }
        for (int y = 0; y < MapHeight; ++y)
            for (int x = 0; x < MapWidth; ++x)
                for (int i = 0; i < GroundSlots; ++i) add(g->GroundItems(i, x, y));
        for (const ItemRec& item : g->ApcStash) add(item);
        return count;
    }

    // What happened to an input given inside a wait.
    struct Given {
        bool given = false;
        bool busy = false;         // whether the game was busy then
        bool windowAlive = false;  // whether the watched window still lived then
    };

    // Gives input once, at the event loop's first turn in the next wait
    // (the blink of a selection), or the next one that comes when `when`
    // holds, as the window system delivers what the player does then;
    // watched is the window whose handler runs the wait.
    void GiveDuringTheNextWait(const std::function<void()>& input, QPointer<InfoWindow> watched,
                               Given& given, const std::function<bool()>& when = {}) {
        auto armed = std::make_shared<bool>(true);
        g->onWait = [this, armed, input, watched, when, &given](double) {
            if (!*armed || (when && !when())) return;
            *armed = false;
            QTimer::singleShot(0, [this, input, watched, &given] {
                given.given = true;
                given.busy = g->Busy;
                given.windowAlive = !watched.isNull();
                input();
            });
        };
    }

    // The window system asks the window to close (a window manager's close
    // command or key).
    static void AskToClose(QWidget& window) {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(&window, &close);
    }

    FieldWindow field{*g};
};

TEST_F(InfoBattleTest, ExitWithAnItemOnTheMouseEndsTheProgramAndKeepsTheItem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, Qt::MouseButton>> clicks;  // info window slots
        std::map<int, std::string> stash;
    };
    const Case cases[] = {
        {"taken from the vehicle", {{33, Qt::LeftButton}}, {{3, "osprey"}, {5, "pasgt"}}},
        {"exchanged on the vehicle's page",
         {{33, Qt::LeftButton}, {35, Qt::LeftButton}},
         {{0, "pasgt"}, {5, "osprey"}}},
        {"taken from a pocket", {{7, Qt::LeftButton}}, {{3, "osprey"}, {5, "pasgt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->GameOver = false;
        for (ItemRec& item : g->ApcStash) item = ItemRec{};
        g->ApcStash[3] = Item("osprey");
        g->ApcStash[5] = Item("pasgt");
        Able(0, 10, 10, "Avery").Inventory[7] = Item("med");
        VehicleEastOfTheFighter();

        EXPECT_TRUE(ExitAfterClicks(c.clicks));
        EXPECT_TRUE(g->GameOver);
        EXPECT_EQ(OpenedInfoWindow(), nullptr);
        EXPECT_FALSE(field.isVisible());

        const auto written = WrittenStash();
        std::map<int, std::string> stash;
        for (int i = 0; i < GroundSlots; ++i)
            if (!written->ApcStash[i].Code.empty()) stash[i] = written->ApcStash[i].Code;
        EXPECT_EQ(stash, c.stash);
        EXPECT_EQ(g->Units[0].Inventory[7].Code, "med");
        EXPECT_EQ(g->Units[0].Inventory[SlotDrag].Code, "");
    }
}

// On each of the three pages, the item in the first and in the last place
// is taken out and exchanged for one of the fighter's, which is put in its
// place; all by clicks, for the vehicle's stash and for the ground of the
// fighter's cell. After Exit the stash file (or the cell) holds what the
// pages were left holding, the items between them untouched, and the
// fighter what it took; the ground's case leaves the stash file as it was.
TEST_F(InfoBattleTest, EveryPagesFirstAndLastPlaceReachTheStashOrTheGround) {
    const int places[] = {0, 9, 10, 19, 20, 29};
    const int fighterSlots[] = {7, 8, 9, 22, 23, 24};  // pockets and spare slots
    // Unloaded pistols, which never load into anything.
    const char* const taken[] = {"m9", "glock17", "luger", "lahti", "fiveseven", "rhino"};
    const char* const given[] = {"med", "pasgt", "mich", "mk6", "otv", "osprey"};
    // Items lying next to the places, which stay where they are.
    const std::map<int, std::string> between = {
        {1, "pasgtv"}, {8, "palice"}, {18, "pmolle"}, {28, "pbergen"}};
    const std::map<int, std::string> stashBefore = {{3, "pasgtv"}, {29, "palice"}};

    for (const bool vehicle : {true, false}) {
        SCOPED_TRACE(vehicle ? "the vehicle's stash" : "the ground");
        g->GameOver = false;
        CheckedArray<ItemRec, GroundSlots> page{};
        for (const auto& [place, code] : between) page[place] = Item(code);
        for (int i = 0; i < 6; ++i) page[places[i]] = Item(taken[i], 0, 0);
        for (int i = 0; i < GroundSlots; ++i) {
            g->ApcStash[i] = stashBefore.count(i) ? Item(stashBefore.at(i)) : ItemRec{};
            g->GroundItems(i, 10, 10) = ItemRec{};
        }
        if (vehicle) {
            g->ApcStash = page;
            VehicleEastOfTheFighter();
        } else {
            for (int i = 0; i < GroundSlots; ++i) g->GroundItems(i, 10, 10) = page[i];
            g->Cells(11, 10).Kind = 0;
        }
        UnitRec& avery = Able(0, 10, 10, "Avery");
        for (int i = 0; i < 6; ++i) avery.Inventory[fighterSlots[i]] = Item(given[i]);

        EXPECT_TRUE(ExitAfter([&](InfoWindow& w) {
            for (int i = 0; i < 6; ++i) {
                const int slot = SlotGroundFirst + places[i];
                ClickOn(InfoControl(w, "cmdGndPage", places[i] / 10));
                Click(w, slot);
                Click(w, fighterSlots[i]);
                Click(w, slot);
                ASSERT_EQ(g->InfoPages.drag.flgDrag, -1);
            }
        }));

        CheckedArray<ItemRec, GroundSlots> left = page;
        for (int i = 0; i < 6; ++i) {
            left[places[i]] = Item(given[i]);
            EXPECT_EQ(g->Units[0].Inventory[fighterSlots[i]], Item(taken[i], 0, 0))
                << fighterSlots[i];
        }
        const auto written = WrittenStash();
        for (int i = 0; i < GroundSlots; ++i) {
            SCOPED_TRACE(i);
            const ItemRec stashed = stashBefore.count(i) ? Item(stashBefore.at(i)) : ItemRec{};
            EXPECT_EQ(written->ApcStash[i], vehicle ? left[i] : stashed);
            if (!vehicle) {
                EXPECT_EQ(g->GroundItems(i, 10, 10), left[i]);
            }
        }
    }
}

// A full vehicle and a fighter with no free place for what rides on the
// mouse: the stash still ends whole.
TEST_F(InfoBattleTest, ExitWithNoFreePlaceForTheItemOnTheMouseKeepsTheStashWhole) {
    ItemRec rifle = Item("ak");
    rifle.Capacity = static_cast<uint8_t>(SupplyLookup(*g, rifle.Supply).Sizes[0]);
    rifle.Rounds = static_cast<uint8_t>(rifle.Capacity - 1);
    struct Case {
        const char* what;
        std::vector<std::pair<int, Qt::MouseButton>> clicks;  // info window slots
        bool fullFighter;                                     // every slot of the fighter taken too
        const char* pocket;                                   // what slot 7 holds at the end
    };
    const Case cases[] = {
        // Every long place is full: the pistol goes back to its pocket.
        {"a rifle exchanged for a pistol",
         {{7, Qt::LeftButton}, {33, Qt::LeftButton}},
         false,
         "m9"},
        // Only the head is free: the helmet goes back there, the pistol
        // into its pocket.
        {"a helmet exchanged for a pistol, the pistol for a rifle",
         {{SlotHead, Qt::LeftButton}, {7, Qt::LeftButton}, {33, Qt::LeftButton}},
         false,
         "m9"},
        // Every slot is full: the magazine goes back into its gun.
        {"a magazine taken out of a gun", {{33, Qt::RightButton}}, true, "med"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->GameOver = false;
        for (ItemRec& item : g->ApcStash) item = Item("med");
        g->ApcStash[3] = rifle;
        UnitRec& avery = Able(0, 10, 10, "Avery");
        for (int slot = 0; slot < InventorySize; ++slot)
            avery.Inventory[slot] =
                c.fullFighter && slot < SlotGroundFirst ? Item("med") : ItemRec{};
        for (int slot = 0; slot <= 3; ++slot) avery.Inventory[slot] = Item("m4", 30, 30);
        avery.Inventory[SlotHead] = Item("pasgt");
        if (c.fullFighter) {
            avery.Inventory[SlotBody] = Item("otv");
            avery.Inventory[SlotBack] = Item("palice");
        }
        avery.Inventory[7] = Item(c.fullFighter ? "med" : "m9");
        VehicleEastOfTheFighter();

        EXPECT_TRUE(ExitAfterClicks(c.clicks));
        const auto written = WrittenStash();
        for (int i = 0; i < GroundSlots; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(written->ApcStash[i], i == 3 ? rifle : Item("med"));
        }
        EXPECT_EQ(g->Units[0].Inventory[7].Code, c.pocket);
        EXPECT_EQ(g->Units[0].Inventory[SlotHead].Code, "pasgt");
        EXPECT_EQ(g->Units[0].Inventory[SlotDrag].Code, "");
    }
}

TEST_F(InfoBattleTest, AStepLeavesTheOldCellItsItemsAndShowsTheNewOne) {
    Able(0, 10, 10, "Avery");
    g->GroundItems(0, 10, 10) = Item("med");
    g->GroundItems(1, 10, 10) = Item("m4", 30, 30);
    g->GroundItems(0, 11, 10) = Item("mich");

    InfoWindow& w = OpenByKey();
    Click(w, 30);  // the kit rides on the mouse while the fighter steps
    KeyTo(&field, Qt::Key_Right);
    ASSERT_EQ(g->Units[0].CellX, 11);
    EXPECT_EQ(Ground(10, 10), (Codes{"med", "m4"}));
    EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
    EXPECT_EQ(Slot(30).Code, "mich");
    EXPECT_TRUE(SlotPicture(w, 31)->picture().isNull());

    // What is taken now comes from the cell the fighter stands on.
    Click(w, 30);
    Click(w, 8);
    KeyTo(&w, Qt::Key_Return);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    EXPECT_EQ(Ground(10, 10), (Codes{"med", "m4"}));
    EXPECT_EQ(Ground(11, 10), Codes{});
    EXPECT_EQ(g->Units[0].Inventory[8].Code, "mich");
}

TEST_F(InfoBattleTest, AFighterKilledDuringTheTurnDropsAllOntoItsCellAndTheWindowCloses) {
    UnitRec& avery = Able(0, 10, 10, "Avery");
    avery.Health = 0;  // the next blast near it kills it
    avery.Inventory[2] = Item("m4", 30, 30);
    avery.Inventory[5] = Item("otv");
    Able(1, 20, 20, "Blake");
    g->GroundItems(0, 10, 10) = Item("med");
    ChargeDueAt(11, 10);  // east of Avery

    InfoWindow& w = OpenByKey();
    Click(w, 2);   // the gun on the mouse,
    Click(w, 30);  // exchanged for the kit on the ground
    ASSERT_EQ(Slot(SlotDrag).Code, "med");
    ClickOn(&ControlNamed<QWidget>(field, "cmdNextTurn"));

    EXPECT_EQ(g->Units[0].Status, StatusDead);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    Codes ground = Ground(10, 10);
    std::sort(ground.begin(), ground.end());
    EXPECT_EQ(ground, (Codes{"m4", "med", "otv"}));
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, int{SlotDrag}})
        EXPECT_EQ(g->Units[0].Inventory[slot].Code, "") << slot;
    EXPECT_EQ(Ground(11, 10), Codes{});  // the blast spent its c4
}

// Avery, short of time, closes her info window: the battle takes her hand
// and the turn passes on, and at the change of turn a charge beside her
// kills her. What she carried falls onto her cell beside what lay there:
// the page went back to the cell before the turn moved on, so nothing
// written back afterwards covers what fell.
TEST_F(InfoBattleTest, AFighterKilledAfterClosingHerWindowDropsAllBesideTheCellsItems) {
    UnitRec& avery = Able(0, 10, 10, "Avery");
    avery.Health = 0;  // the next blast near it kills it
    avery.Time = 0;
    avery.Inventory[2] = Item("m4", 30, 30);
    avery.Inventory[5] = Item("otv");
    Able(1, 30, 30, "Blake").Time = 0;
    g->GroundItems(0, 10, 10) = Item("med");
    ChargeDueAt(11, 10);  // east of Avery
    g->CurUnit = 0;

    InfoWindow& w = OpenByKey();
    ASSERT_EQ(g->CurUnit, 0);
    KeyTo(&w, Qt::Key_Return);

    ASSERT_EQ(OpenedInfoWindow(), nullptr);
    EXPECT_EQ(avery.Status, StatusDead);
    EXPECT_EQ(g->unit().Name, "Blake");
    Codes ground = Ground(10, 10);
    std::sort(ground.begin(), ground.end());
    EXPECT_EQ(ground, (Codes{"m4", "med", "otv"}));
}

TEST_F(InfoBattleTest, AHandChangedInTheWindowIsTheOneTheBattleFiresWith) {
    Able(0, 10, 10, "Avery").Inventory[0] = Item("m4", 30, 30);
    HandItemSelect(*g);
    InfoWindow& w = OpenByKey();
    Click(w, 0, Qt::RightButton);  // the magazine out,
    Click(w, 7);                   // into a pocket
    ASSERT_EQ(Slot(7).Rounds, 30);

    ClickAt(&ControlNamed<QWidget>(field, "area"), QPoint(15 * 20 + 10, 10 * 20 + 10),
            Qt::RightButton);
    EXPECT_EQ(g->Units[0].Inventory[0].Capacity, 0);
    EXPECT_EQ(g->Units[0].Inventory[0].Rounds, 0);
    EXPECT_EQ(g->Units[0].Inventory[7].Rounds, 30);
    EXPECT_EQ(g->Units[0].AmmoRounds, 0);
}

// Avery is current, Blake has no time left, Casey holds an M4 with 30
// rounds. The player browses from Avery to Blake in the info window,
// changes Blake's hand with the chooser and then acts on the battle window.
// What the player does there is Blake's to do or nobody's: Blake cannot
// pay, so nothing is done, Casey's time, rounds and cell stay as they were,
// and the turn then moves on from Blake as after any action of a fighter
// without time.
TEST_F(InfoBattleTest, AnActionAfterBrowsingIsTheBrowsedFightersOrNobodys) {
    struct Case {
        const char* what;
        std::function<void()> act;
        Codes selected;  // the fighters selected from the action on
    };
    const Case cases[] = {
        {"a right click east of the squad",
         [&] {
             ClickAt(&ControlNamed<QWidget>(field, "area"), QPoint(20 * 20 + 10, 10 * 20 + 10),
                     Qt::RightButton);
         },
         {"Casey"}},
        {"a step east", [&] { KeyTo(&field, Qt::Key_Right); }, {"Casey"}},
        // Blake's turn ends: the next fighter after Blake is Casey.
        {"Esc", [&] { KeyTo(&field, Qt::Key_Escape); }, {"Casey"}},
        // The team's turn ends and the next one starts from Avery.
        {"the End Turn button",
         [&] { ClickOn(&ControlNamed<QWidget>(field, "cmdNextTurn")); },
         {"Avery"}},
    };
    const UnitRec& blake = g->Units[1];
    const UnitRec& casey = g->Units[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowseFromAveryToBlake(ItemRec{});
        if (HasFatalFailure()) return;
        InfoWindow* window = OpenedInfoWindow();
        KeyTo(window, Qt::Key_Down);
        ASSERT_EQ(blake.Inventory[SlotHand].Code, g->Weapons[2].Code);
        const int logged = ControlNamed<QComboBox>(field, "cmbLog").count();

        c.act();

        EXPECT_EQ(SelectedSince(logged), c.selected);
        EXPECT_EQ(g->unit().Name, c.selected.back());
        EXPECT_EQ(casey.Time, 100);
        EXPECT_EQ(casey.Inventory[SlotHand].Rounds, 30);
        EXPECT_EQ(casey.CellX, 14);
        EXPECT_EQ(blake.CellX, 12);
        // The battle took the hand the window gave Blake.
        EXPECT_EQ(blake.Hand.Code, g->Weapons[2].Code);
        ASSERT_NE(OpenedInfoWindow(), nullptr);
        ASSERT_TRUE(OpenedInfoWindow()->close());
    }
}

// Blake, shown since the player browsed to him, has no time left. An input
// on the battle window that pays nothing and refreshes no panel leaves him
// current, and the info window still shows him; only an input whose
// payment comes to a hand-over (the right click's first durability point)
// hands the turn on to Casey, after the action.
TEST_F(InfoBattleTest, AnInputThatPaysNothingLeavesTheBrowsedFighterCurrent) {
    struct Case {
        const char* what;
        std::function<void()> act;
        Codes selected;  // the fighters selected from the input on
        const char* current;
    };
    const Case cases[] = {
        {"M, the overview", [&] { KeyTo(&field, Qt::Key_M); }, {}, "Blake"},
        {"Shift alone", [&] { KeyTo(&field, Qt::Key_Shift); }, {}, "Blake"},
        // The next fire mode: the list and the hand's rounds change, no
        // panel is refreshed.
        {"]", [&] { KeyTo(&field, Qt::Key_BracketRight); }, {}, "Blake"},
        // Blake faces east: turning north is refused.
        {"a left click north of Blake",
         [&] { ClickAt(&ControlNamed<QWidget>(field, "area"), QPoint(12 * 20 + 10, 6 * 20 + 10)); },
         {},
         "Blake"},
        {"a right click east of the squad",
         [&] {
             ClickAt(&ControlNamed<QWidget>(field, "area"), QPoint(20 * 20 + 10, 10 * 20 + 10),
                     Qt::RightButton);
         },
         {"Casey"},
         "Casey"},
    };
    const UnitRec& blake = g->Units[1];
    const UnitRec& casey = g->Units[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowseFromAveryToBlake(Item("glock17", 10, 10));
        if (HasFatalFailure()) return;
        ASSERT_EQ(g->ModeList.size(), 2u);
        ASSERT_EQ(g->ModeSelected, 0);
        const int logged = ControlNamed<QComboBox>(field, "cmbLog").count();

        c.act();

        EXPECT_EQ(SelectedSince(logged), c.selected);
        EXPECT_EQ(g->unit().Name, c.current);
        ASSERT_NE(OpenedInfoWindow(), nullptr);
        EXPECT_EQ(ShownName(*OpenedInfoWindow()), g->Units[1].Name);
        // What the input did, and nothing more: Blake neither turned nor
        // paid, Casey was not touched.
        const bool bracket = std::string(c.what) == "]";
        EXPECT_EQ(g->ModeSelected, bracket ? 1 : 0);
        EXPECT_EQ(blake.ModeIndex, bracket ? 1 : 0);
        EXPECT_EQ(field.WholeMapShown() != 0, std::string(c.what) == "M, the overview");
        EXPECT_EQ(blake.Facing, 0);
        EXPECT_EQ(blake.Time, 0);
        EXPECT_EQ(blake.Hand.Durability, 950);
        EXPECT_EQ(blake.Inventory[SlotHand].Rounds, 10);
        EXPECT_EQ(casey.Time, 100);
        EXPECT_EQ(casey.Inventory[SlotHand].Rounds, 30);
        if (field.WholeMapShown() != 0) ClickOn(&ControlNamed<QWidget>(field, "picAreaWhole"));
        ASSERT_TRUE(OpenedInfoWindow()->close());
    }
}

// The Shift, Ctrl or Alt of a combination is no key of the game: pressed
// while the current fighter is wounded, it selects nobody, and the menu's
// Alt+I opens the info window on that fighter.
TEST_F(InfoBattleTest, AModifierAloneNeitherActsNorSelects) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opensInfo;
    };
    const Case cases[] = {
        {"Shift alone", Qt::Key_Shift, Qt::NoModifier, false},
        {"Ctrl alone", Qt::Key_Control, Qt::NoModifier, false},
        {"Alt alone", Qt::Key_Alt, Qt::NoModifier, false},
        {"Alt+I", Qt::Key_I, Qt::AltModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int16_t unit = 0; unit < 2; ++unit)
            g->Cells(g->Units[unit].CellX, g->Units[unit].CellY).Occupant = -1;
        UnitRec& avery = Able(0, 10, 10, "Avery");
        avery.Health = 25;
        avery.Status = StatusWounded;
        Able(1, 12, 10, "Blake");
        g->CurUnit = 0;
        const int logged = ControlNamed<QComboBox>(field, "cmbLog").count();
        field.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&field));

        KeyTo(&field, c.key, c.modifiers);

        EXPECT_EQ(ControlNamed<QComboBox>(field, "cmbLog").count(), logged);
        EXPECT_EQ(g->CurUnit, 0);
        EXPECT_EQ(avery.Health, 25);
        InfoWindow* window = OpenedInfoWindow();
        ASSERT_EQ(window != nullptr, c.opensInfo);
        if (window != nullptr) {
            EXPECT_EQ(ShownName(*window), g->Units[0].Name);
            ASSERT_TRUE(window->close());
        }
    }
}

// Alt+X ends the battle with the wounded current fighter as it was: the
// Alt selected nobody first.
TEST_F(InfoBattleTest, AltXEndsTheBattleWithoutSelectingFirst) {
    UnitRec& avery = Able(0, 10, 10, "Avery");
    avery.Health = 25;
    avery.Status = StatusWounded;
    Able(1, 12, 10, "Blake");
    g->CurUnit = 0;
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    MessageAnswerer answerer;

    EXPECT_TRUE(ProgramEnds([&] { KeyTo(&field, Qt::Key_X, Qt::AltModifier); }));

    EXPECT_TRUE(g->GameOver);
    EXPECT_EQ(avery.Health, 25);
    EXPECT_EQ(g->CurUnit, 0);
    const QComboBox& log = ControlNamed<QComboBox>(field, "cmbLog");
    for (int i = 0; i < log.count(); ++i)
        EXPECT_EQ(log.itemText(i).indexOf("is wounded"), -1) << log.itemText(i).toStdString();
}

// Dana, wounded, is shown by browsing and so becomes the battle's current
// fighter. A wounded fighter does not act: a key meant for her passes the
// turn on to Casey, the next able fighter, and is not carried out by Casey
// instead.
TEST_F(InfoBattleTest, AKeyForAWoundedFighterOnlyPassesTheTurnOn) {
    const struct {
        Qt::Key key;
        const char* what;
    } keys[] = {{Qt::Key_Right, "a step east"}, {Qt::Key_Escape, "Esc"}, {Qt::Key_Space, "Space"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        for (int16_t unit = 0; unit < 3; ++unit)
            g->Cells(g->Units[unit].CellX, g->Units[unit].CellY).Occupant = -1;
        Able(0, 10, 10, "Avery");
        UnitRec& dana = Able(1, 12, 10, "Dana");
        dana.Health = 25;
        dana.Status = StatusWounded;
        UnitRec& casey = Able(2, 14, 10, "Casey");
        g->CurUnit = 0;
        HandItemSelect(*g);
        ClickOn(InfoControl(OpenByKey(), "cmdNext"));
        ASSERT_EQ(g->CurUnit, 1);
        ASSERT_NE(OpenedInfoWindow(), nullptr);
        ASSERT_TRUE(OpenedInfoWindow()->close());
        ASSERT_EQ(g->CurUnit, 1);
        const int logged = ControlNamed<QComboBox>(field, "cmbLog").count();

        KeyTo(&field, k.key);

        EXPECT_EQ(SelectedSince(logged), Codes{"Casey"});
        EXPECT_EQ(g->CurUnit, 2);
        EXPECT_EQ(casey.Time, 100);
        EXPECT_EQ(casey.CellX, 14);
        EXPECT_EQ(dana.Time, 100);
        EXPECT_EQ(dana.CellX, 12);
        EXPECT_EQ(dana.Health, 25);
    }
}

TEST_F(InfoBattleTest, ChooserKeysStepTheWindowsFighterWhoeverTheBattleActsFor) {
    Able(0, 10, 10, "Avery");
    Able(1, 12, 10, "Blake").Inventory[0] = Item("m4", 30, 30);
    InfoWindow& w = OpenByKey();
    KeyTo(&field, Qt::Key_Space);
    ASSERT_EQ(g->CurUnit, 1);
    ASSERT_EQ(OpenedInfoWindow(), &w);

    KeyTo(&w, Qt::Key_Down);
    EXPECT_EQ(g->Units[0].Inventory[0].Code, g->Weapons[2].Code);
    EXPECT_EQ(g->Units[1].Inventory[0].Code, "m4");
    EXPECT_EQ(g->CurUnit, 1);
}

// The window shows the fighter it was opened for, whoever the battle acts
// for: read again after an action that selected another fighter, and in
// what the player then does on it, the slots, the pack, the hand flag, the
// hover line and the MORE panel are all its own fighter's.
TEST_F(InfoBattleTest, TheWindowShowsItsOwnFighterWhoeverTheBattleActsFor) {
    UnitRec& avery = Able(0, 10, 10, "Avery");
    avery.Inventory[SlotHand] = Item("m4", 30, 12);
    avery.Inventory[SlotBack] = Item("palice", 3, 3);
    avery.Inventory[SlotPackFirst] = Item("med");
    UnitRec& blake = Able(1, 12, 10, "Blake");
    blake.Inventory[SlotHand] = Item("rhino", 6, 2);
    const auto picture = [&](const ItemRec& item) {
        return LoadPicture(g->baseDir, InvPicture(item, WeaponLookup(*g, item.Code)));
    };
    InfoWindow& w = OpenByKey();
    KeyTo(&field, Qt::Key_Space);
    ASSERT_EQ(g->CurUnit, 1);
    ASSERT_EQ(OpenedInfoWindow(), &w);

    EXPECT_EQ(SlotPicture(w, SlotHand)->picture(), picture(avery.Inventory[SlotHand]));
    EXPECT_EQ(InfoControl<ImageControl>(w, "imgPack")->picture(),
              LoadPicture(g->baseDir, "pic/inv/infoPalice3.bmp"));
    for (int k = SlotPackFirst; k <= SlotPackLast; ++k)
        EXPECT_EQ(SlotPicture(w, k)->isHidden(), k >= SlotPackFirst + 3) << k;
    EXPECT_EQ(SlotPicture(w, SlotPackFirst)->picture(), picture(avery.Inventory[SlotPackFirst]));
    const WeaponRec m4 = WeaponLookup(*g, "m4");
    EXPECT_EQ(InfoControl<ImageControl>(w, "imgFlag")->toolTip().toStdString(),
              m4.Model + " [" + CountryName(*g, m4.Country) + "]");
    EXPECT_TRUE(InfoControl<QLabel>(w, "lblInv")->text().startsWith("name: Avery\n"));
    MoveTo(&w, SlotPicture(w, SlotHand)->geometry().center());
    EXPECT_EQ(InfoControl<QLineEdit>(w, "txtFullname")->text().toStdString().substr(0, 19),
              "m4 (12 of 30) 5nato");

    // A magazine out of Avery's gun rides on Avery's mouse.
    Click(w, SlotHand, Qt::RightButton);
    EXPECT_EQ(g->Units[0].Inventory[SlotDrag].Code, "5nato");
    EXPECT_EQ(SlotPicture(w, SlotHand)->picture(), picture(avery.Inventory[SlotHand]));
    EXPECT_EQ(InfoControl<ImageControl>(w, "imgDrag")->picture(),
              LoadPicture(g->baseDir, "pic/inv/5nato30.gif"));
    Click(w, SlotHand);
    EXPECT_EQ(g->Units[0].Inventory[SlotHand].Rounds, 12);

    // A chooser step puts the next catalogue entry into Avery's hand.
    KeyTo(&w, Qt::Key_Down);
    ASSERT_EQ(avery.Inventory[SlotHand].Code, g->Weapons[2].Code);
    EXPECT_EQ(SlotPicture(w, SlotHand)->picture(), picture(avery.Inventory[SlotHand]));
    EXPECT_EQ(blake.Inventory[SlotHand].Code, "rhino");
    EXPECT_EQ(g->CurUnit, 1);
}

// A chooser step held in the info window and let go in the battle window,
// which the info window never hears of: its key released there, its arrow
// let go over it, or the battle window taking the keyboard while the step
// is held. The repeat stops there and then: the timer's ticks step the
// hand no more, and the battle takes the hand the release left.
TEST_F(InfoBattleTest, AChooserStepLetGoInTheBattleWindowRepeatsNoMore) {
    struct Case {
        const char* what;
        bool byArrow;  // held by the next-quantity arrow, else by the key
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> letGo;
        int interval;  // where the next hold's repeat starts
    };
    const auto releaseInTheBattle = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [this, key, modifiers] { KeyUpTo(&field, key, modifiers); };
    };
    const auto battleTakesTheKeyboard = [&] {
        field.activateWindow();
        ASSERT_TRUE(BecomesActive(field));
    };
    // The window system gives the release to the window that had the
    // press while the press holds the pointer...
    const auto arrowLetGoOverTheBattle = [&] {
        ReleaseOn(&ControlNamed<QWidget>(field, "picSlateL"));
    };
    // ... and to the window under the pointer once the press lost it.
    const auto arrowLetGoInTheBattle = [&] {
        QWidget& strip = ControlNamed<QWidget>(field, "picSlateL");
        const QPointF at = strip.rect().center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, strip.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QApplication::sendEvent(&strip, &release);
    };
    const Case cases[] = {
        {"Down", false, Qt::Key_Down, Qt::NoModifier,
         releaseInTheBattle(Qt::Key_Down, Qt::NoModifier), 800},
        {"Up", false, Qt::Key_Up, Qt::NoModifier, releaseInTheBattle(Qt::Key_Up, Qt::NoModifier),
         800},
        {"keypad 2", false, Qt::Key_2, Qt::KeypadModifier,
         releaseInTheBattle(Qt::Key_2, Qt::KeypadModifier), 800},
        {"keypad 8", false, Qt::Key_8, Qt::KeypadModifier,
         releaseInTheBattle(Qt::Key_8, Qt::KeypadModifier), 800},
        {"Shift+Down", false, Qt::Key_Down, Qt::ShiftModifier,
         releaseInTheBattle(Qt::Key_Down, Qt::ShiftModifier), 800},
        {"Down, the battle window activated", false, Qt::Key_Down, Qt::NoModifier,
         battleTakesTheKeyboard, 800},
        {"the arrow, let go over the battle window", true, Qt::Key_unknown, Qt::NoModifier,
         arrowLetGoOverTheBattle, 400},
        {"the arrow, let go in the battle window", true, Qt::Key_unknown, Qt::NoModifier,
         arrowLetGoInTheBattle, 400},
        {"the arrow, the battle window activated", true, Qt::Key_unknown, Qt::NoModifier,
         battleTakesTheKeyboard, 400},
    };
    Able(0, 10, 10, "Dana");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->CatalogIndex = static_cast<int16_t>(WeaponIndex(*g, "m4") - 1);
        g->VariantIndex = 0;
        InfoWindow& w = OpenByKey();
        ASSERT_TRUE(BecomesActive(w));
        QTimer* timer = InfoControl<QTimer>(w, "timerArrow");
        // An m4 in the hand, which shows the quantity arrows.
        KeyTo(&w, Qt::Key_Down);
        ASSERT_EQ(Slot(SlotHand).Code, "m4");
        if (c.byArrow)
            PressOn(InfoControl(w, "imgUpDn", 3));
        else
            KeyDownTo(&w, c.key, c.modifiers);
        // Held, it repeats.
        const ItemRec pressed = Slot(SlotHand);
        Tick(timer);
        ASSERT_FALSE(Slot(SlotHand) == pressed);

        c.letGo();
        EXPECT_EQ(timer->interval(), c.interval);
        const ItemRec letGo = Slot(SlotHand);
        const WeaponRec battleHand = g->Units[0].Hand;
        for (int i = 0; i < 8; ++i) Tick(timer);
        EXPECT_EQ(Slot(SlotHand), letGo);
        EXPECT_EQ(g->Units[0].Hand.Code, battleHand.Code);

        if (c.byArrow) ReleaseOn(InfoControl(w, "imgUpDn", 3));
        ASSERT_TRUE(w.close());
        EXPECT_EQ(g->Units[0].Hand.Code, letGo.Code);
        field.activateWindow();
        ASSERT_TRUE(BecomesActive(field));
    }
}

// Rhys lies prone. Made current by browsing to him, he shows his own
// stance on the battle window's stance buttons, at no cost; a click on
// the button lit then is a change to the stance he has, which costs
// nothing and changes nothing.
TEST_F(InfoBattleTest, AFighterBrowsedToShowsHisOwnStance) {
    Able(0, 10, 10, "Avery");
    UnitRec& rhys = Able(1, 12, 10, "Rhys");
    rhys.Stance = StanceProne;
    g->CurUnit = 0;
    const auto button = [&](int stance) {
        return &ControlNamed<ImageControl>(field, Indexed("imgStance", stance));
    };
    const auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < 4; ++i)
            if (button(i)->picture() ==
                LoadPicture(g->baseDir, "pic/stance" + std::to_string(i) + "on.gif"))
                on.push_back(i);
        return on;
    };
    ClickOn(button(StanceWalk));  // Avery walks already: it only lights her stance
    ASSERT_EQ(lit(), std::vector<int>{StanceWalk});
    ASSERT_EQ(g->Units[0].Time, 100);

    ClickOn(InfoControl(OpenByKey(), "cmdNext"));
    ASSERT_EQ(g->CurUnit, 1);
    EXPECT_EQ(lit(), std::vector<int>{StanceProne});
    KeyTo(OpenedInfoWindow(), Qt::Key_Return);
    ASSERT_EQ(OpenedInfoWindow(), nullptr);
    EXPECT_EQ(lit(), std::vector<int>{StanceProne});
    EXPECT_EQ(rhys.Time, 100);

    ClickOn(button(StanceProne));
    EXPECT_EQ(g->CurUnit, 1);
    EXPECT_EQ(rhys.Stance, StanceProne);
    EXPECT_EQ(rhys.Time, 100);
    EXPECT_EQ(lit(), std::vector<int>{StanceProne});
}

TEST_F(InfoBattleTest, TheWholeMoreButtonAnswersAboveTheRibbon) {
    Able(0, 10, 10, "Avery").AwardCount[4] = 1;
    for (int dx : {1, 20, 34, 40, 59}) {
        SCOPED_TRACE(dx);
        InfoWindow& w = OpenByKey();
        ASSERT_FALSE(InfoControl<ImageControl>(w, "imgAward", 4)->picture().isNull());
        PictureBox* button = InfoControl<PictureBox>(w, "picB1");
        ClickAt(button, QPoint(dx, 9));
        EXPECT_EQ(button->surface(), ButtonFace(6));
        EXPECT_FALSE(InfoControl(w, "Picture2")->isHidden());
        ASSERT_TRUE(w.close());
    }
}

TEST_F(InfoBattleTest, ADoubleClickIsOneClick) {
    Able(0, 10, 10, "Avery").Inventory[7] = Item("med");
    Able(1, 12, 10, "Blake");
    Able(2, 14, 10, "Casey");

    InfoWindow& w = OpenByKey();
    DoubleClickOn(SlotPicture(w, 7));
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 7);
    EXPECT_EQ(Slot(SlotDrag).Code, "med");
    Click(w, 7);

    DoubleClickOn(InfoControl(w, "picB1"));
    EXPECT_EQ(InfoControl<PictureBox>(w, "picB1")->surface(), ButtonFace(6));
    EXPECT_EQ(OpenedInfoWindow(), &w);

    DoubleClickOn(InfoControl(w, "cmdNext"));
    ASSERT_NE(OpenedInfoWindow(), nullptr);
    EXPECT_EQ(ShownName(*OpenedInfoWindow()), g->Units[1].Name);
}

TEST_F(InfoBattleTest, TheWindowSystemsCloseWaitsForTheRunningAction) {
    Able(0, 10, 10, "Avery");
    InfoWindow& w = OpenByKey();
    // The close the window system asks for (a window manager's close
    // command or key).
    auto askToClose = [&] {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(&w, &close);
    };
    g->Busy = true;
    askToClose();
    EXPECT_EQ(OpenedInfoWindow(), &w);
    g->Busy = false;
    askToClose();
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
}

TEST_F(InfoBattleTest, TheCellLineFollowsTheMouseWhileAnActionRuns) {
    Able(0, 10, 10, "Avery");
    g->Busy = true;
    QWidget* area = &ControlNamed<QWidget>(field, "area");
    MoveTo(area, QPoint(3 * 20 + 5, 4 * 20 + 5));
    EXPECT_EQ(field.windowTitle().toStdString(), "Brakvane :: Field [3,4]");
    MoveTo(area, QPoint(10 * 20 + 5, 10 * 20 + 5));
    EXPECT_EQ(area->toolTip().toStdString().substr(0, 6), "Avery:");
    g->Busy = false;
}

// Avery browses to Blake, who has no time left, an M4 in hand, a kit in
// pocket 7 and an M9 on his cell. Closing Blake's page (Enter), or browsing
// on from it (>), hands the turn on to Casey, whose selection blinks: the
// waits of the blink hand the event loop turns. Whatever the player does
// then is dropped, as during any action: every item stays where it was,
// Casey fires no shot, no turn passes, and Blake's window lives until its
// handler has returned.
TEST_F(InfoBattleTest, InputInsideTheBlinkOfACloseOrABrowseIsDropped) {
    QWidget& area = ControlNamed<QWidget>(field, "area");
    struct Input {
        const char* what;
        std::function<void(InfoWindow&)> give;
    };
    const Input inputs[] = {
        {"the ground's M9 into pocket 8",
         [](InfoWindow& w) {
             Click(w, SlotGroundFirst);
             Click(w, 8);
         }},
        {"the pocket's kit onto the ground",
         [](InfoWindow& w) {
             Click(w, 7);
             Click(w, SlotGroundFirst + 1);
         }},
        {"the ground's M9 onto the mouse", [](InfoWindow& w) { Click(w, SlotGroundFirst); }},
        {"a right click on the battlefield",
         [&](InfoWindow&) { ClickAt(&area, QPoint(20 * 20 + 10, 10 * 20 + 10), Qt::RightButton); }},
        {"End Turn", [&](InfoWindow&) { ClickOn(&ControlNamed<QWidget>(field, "cmdNextTurn")); }},
        {"Up, the chooser", [](InfoWindow& w) { KeyTo(&w, Qt::Key_Up); }},
        {"Enter", [](InfoWindow& w) { KeyTo(&w, Qt::Key_Return); }},
        {">", [](InfoWindow& w) { ClickOn(InfoControl(w, "cmdNext")); }},
    };
    const struct {
        const char* what;
        std::function<void(InfoWindow&)> act;
        bool browse;
    } paths[] = {
        {"the close", [](InfoWindow& w) { KeyTo(&w, Qt::Key_Return); }, false},
        {"the browse", [](InfoWindow& w) { ClickOn(InfoControl(w, "cmdNext")); }, true},
    };
    const auto NewTurns = [&] {
        const QComboBox& log = ControlNamed<QComboBox>(field, "cmbLog");
        int turns = 0;
        for (int i = 0; i < log.count(); ++i) turns += log.itemText(i).startsWith("New turn");
        return turns;
    };
    const UnitRec& blake = g->Units[1];
    const UnitRec& casey = g->Units[2];
    for (const auto& path : paths) {
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(path.what) + ", " + input.what);
            g->GameOver = false;
            field.show();
            g->GroundItems = GroundGrid{};
            for (int16_t unit = 0; unit < 3; ++unit)
                for (ItemRec& item : g->Units[unit].Inventory) item = ItemRec{};
            g->Units[1].Inventory[7] = Item("med");
            g->GroundItems(0, 12, 10) = Item("m9", 0, 0);
            BrowseFromAveryToBlake(Item("m4", 30, 30));
            if (HasFatalFailure()) return;
            const QPointer<InfoWindow> blakes = OpenedInfoWindow();
            ASSERT_EQ(blake.Inventory[SlotGroundFirst].Code, "m9");
            const std::map<std::string, int> before = Census();
            const int turns = NewTurns();
            Given given;
            GiveDuringTheNextWait([&] { input.give(*blakes); }, blakes, given);

            path.act(*blakes);
            g->onWait = nullptr;

            EXPECT_TRUE(given.given);
            EXPECT_TRUE(given.busy);
            EXPECT_TRUE(given.windowAlive);
            EXPECT_EQ(Census(), before);
            EXPECT_EQ(g->CurUnit, 2);
            EXPECT_EQ(casey.Time, 100);
            EXPECT_EQ(casey.Inventory[SlotHand].Rounds, 30);
            EXPECT_EQ(blake.Inventory[SlotHand].Code, "m4");
            EXPECT_EQ(blake.Inventory[SlotDrag].Code, "");
            EXPECT_EQ(NewTurns(), turns);
            EXPECT_FALSE(g->GameOver);
            EXPECT_TRUE(field.isVisible());
            InfoWindow* now = OpenedInfoWindow();
            if (path.browse) {
                ASSERT_NE(now, nullptr);
                EXPECT_EQ(ShownName(*now), g->Units[2].Name);
                EXPECT_TRUE(g->InfoPages.open);
            } else {
                EXPECT_EQ(now, nullptr);
                EXPECT_FALSE(g->InfoPages.open);
            }
            // Blake's window is kept for the next opening, whichever
            // handler closed it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(blakes.isNull());
            if (now != nullptr) {
                ASSERT_TRUE(now->close());
            }
        }
    }
}

// Blake, browsed to, has no time left and his kit rides on the mouse when
// the window system closes the battle window: the kit goes down, the pages
// close without handing the turn on (no blink, no wait at all), nothing
// is written and the program ends.
TEST_F(InfoBattleTest, TheWindowSystemsCloseOfTheBattleWindowLeavesTheBattleAsItStands) {
    g->Units[1].Inventory[7] = Item("med");
    BrowseFromAveryToBlake(Item("m4", 30, 30));
    if (HasFatalFailure()) return;
    const auto stashFile = [&] {
        std::ifstream in(g->baseDir + "dat/apc.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string stash = stashFile();
    Click(*OpenedInfoWindow(), 7);
    ASSERT_EQ(g->Units[1].Inventory[SlotDrag].Code, "med");
    const std::map<std::string, int> before = Census();
    const uint32_t selections = g->Selections;

    int waits = 0;
    g->onWait = [&](double) { ++waits; };
    EXPECT_TRUE(ProgramEnds([&] { AskToClose(field); }));
    g->onWait = nullptr;

    EXPECT_EQ(waits, 0);
    EXPECT_TRUE(g->GameOver);
    EXPECT_FALSE(field.isVisible());
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    EXPECT_FALSE(g->InfoPages.open);
    EXPECT_EQ(g->Units[1].Inventory[7].Code, "med");
    EXPECT_EQ(Census(), before);
    EXPECT_EQ(g->Selections, selections);
    EXPECT_EQ(stashFile(), stash);
}

// The window system closes the battle window inside a wait of an action:
// of a walk, of the computer's turn (its shot), of the blink that a close
// of the info window's page hands on to. The window stays and the action
// runs to its end; then the battle is left as it stands: every item where
// it was, nothing written, the program ended once.
TEST_F(InfoBattleTest, TheWindowSystemsCloseInsideAnActionLeavesTheBattleOnceItIsOver) {
    QWidget& area = ControlNamed<QWidget>(field, "area");
    const auto cell = [](int x, int y) { return QPoint(x * 20 + 10, y * 20 + 10); };
    const auto stashFile = [&] {
        std::ifstream in(g->baseDir + "dat/apc.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Path {
        const char* what;
        std::function<void()> setUp;
        std::function<bool()> when;  // which wait the close comes in
        std::function<void()> act;
        std::function<void()> done;  // the action ran to its end
    };
    const Path paths[] = {
        {"a walk of Avery from (10, 10) to (14, 10)",
         [&] {
             Able(0, 10, 10, "Avery").Inventory[7] = Item("med");
             Able(1, 10, 14, "Blake");
         },
         {},
         [&] {
             ClickAt(&area, cell(14, 10));
             ClickAt(&area, cell(14, 10));
         },
         [&] {
             EXPECT_EQ(g->Units[0].CellX, 14);
             EXPECT_EQ(g->Units[0].CellY, 10);
         }},
        {"the computer's turn, Zed firing at Avery",
         [&] {
             UnitRec& avery = Able(0, 10, 10, "Avery");
             avery.Inventory[7] = Item("med");
             avery.Vitality = avery.Health = 30000;
             Able(1, 10, 14, "Blake");
             UnitRec& zed = Able(20, 16, 10, "Zed");
             zed.Side = SideComputer;
             zed.EnemySide = SidePlayer;
             zed.Facing = 1;  // west, towards Avery
             zed.Inventory[SlotHand] = Item("m4", 30, 30);
         },
         [&] { return g->CurTeam == TeamComputer; },
         [&] { ClickOn(&ControlNamed<QWidget>(field, "cmdNextTurn")); },
         [&] {
             EXPECT_EQ(g->CurTeam, TeamPlayer);
             EXPECT_LT(g->Units[20].Inventory[SlotHand].Rounds, 30);  // Zed fired
         }},
        {"the blink of Casey, when Blake's page closes",
         [&] {
             g->Units[1].Inventory[7] = Item("med");
             BrowseFromAveryToBlake(Item("m4", 30, 30));
         },
         {},
         [&] { KeyTo(OpenedInfoWindow(), Qt::Key_Return); },
         [&] { EXPECT_EQ(g->CurUnit, 2); }},
    };
    int quits = 0;
    field.onQuit = [&] {
        ++quits;
        QCoreApplication::quit();
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        for (int16_t unit : {0, 1, 2, 20}) {
            UnitRec& u = g->Units[unit];
            if (g->Cells(u.CellX, u.CellY).Occupant == unit)
                g->Cells(u.CellX, u.CellY).Occupant = -1;
            u = UnitRec{};
        }
        for (int16_t& last : g->BlockLast) last = -1;
        g->GroundItems = GroundGrid{};
        g->GameOver = false;
        g->CurTeam = TeamPlayer;
        g->CurUnit = 0;
        g->LastClickX = g->LastClickY = 0;
        // A stash that differs from the file: writing it would show there.
        for (ItemRec& item : g->ApcStash) item = ItemRec{};
        g->ApcStash[3] = Item("osprey");
        field.show();
        path.setUp();
        if (HasFatalFailure()) return;
        const std::string stash = stashFile();
        const std::map<std::string, int> before = Census();
        quits = 0;

        Given given;
        bool stayed = false;
        GiveDuringTheNextWait(
            [&] {
                AskToClose(field);
                stayed = field.isVisible() && !g->GameOver;
            },
            nullptr, given, path.when);
        EXPECT_TRUE(ProgramEnds(path.act));
        g->onWait = nullptr;

        EXPECT_TRUE(given.given);
        EXPECT_TRUE(given.busy);
        EXPECT_TRUE(stayed);
        path.done();
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(g->GameOver);
        EXPECT_FALSE(field.isVisible());
        EXPECT_EQ(OpenedInfoWindow(), nullptr);
        EXPECT_EQ(Census(), before);
        EXPECT_EQ(stashFile(), stash);
    }
}

}  // namespace
}  // namespace bv::testing
