// The personal info window open while the battle window goes on: steps,
// deaths, turns and the end of the battle leave every item in one place,
// and the player's clicks and keys reach what they point at.
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <map>

#include "content/record_files.h"
#include "info/info_layout.h"
#include "info_fixture.h"
#include "info_input.h"
#include "rules/charges.h"
#include "rules/hand.h"
#include "screen/field_window.h"

namespace bv::testing {
namespace {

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

    // The info window, opened as the player does: Enter on the battle window.
    InfoWindow& OpenByKey() {
        KeyTo(&field, Qt::Key_Return);
        InfoWindow* w = OpenedInfoWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    void ClickSlot(InfoWindow& w, int slot) { ClickOn(w.imgInv[slot]); }

    // The codes lying on cell (x, y), in slot order, empty slots left out.
    std::vector<std::string> Ground(int x, int y) const {
        std::vector<std::string> codes;
        for (int i = 0; i < GroundSlots; ++i)
            if (!g->GroundItems(i, x, y).Code.empty()) codes.push_back(g->GroundItems(i, x, y).Code);
        return codes;
    }

    // The vehicle on the cell east of (10, 10).
    void VehicleEastOfTheFighter() {
        g->Cells(11, 10).Kind = 10;
        g->Cells(11, 10).Tile = 20;
    }

    // Opens the info window, clicks its slots in turn (something must then
    // ride on the mouse) and chooses Exit on the battle window. True when
    // the program ended.
    bool ExitAfterClicks(const std::vector<std::pair<int, Qt::MouseButton>>& clicks) {
        field.show();
        MessageAnswerer answerer;
        return ProgramEnds([&] {
            InfoWindow& w = OpenByKey();
            for (const auto& [slot, button] : clicks) ClickOn(w.imgInv[slot], button);
            ASSERT_NE(w.flgDrag, -1);
            ASSERT_FALSE(Slot(SlotDrag).Code.empty());
            field.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
            KeyTo(&field, Qt::Key_X, Qt::AltModifier);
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

    FieldWindow field{*g};
};

using Codes = std::vector<std::string>;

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

// A full vehicle and a fighter with no free place for what rides on the
// mouse: the stash still ends whole.
TEST_F(InfoBattleTest, ExitWithNoFreePlaceForTheItemOnTheMouseKeepsTheStashWhole) {
    ItemRec rifle = Item("ak");
    rifle.Capacity = static_cast<uint8_t>(SupplyLookup(*g, rifle.Supply).Sizes[0]);
    rifle.Rounds = static_cast<uint8_t>(rifle.Capacity - 1);
    struct Case {
        const char* what;
        std::vector<std::pair<int, Qt::MouseButton>> clicks;  // info window slots
        bool fullFighter;  // every slot of the fighter taken too
        const char* pocket;  // what slot 7 holds at the end
    };
    const Case cases[] = {
        // Every long place is full: the pistol goes back to its pocket.
        {"a rifle exchanged for a pistol", {{7, Qt::LeftButton}, {33, Qt::LeftButton}}, false, "m9"},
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
            avery.Inventory[slot] = c.fullFighter && slot < SlotGroundFirst ? Item("med") : ItemRec{};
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
    ClickSlot(w, 30);  // the kit rides on the mouse while the fighter steps
    KeyTo(&field, Qt::Key_Right);
    ASSERT_EQ(g->Units[0].CellX, 11);
    EXPECT_EQ(Ground(10, 10), (Codes{"med", "m4"}));
    EXPECT_EQ(w.flgDrag, -1);
    EXPECT_EQ(Slot(30).Code, "mich");
    EXPECT_TRUE(w.imgInv[31]->picture().isNull());

    // What is taken now comes from the cell the fighter stands on.
    ClickSlot(w, 30);
    ClickSlot(w, 8);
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
    // A charge set east of Avery goes off at the change of turn.
    UnitRec& charge = g->Units[ChargeBase];
    charge.Name = "charge";
    charge.CellX = 11;
    charge.CellY = 10;
    charge.Time = 10;
    charge.Hand.Power = 50;
    g->BlockLast[BlockCharges] = 0;
    g->GroundItems(0, 11, 10) = Item("c4");

    InfoWindow& w = OpenByKey();
    ClickSlot(w, 2);   // the gun on the mouse,
    ClickSlot(w, 30);  // exchanged for the kit on the ground
    ASSERT_EQ(Slot(SlotDrag).Code, "med");
    ClickOn(field.cmdNextTurn);

    EXPECT_EQ(g->Units[0].Status, StatusDead);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    Codes ground = Ground(10, 10);
    std::sort(ground.begin(), ground.end());
    EXPECT_EQ(ground, (Codes{"m4", "med", "otv"}));
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, int{SlotDrag}})
        EXPECT_EQ(g->Units[0].Inventory[slot].Code, "") << slot;
    EXPECT_EQ(Ground(11, 10), Codes{"c4"});
}

TEST_F(InfoBattleTest, AHandChangedInTheWindowIsTheOneTheBattleFiresWith) {
    Able(0, 10, 10, "Avery").Inventory[0] = Item("m4", 30, 30);
    HandItemSelect(*g);
    InfoWindow& w = OpenByKey();
    ClickOn(w.imgInv[0], Qt::RightButton);  // the magazine out,
    ClickSlot(w, 7);                        // into a pocket
    ASSERT_EQ(Slot(7).Rounds, 30);

    ClickAt(field.area, QPoint(15 * 20 + 10, 10 * 20 + 10), Qt::RightButton);
    EXPECT_EQ(g->Units[0].Inventory[0].Capacity, 0);
    EXPECT_EQ(g->Units[0].Inventory[0].Rounds, 0);
    EXPECT_EQ(g->Units[0].Inventory[7].Rounds, 30);
    EXPECT_EQ(g->Units[0].AmmoRounds, 0);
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

TEST_F(InfoBattleTest, TheWholeMoreButtonAnswersAboveTheRibbon) {
    Able(0, 10, 10, "Avery").AwardCount[4] = 1;
    for (int dx : {1, 20, 34, 40, 59}) {
        SCOPED_TRACE(dx);
        InfoWindow& w = OpenByKey();
        ASSERT_FALSE(w.imgAward[4]->picture().isNull());
        ClickAt(w.picB1, QPoint(dx, 9));
        EXPECT_EQ(Tag(w.picB1), "6");
        EXPECT_FALSE(w.Picture2->isHidden());
        ASSERT_TRUE(w.Unload());
    }
}

TEST_F(InfoBattleTest, ADoubleClickIsOneClick) {
    Able(0, 10, 10, "Avery").Inventory[7] = Item("med");
    Able(1, 12, 10, "Blake");
    Able(2, 14, 10, "Casey");

    InfoWindow& w = OpenByKey();
    DoubleClickOn(w.imgInv[7]);
    EXPECT_EQ(w.flgDrag, 7);
    EXPECT_EQ(Slot(SlotDrag).Code, "med");
    ClickSlot(w, 7);

    DoubleClickOn(w.picB1);
    EXPECT_EQ(Tag(w.picB1), "6");
    EXPECT_EQ(OpenedInfoWindow(), &w);

    DoubleClickOn(w.cmdNext);
    ASSERT_NE(OpenedInfoWindow(), nullptr);
    EXPECT_EQ(OpenedInfoWindow()->Owner(), 1);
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
    MoveTo(field.area, QPoint(3 * 20 + 5, 4 * 20 + 5));
    EXPECT_EQ(field.windowTitle().toStdString(), "Brakvane :: Field [3,4]");
    MoveTo(field.area, QPoint(10 * 20 + 5, 10 * 20 + 5));
    EXPECT_EQ(field.area->toolTip().toStdString().substr(0, 6), "Avery:");
    g->Busy = false;
}

}  // namespace
}  // namespace bv::testing
