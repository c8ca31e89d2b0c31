/*
 * Tests the end of a battle and the setting up of fighters and markers: the roll call and result
 * of EndGame, the three modes of FindStartCell, PlaceUnit, the preset zombie team, the preset
 * award counts and weapon markers. Units are indexed in blocks of 20, so team 1 starts at 20 and
 * team 2 at 40. BlockLast holds each block's last offset, with -1 for an empty block. Random
 * choices are pinned by SeedWhere, which seeds the generator so that its first draws give the
 * wanted values. A Draws copy then replays the same draws for the expected result, and
 * DrewAsForetold checks the rules drew exactly that sequence.
 */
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

// Neither team is wiped out, so the battle ends as a withdrawal. Every fighter is listed with team
// and state, the game quits once and writes dat/apc.dat in the battle folder.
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
    EXPECT_FALSE(Spend(b.g, 1, SpendKind::Time));
    EndGame(b.g);
    EXPECT_EQ(b.view.quits, 1);
}

// The message names the first team found with every fighter dead. For team 1 it is Victory, for
// team 0 Defeat, and for any other team that team's extermination.
TEST(EndGame, ResultByTheFirstTeamWipedOut) {
    struct Case {
        int deadBlock;
        const char* message;
    };
    const Case cases[] = {
        {1, "Victory. The end."}, {0, "Defeat. The end."}, {2, "Team #2 exterminated. The end."}};
    for (const Case& c : cases) {
        Battle b;
        b.fighter(0, "Ann", 0, 0);
        b.fighter(20, "z0", 5, 5);
        b.fighter(21, "z1", 6, 5);
        b.fighter(22, "z2", 7, 5);
        b.fighter(40, "c0", 9, 9);
        // Marks dead every unit of the block, from its first index through its first index plus
        // BlockLast. For block 1 that is units 20 to 22.
        for (int u = c.deadBlock * 20; u <= c.deadBlock * 20 + b.g.BlockLast[c.deadBlock]; ++u)
            b.g.Units[u].Status = StatusDead;
        b.select(0);

        EndGame(b.g);

        EXPECT_EQ(b.view.messages, (std::vector<std::string>{c.message}));
        if (c.deadBlock == 1) {
            const std::vector<std::string> tail = {
                "Ann (#0) from team #0 alive.",         "z0 (#20) from team #1 dead.",
                "z1 (#21) from team #1 dead.",          "z2 (#22) from team #1 dead.",
                "All 3 fighters of team #1 eliminated", "Victory. The end."};
            ASSERT_GE(b.view.log.size(), tail.size());
            // Only the tail of the log is compared; it holds the roll call, the elimination count
            // and the result.
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(),
                                   b.view.log.end() - static_cast<long>(tail.size())));
        }
    }
}

TEST(FindStartCell, CornerTakesTheFirstCellToStepOnColumnByColumn) {
    Battle b;
    b.fighter(0, "Ann", 0, 0);
    b.block(0, 1, 1);  // blocks walking
    b.block(0, 2, 2);  // blocks only sight: fine to stand on
    // Corner scans column 0 downward. Ann holds (0,0) and (0,1) blocks walking, so (0,2) is the
    // first cell that will do, because a cell that blocks only sight can still be stood on.
    EXPECT_EQ(FindStartCell(b.g, StartCellMode::Corner), (PosRec{0, 2}));
    // A mode the function does not know gives the no-cell value (-1,-1).
    EXPECT_EQ(FindStartCell(b.g, static_cast<StartCellMode>(99)), (PosRec{-1, -1}));  // no mode
}

// A column from 0 to 75 is drawn, then a row from 0 to 45, until the cell
// is one to step on.
TEST(FindStartCell, RandomDrawsAColumnThenARowUntilACellWillDo) {
    struct Case {
        const char* name;
        int x, y;  // the first cell drawn
        bool firstTaken;
    };
    const Case cases[] = {
        {"the far corner", 75, 45, false},
        {"the near corner", 0, 0, false},
        {"a taken cell draws again", 75, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b;
        // Putting Ann on the first drawn cell makes that cell taken, so FindStartCell has to draw
        // a second column and row.
        if (c.firstTaken) b.fighter(0, "Ann", c.x, c.y);
        SeedWhere(b.g, [&](Draws& d) { return d.range(75, 0) == c.x && d.range(45, 0) == c.y; });
        // Replays, from the same seeded generator, the draws FindStartCell will make, so the
        // expected cells follow the seed.
        Draws d(b.g.rng);
        PosRec expected{static_cast<int16_t>(d.range(75, 0)), static_cast<int16_t>(d.range(45, 0))};
        if (c.firstTaken)
            expected = {static_cast<int16_t>(d.range(75, 0)), static_cast<int16_t>(d.range(45, 0))};

        EXPECT_EQ(FindStartCell(b.g, StartCellMode::Random), expected);
        EXPECT_TRUE(DrewAsForetold(b.g, d));
    }
}

// Each start point serves once: the one drawn is taken out and the later
// ones move down a place; when none is left the cell is drawn at random.
TEST(FindStartCell, StartPointsServeOnceThenTheFieldAtRandom) {
    Battle b;
    const std::vector<PosRec> points = {{40, 10}, {41, 11}, {42, 12}, {43, 13}};
    for (int i = 0; i < 4; ++i) b.g.StartPos[20 + i] = points[static_cast<size_t>(i)];
    b.g.BlockLast[BlockStartPoints] = 3;
    // The seed makes the first pick index 1. In the first round (last 3) that picks (41,11),
    // leaves {40,10},{42,12},{43,13} moved down a place, and drops BlockLast to 2.
    SeedWhere(b.g, [](Draws& d) { return d.range(3, 0) == 1; });
    Draws d(b.g.rng);

    std::vector<PosRec> left = points;
    for (int last = 3; last >= 0; --last) {
        const int k = d.range(last, 0);
        const PosRec expected = left[static_cast<size_t>(k)];
        left.erase(left.begin() + k);
        EXPECT_EQ(FindStartCell(b.g, StartCellMode::StartPoint), expected) << last;
        EXPECT_EQ(b.g.BlockLast[BlockStartPoints], last - 1);
        for (size_t i = 0; i < left.size(); ++i)
            EXPECT_EQ(b.g.StartPos[20 + static_cast<int>(i)], left[i]) << last;
    }
    // With BlockLast at -1 no start point is left, so the cell comes from a column draw and then a
    // row draw, as in Random mode.
    const PosRec atRandom{static_cast<int16_t>(d.range(75, 0)),
                          static_cast<int16_t>(d.range(45, 0))};
    EXPECT_EQ(FindStartCell(b.g, StartCellMode::StartPoint), atRandom);
    EXPECT_TRUE(DrewAsForetold(b.g, d));
}

TEST(PlaceUnit, DeploysOnTheFirstFreeCornerCell) {
    Battle b;
    b.fighter(0, "Ann", 0, 0);
    UnitRec& bob = b.g.Units[1];
    bob.Name = "Bob";
    // Widens block 0 to two fighters so that Bob counts as a team-0 fighter being deployed.
    b.g.BlockLast[0] = 1;
    b.select(1);
    // Ann holds (0,0), so the corner search puts Bob on (0,1). PlaceUnit activates him, gives him
    // the bare hand, marks the cell as his and reports exactly one Placed change.
    PlaceUnit(b.g, 1);
    EXPECT_EQ(bob.Status, StatusActive);
    EXPECT_EQ(bob.CellY, 1);
    EXPECT_EQ(bob.PixelY, 20);
    EXPECT_EQ(bob.EnemySide, 1);
    EXPECT_EQ(bob.Hand.Code, "hand");
    EXPECT_EQ(b.g.Cells(0, 1).Occupant, 1);
    EXPECT_EQ(b.view.changed, (std::vector<RecordingView::Changed>{{1, FigureChange::Placed}}));
}

// Each of the three is this record and nothing more: every field the
// preset does not name is that of a fresh fighter.
TEST(TeamZombies, ThreeArmedZombiesAndTheLeadersHealth) {
    Battle b;
    b.g.Supplies[9].Code = "7ak";
    b.g.Supplies[9].Sizes[0] = 31;
    // The leader is hurt here so the test can show that TeamZombies restores his health to his
    // vitality of 70.
    b.g.Units[0].Vitality = 70;
    b.g.Units[0].Health = 20;
    UnitRec zombie;
    zombie.Name = "zombie";
    zombie.Health = 41;
    zombie.Facing = 2;
    zombie.Stance = StanceWalk;
    zombie.Side = 1;
    zombie.Vitality = zombie.Strength = zombie.Agility = zombie.Perception = 50;
    zombie.Intelligence = zombie.Mood = zombie.Marksmanship = zombie.Stealth = 50;
    ItemRec& gun = zombie.Inventory[SlotHand];
    gun.Code = "ak";
    gun.IsLong = 1;
    gun.Supply = "7ak";
    gun.Capacity = 31;
    gun.Rounds = 29;

    TeamZombies(b.g);

    // BlockLast 2 means three zombies at 20, 21 and 22. Unit 23 must stay a fresh record.
    EXPECT_EQ(b.g.BlockLast[BlockComputer], 2);
    // Compares whole records, so any field set beyond the zombie record above fails.
    for (int u = 20; u <= 22; ++u) EXPECT_TRUE(b.g.Units[u] == zombie) << u;
    EXPECT_TRUE(b.g.Units[23] == UnitRec{});
    EXPECT_EQ(b.g.Units[0].Health, 70);
}

TEST(AwardsPreset, TheFirstTwoFightersHoldTheirEightCounts) {
    Battle b;
    // A preset count on the third fighter, which AwardsPreset must leave alone.
    b.g.Units[2].AwardCount[3] = 4;
    AwardsPreset(b.g);
    CheckedArray<int16_t, 26> first{}, second{}, third{};
    first[0] = 1;   // MOH
    first[5] = 1;   // LOM
    first[11] = 1;  // AAM
    first[16] = 2;  // GCM
    first[21] = 1;  // SOSR
    second[0] = 1;  // MOH
    second[5] = 1;  // LOM
    second[8] = 2;  // PH
    third[3] = 4;   // untouched
    // The first two fighters' counts are replaced as a whole: every index not set above is 0.
    EXPECT_EQ(b.g.Units[0].AwardCount.items, first.items);
    EXPECT_EQ(b.g.Units[1].AwardCount.items, second.items);
    EXPECT_EQ(b.g.Units[2].AwardCount.items, third.items);
}

TEST(WeaponMarkers, OnePerCellPackedInOrder) {
    Battle b;
    WeaponAdd(b.g, 3, 4);
    // A second weapon on the same cell adds no second marker, so two adds give BlockLast 1:
    // markers at 120 and 121.
    WeaponAdd(b.g, 3, 4);
    WeaponAdd(b.g, 7, 8);
    EXPECT_EQ(b.view.log, (std::vector<std::string>{"weapon dropped", "weapon dropped"}));
    EXPECT_EQ(b.g.BlockLast[BlockMarkers], 1);
    EXPECT_EQ(ObjectsAt(b.g, 3, 4, 120), 1);

    // Removing the first marker moves the (7,8) marker down to 120 and empties 121, which keeps
    // the block packed.
    WeaponRemove(b.g, 3, 4);
    EXPECT_EQ(b.g.Units[120].CellX, 7);
    EXPECT_EQ(b.g.Units[121].Name, "");
    // Removing from an empty cell logs nothing and only repaints, so the log grows by two, not
    // three, over the removals.
    WeaponRemove(b.g, 3, 4);  // nothing left there: only a repaint
    WeaponRemove(b.g, 7, 8);
    EXPECT_EQ(b.g.BlockLast[BlockMarkers], -1);
    EXPECT_EQ(b.view.log.size(), 4u);
    EXPECT_EQ(b.view.paintedCells.size(), 5u);
}

}  // namespace
}  // namespace bv::test
