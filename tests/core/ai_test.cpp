#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/ai.h"
#include "rules/battle_setup.h"
#include "rules/geometry.h"
#include "rules/sight.h"
#include "rules/turns.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

ItemRec Item(const std::string& code, uint8_t rounds) {
    ItemRec item;
    item.Code = code;
    item.Supply = "7ak";
    item.Capacity = 30;
    item.Rounds = rounds;
    return item;
}

// The player's first fighter and one computer fighter with a rifle whose
// shot costs 8 time; the computer fighter is current and has looked at
// nothing yet.
struct Skirmish {
    Battle b;
    Game& g = b.g;
    UnitRec& player;
    UnitRec& enemy;

    Skirmish(int px, int py, int ex, int ey)
        : player(b.fighter(0, "Able", px, py)), enemy(b.fighter(20, "zombie", ex, ey)) {
        g.Weapons[1].TimeCost = 8;
        enemy.Inventory[SlotHand] = Item("ak", 30);
        enemy.Hand = g.Weapons[1];
        enemy.AmmoCapacity = 30;
        enemy.AmmoRounds = 30;
        b.select(20);
        EnemyCounter(g, CounterAction::Clear);
    }
};

// The end of the log when the turn comes back to the player: Able is
// selected, named by her status check and by her full panel.
std::vector<std::string> TurnBackToAble() {
    return {"New turn for team #0", "Selected Able [active]", "Selected Able [active]"};
}

// How many steps a fighter stands from cell (x, y).
int StepsFrom(const UnitRec& a, int x, int y) {
    return std::max(std::abs(a.CellX - x), std::abs(a.CellY - y));
}

TEST(aiReload, LoadsTwentyRoundsWhenLowOnTimeOrEmpty) {
    struct Case {
        uint8_t rounds, capacity;
        int16_t time;
        uint8_t roundsAfter;
        int16_t timeAfter;
    };
    const Case cases[] = {
        {11, 31, 40, 20, 20},  // more than a third left, little time
        {11, 31, 41, 11, 41},  // enough time: no reload
        {10, 31, 10, 10, 10},  // a third or less is left alone
        {0, 30, 100, 20, 80},  // empty: reload at any time
        {0, 30, 12, 20, -8},   // even into debt
        {0, 100, 50, 20, 30},  // twenty, whatever the capacity
    };
    for (const Case& c : cases) {
        Skirmish s(10, 10, 30, 30);
        s.enemy.Inventory[SlotHand].Rounds = c.rounds;
        s.enemy.Inventory[SlotHand].Capacity = c.capacity;
        s.enemy.Time = c.time;
        s.enemy.Inventory[SlotPackFirst] = Item("7ak", 30);
        const ItemRec magazine = s.enemy.Inventory[SlotPackFirst];

        aiReload(s.g);

        EXPECT_EQ(s.enemy.Inventory[SlotHand].Rounds, c.roundsAfter)
            << int(c.rounds) << "/" << int(c.capacity);
        EXPECT_EQ(s.enemy.Time, c.timeAfter) << int(c.rounds) << "/" << int(c.capacity);
        // The rounds come from nowhere: the pack keeps its magazine.
        EXPECT_EQ(s.enemy.Inventory[SlotPackFirst], magazine);
        EXPECT_TRUE(s.b.view.sounds.empty());
    }
}

TEST(aiReserve, KeepsTheCostOfGoingProneAndOneShot) {
    struct Case {
        uint8_t stance;
        bool doubled;
        const char* hand;
        int16_t reserve;
    };
    const Case cases[] = {
        {StanceRun, false, "ak", 20},        {StanceWalk, true, "ak", 24},
        {StanceWalk, false, "ak", 16},       {StanceProne, false, "ak", 8},
        {StanceCrouch, false, "nothing", 4},
    };
    for (const Case& c : cases) {
        Skirmish s(10, 10, 30, 30);
        s.enemy.Stance = c.stance;
        s.enemy.AiDoubleReserve = c.doubled;
        s.enemy.Hand.Code = c.hand;
        aiReserve(s.g);
        EXPECT_EQ(s.enemy.AiReserveTime, c.reserve) << int(c.stance) << " " << c.hand;
    }
}

TEST(aiScan, LooksRoundWithoutPayingAndStopsAtTheFirstSighting) {
    {  // nobody anywhere near: ends facing north-west
        Skirmish s(2, 2, 60, 40);
        aiScan(s.g);
        EXPECT_EQ(s.enemy.Facing, 7);
        EXPECT_EQ(s.enemy.Time, 100);
        EXPECT_EQ(s.g.EnemiesInSight, 0);
        EXPECT_TRUE(s.b.view.changed.empty());  // turned without a redraw
    }
    {  // east, west and north see nothing; south sees the player
        Skirmish s(30, 34, 30, 30);
        aiScan(s.g);
        EXPECT_EQ(s.enemy.Facing, 3);
        EXPECT_EQ(s.enemy.Time, 100);
        EXPECT_EQ(s.g.EnemiesInSight, 1);
    }
    {  // once anything was seen since the selection, east answers at once
        Skirmish s(30, 34, 30, 30);
        s.enemy.Facing = 3;
        UnitLookEnemies(s.g);
        s.enemy.Facing = 5;
        aiScan(s.g);
        EXPECT_EQ(s.enemy.Facing, 0);
    }
}

// The facing is one draw from 0 to 7; then up to five steps ahead, each
// paid by the stance (running: 2 time and 3 energy), the turn itself free.
TEST(aiWander, RunsUpToFiveCellsTowardsTheDrawnFacing) {
    for (int dir = 0; dir < 8; ++dir) {
        SCOPED_TRACE(dir);
        Skirmish s(2, 2, 38, 23);
        SeedWhere(s.g, [dir](Draws& d) { return d.range(7, 0) == dir; });
        Draws d(s.g.rng);
        d.range(7, 0);
        s.enemy.Stance = StanceRun;
        aiWander(s.g);
        const Step step = DirStep(dir);
        EXPECT_EQ(s.enemy.Facing, dir);
        EXPECT_EQ(s.enemy.CellX, 38 + 5 * step.dx);
        EXPECT_EQ(s.enemy.CellY, 23 + 5 * step.dy);
        EXPECT_EQ(s.enemy.Time, 90);
        EXPECT_EQ(s.enemy.Energy, 85);
        EXPECT_EQ(s.g.Cells(s.enemy.CellX, s.enemy.CellY).Occupant, 20);
        EXPECT_TRUE(DrewAsForetold(s.g, d));
    }
}

TEST(aiWander, WalledInItOnlyTakesItsNewFacing) {
    for (int dir : {0, 7}) {
        SCOPED_TRACE(dir);
        Skirmish s(2, 2, 38, 23);
        for (int d = 0; d < 8; ++d) {
            const Step step = DirStep(d);
            s.b.block(38 + step.dx, 23 + step.dy, 1);
        }
        SeedWhere(s.g, [dir](Draws& d) { return d.range(7, 0) == dir; });
        s.enemy.Stance = StanceRun;
        aiWander(s.g);
        EXPECT_EQ(s.enemy.Facing, dir);
        EXPECT_EQ(s.enemy.CellX, 38);
        EXPECT_EQ(s.enemy.CellY, 23);
        EXPECT_EQ(s.enemy.Time, 100);
        EXPECT_EQ(s.enemy.Energy, 100);
        EXPECT_TRUE(s.b.view.sounds.empty());
    }
}

TEST(aiApproach, StopsNextToTheTarget) {
    struct Case {
        int ex, ey;
        uint8_t facing;
        int endX, endY;
        int16_t time;
    };
    const Case cases[] = {
        {12, 10, 1, 11, 10, 96},  // two cells away: one step, the second is refused
        {20, 10, 1, 16, 10, 84},  // far away: four steps at most
        {13, 13, 7, 11, 11, 92},  // diagonally
        {12, 10, 0, 11, 10, 92},  // facing away: the half turn costs 4
    };
    for (const Case& c : cases) {
        Skirmish s(10, 10, c.ex, c.ey);
        s.enemy.Facing = c.facing;
        aiApproach(s.g);
        EXPECT_EQ(s.enemy.CellX, c.endX) << c.ex << "," << c.ey;
        EXPECT_EQ(s.enemy.CellY, c.endY) << c.ex << "," << c.ey;
        EXPECT_EQ(s.enemy.Time, c.time) << c.ex << "," << c.ey;
        EXPECT_FALSE(s.g.KeepWalking);
    }
}

// The computer's turn, from the end of the player's turn until the turn
// comes back to the player.
TEST(aiTurn, SeeingThePlayerItRunsUpKeepingItsReserveAndDropsProne) {
    Skirmish s(10, 10, 16, 10);
    s.enemy.Facing = 1;  // west, towards the player
    s.g.CurTeam = 0;

    NewTurn(s.g);

    // Refilled: time 100. Run 4, keep 12 + 8, run four cells (2 each),
    // then drop prone for 12 and fire one aimed shot for 8.
    EXPECT_EQ(s.enemy.CellX, 12);
    EXPECT_EQ(s.enemy.CellY, 10);
    EXPECT_EQ(s.enemy.Stance, StanceProne);
    EXPECT_EQ(s.enemy.Facing, 1);
    EXPECT_EQ(s.enemy.AiReserveTime, 20);
    EXPECT_EQ(s.enemy.Time, 100 - 4 - 8 - 12 - 8);
    EXPECT_EQ(s.enemy.AmmoRounds, 29);
    EXPECT_EQ(s.enemy.Inventory[SlotHand].Rounds, 29);
    EXPECT_EQ(s.enemy.Energy, 150 - 12);
    EXPECT_FALSE(s.g.KeepWalking);

    EXPECT_EQ(s.g.CurTeam, 0);
    EXPECT_EQ(s.g.CurUnit, 0);
    const std::vector<std::string>& log = s.b.view.log;
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "New turn for team #1");
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), TurnBackToAble());
}

TEST(aiTurn, SeeingTooLittleTimeToWalkTheReserveStaysUntouched) {
    Skirmish s(10, 10, 16, 10);
    s.enemy.Facing = 1;
    s.enemy.Agility = 14;  // time 28: 4 to run, 20 kept back, 4 for two cells, 12 + 8 to fire
    s.enemy.Inventory[SlotHand].Rounds = 10;  // a third left: no reload
    s.g.CurTeam = 0;

    NewTurn(s.g);

    EXPECT_EQ(s.enemy.CellX, 14);
    EXPECT_EQ(s.enemy.Stance, StanceProne);
    EXPECT_EQ(s.enemy.Time, 28 - 4 - 4 - 12 - 8);
    EXPECT_EQ(s.enemy.AmmoRounds, 9);
}

TEST(aiTurn, AReloadShowsOnlyFromTheNextSelection) {
    Skirmish s(10, 10, 16, 10);
    s.enemy.Facing = 1;
    s.enemy.Inventory[SlotHand].Rounds = 0;
    s.g.CurTeam = 0;

    NewTurn(s.g);

    // The fighter took up its empty counter when selected: the shot clicks.
    EXPECT_EQ(s.enemy.Inventory[SlotHand].Rounds, 20);
    EXPECT_EQ(s.enemy.AmmoRounds, 0);
    const std::vector<std::string>& sounds = s.b.view.sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "weapons/empty"), sounds.end());
    EXPECT_EQ(s.enemy.Time, 100 - 20 - 4 - 8 - 12 - 8);
}

TEST(aiTurn, SeeingNobodyItWandersAndScans) {
    Skirmish s(2, 2, 50, 30);
    s.g.rng.seed(7);
    s.g.CurTeam = 0;

    NewTurn(s.g);

    EXPECT_EQ(s.enemy.Stance, StanceRun);
    EXPECT_EQ(StepsFrom(s.enemy, 50, 30), 5);
    EXPECT_EQ(s.enemy.Facing, 7);  // looked every way and saw nobody
    EXPECT_EQ(s.enemy.Time, 100 - 4 - 10);
    EXPECT_EQ(s.g.CurTeam, 0);
    EXPECT_EQ(s.g.CurUnit, 0);
}

TEST(aiTurn, EveryComputerFighterMovesBeforeTheTurnComesBack) {
    Skirmish s(2, 2, 50, 30);
    UnitRec& second = s.b.fighter(21, "zombie", 60, 10);
    UnitRec& dead = s.b.fighter(22, "zombie", 40, 40);
    dead.Status = StatusDead;
    s.g.rng.seed(3);
    s.g.CurTeam = 0;

    NewTurn(s.g);

    EXPECT_EQ(StepsFrom(s.enemy, 50, 30), 5);
    EXPECT_EQ(StepsFrom(second, 60, 10), 5);
    EXPECT_EQ(dead.CellX, 40);
    EXPECT_EQ(dead.Time, 100);
    EXPECT_TRUE(s.b.view.logged("zombie (#22) is dead. Selecting the next one."));
    const std::vector<std::string>& log = s.b.view.log;
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), TurnBackToAble());
    EXPECT_EQ(s.g.CurUnit, 0);
}

// The shipped battle, the player ending turn after turn without moving:
// every time the end-turn button returns, the battle is over or one of the
// player's fighters waits for orders.
TEST(aiTurn, TurnsOnTheShippedBattlefieldAlwaysComeBackToThePlayer) {
    Battle b;
    b.loadShippedContent();
    StartBattle(b.g, 11);

    for (int turn = 0; turn < 30 && !b.g.GameOver; ++turn) {
        NewTurn(b.g);
        if (b.g.GameOver) break;
        ASSERT_EQ(b.g.CurTeam, 0) << turn;
        ASSERT_EQ(b.g.unit().Side, 0) << turn;
        ASSERT_GE(b.g.unit().Time, 4) << turn;
        ASSERT_FALSE(b.g.Busy) << turn;
    }
    // The computer's fighters closed in and fired on the first fighter.
    const std::string hit = "zombie hit " + b.g.Units[0].Name + " ";
    EXPECT_TRUE(std::any_of(b.view.log.begin(), b.view.log.end(),
                            [&](const std::string& line) { return line.rfind(hit, 0) == 0; }));
}

}  // namespace
}  // namespace bv::test
