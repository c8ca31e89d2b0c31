#include <gtest/gtest.h>

#include <filesystem>

#include "rules/end_game.h"
#include "rules/geometry.h"
#include "rules/markers.h"
#include "rules/new_game.h"
#include "rules/turns.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

TEST(EndGame, WithdrawalListsEveryoneAndEndsTheBattle) {
    Battle b;
    b.fighter(0, "Ann", 0, 0);
    b.fighter(20, "zombie", 5, 5);
    b.select(0);

    EndGame(b.g);

    EXPECT_TRUE(b.view.logged("Ann (#0) from team #0 alive."));
    EXPECT_TRUE(b.view.logged("zombie (#20) from team #1 alive."));
    EXPECT_TRUE(b.view.logged("Withdrawal. The end."));
    EXPECT_EQ(b.view.messages, (std::vector<std::string>{"Withdrawal. The end."}));
    EXPECT_EQ(b.view.quits, 1);
    EXPECT_TRUE(std::filesystem::exists(b.folder + "dat/apc.dat"));
    // A finished battle pays for nothing and passes no turn.
    EXPECT_FALSE(Spend(b.g, 1, "time"));
    EndGame(b.g);
    EXPECT_EQ(b.view.quits, 1);
}

TEST(EndGame, ResultByTheFirstTeamWipedOut) {
    struct Case {
        int deadBlock;
        const char* message;
    };
    const Case cases[] = {{1, "Victory. The end."}, {0, "Defeat. The end."}, {2, "Team #2 exterminated. The end."}};
    for (const Case& c : cases) {
        Battle b;
        b.fighter(0, "Ann", 0, 0);
        b.fighter(20, "z0", 5, 5);
        b.fighter(21, "z1", 6, 5);
        b.fighter(22, "z2", 7, 5);
        b.fighter(40, "c0", 9, 9);
        for (int u = c.deadBlock * 20; u <= c.deadBlock * 20 + b.g.BlockLast[c.deadBlock]; ++u)
            b.g.Units[u].Status = StatusDead;
        b.select(0);

        EndGame(b.g);

        EXPECT_EQ(b.view.messages, (std::vector<std::string>{c.message}));
        if (c.deadBlock == 1) {
            const std::vector<std::string> tail = {"Ann (#0) from team #0 alive.", "z0 (#20) from team #1 dead.",
                                                   "z1 (#21) from team #1 dead.", "z2 (#22) from team #1 dead.",
                                                   "All 3 fighters of team #1 eliminated", "Victory. The end."};
            ASSERT_GE(b.view.log.size(), tail.size());
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(), b.view.log.end() - static_cast<long>(tail.size())));
        }
    }
}

TEST(FindStartCell, CornerRandomAndStartPoints) {
    Battle b;
    b.fighter(0, "Ann", 0, 0);
    b.block(0, 1, 1);  // blocks walking
    b.block(0, 2, 2);  // blocks only sight: fine to stand on
    EXPECT_EQ(FindStartCell(b.g, "corner"), (PosRec{0, 2}));
    EXPECT_EQ(FindStartCell(b.g, "Corner"), (PosRec{-1, -1}));

    for (int i = 0; i < 200; ++i) {
        PosRec p = FindStartCell(b.g, "random");
        EXPECT_TRUE(InMap(p.X, p.Y));
    }

    b.g.BlockLast[BlockStartPoints] = 1;
    b.g.StartPos[20] = {40, 10};
    b.g.StartPos[21] = {41, 11};
    PosRec first = FindStartCell(b.g, "xxx");
    PosRec second = FindStartCell(b.g, "xxx");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == (PosRec{40, 10}) || first == (PosRec{41, 11}));
    EXPECT_TRUE(second == (PosRec{40, 10}) || second == (PosRec{41, 11}));
    EXPECT_EQ(b.g.BlockLast[BlockStartPoints], -1);
    PosRec third = FindStartCell(b.g, "xxx");  // used up: placed at random
    EXPECT_TRUE(InMap(third.X, third.Y));
}

TEST(PlaceUnit, DeploysOnTheFirstFreeCornerCell) {
    Battle b;
    b.fighter(0, "Ann", 0, 0);
    UnitRec& bob = b.g.Units[1];
    bob.Name = "Bob";
    b.g.BlockLast[0] = 1;
    b.select(1);
    PlaceUnit(b.g, 1);
    EXPECT_EQ(bob.Status, StatusActive);
    EXPECT_EQ(bob.CellY, 1);
    EXPECT_EQ(bob.PixelY, 20);
    EXPECT_EQ(bob.EnemySide, 1);
    EXPECT_EQ(bob.Hand.Code, "hand");
    EXPECT_EQ(b.g.Cells(0, 1).Occupant, 1);
}

TEST(TeamZombies, ThreeArmedZombiesAndTheLeadersHealth) {
    Battle b;
    b.g.Supplies[9].Code = "7ak";
    b.g.Supplies[9].Sizes[0] = 31;
    b.g.Units[0].Vitality = 70;
    b.g.Units[0].Health = 20;
    TeamZombies(b.g);
    EXPECT_EQ(b.g.BlockLast[BlockComputer], 2);
    for (int u = 20; u <= 22; ++u) {
        const UnitRec& z = b.g.Units[u];
        EXPECT_EQ(z.Name, "zombie");
        EXPECT_EQ(z.Side, 1);
        EXPECT_EQ(z.Health, 41);
        EXPECT_EQ(z.Inventory[SlotHand].Supply, "7ak");
        EXPECT_EQ(z.Inventory[SlotHand].Capacity, 31);
        EXPECT_EQ(z.Inventory[SlotHand].Rounds, 29);
    }
    EXPECT_EQ(b.g.Units[0].Health, 70);
}

TEST(WeaponMarkers, OnePerCellPackedInOrder) {
    Battle b;
    WeaponAdd(b.g, 3, 4);
    WeaponAdd(b.g, 3, 4);
    WeaponAdd(b.g, 7, 8);
    EXPECT_EQ(b.view.log, (std::vector<std::string>{"weapon dropped", "weapon dropped"}));
    EXPECT_EQ(b.g.BlockLast[BlockMarkers], 1);
    EXPECT_EQ(ObjectsAt(b.g, 3, 4, 120), 1);

    WeaponRemove(b.g, 3, 4);
    EXPECT_EQ(b.g.Units[120].CellX, 7);
    EXPECT_EQ(b.g.Units[121].Name, "");
    WeaponRemove(b.g, 3, 4);  // nothing left there: only a repaint
    WeaponRemove(b.g, 7, 8);
    EXPECT_EQ(b.g.BlockLast[BlockMarkers], -1);
    EXPECT_EQ(b.view.log.size(), 4u);
    EXPECT_EQ(b.view.paintedCells.size(), 5u);
}

}  // namespace
}  // namespace bv::test
