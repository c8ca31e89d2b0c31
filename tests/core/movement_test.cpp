#include <gtest/gtest.h>

#include "rules/charges.h"
#include "rules/geometry.h"
#include "rules/movement.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

enum { E = 0, W, N, S, NE, SE, SW, NW };

TEST(UnitTurnTo, StraightUpToASlopeOfTwoToOneDiagonalBeyond) {
    struct Case {
        float dx, dy;
        int facing;  // -1: no turn at all
    };
    const Case cases[] = {{10, 0, -1},
                          {11, 0, E},
                          {30, 15, E},
                          {30, 16, SE},
                          {-15, -30, N},
                          {-16, -30, NW},
                          {0, -10, -1},
                          {-40, 0, W},
                          // Offsets are rounded first, halves to even.
                          {10.5f, 0, -1},
                          {-10.5f, 0, -1},
                          {10.5f, 20, S},
                          {30, 15.5f, SE}};
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 10, 10);
        b.select(20);
        f.Facing = SW;
        UnitTurnTo(b.g, 210 + c.dx, 210 + c.dy);
        EXPECT_EQ(f.Facing, c.facing < 0 ? SW : c.facing) << c.dx << ", " << c.dy;
        if (c.facing < 0) {
            EXPECT_EQ(f.Time, 100);
        }
    }
}

TEST(UnitStep, TurnsTheShorterWayOnePaidStepAtATime) {
    struct Case {
        int from, to;
        std::vector<int> way;
    };
    const Case cases[] = {{E, W, {SE, S, SW, W}},  // a half turn goes clockwise
                          {N, S, {NE, E, SE, S}},
                          {NE, W, {N, NW, W}},
                          {SW, E, {S, SE, E}},
                          {NW, SE, {N, NE, E, SE}}};
    for (const Case& c : cases) {
        std::vector<int> way;
        int from = c.from;
        while (from != c.to) {
            from = NextFacing(from, c.to);
            way.push_back(from);
        }
        EXPECT_EQ(way, c.way) << c.from << " to " << c.to;

        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 10, 10);
        b.select(20);
        f.Facing = static_cast<uint8_t>(c.from);
        EXPECT_TRUE(UnitStep(b.g, 1, c.to));
        EXPECT_EQ(f.Facing, c.to);
        EXPECT_EQ(f.Time, 100 - static_cast<int>(c.way.size()));
        EXPECT_EQ(f.CellX, 10);  // a turn is no step
        // Each 45 degrees shows.
        EXPECT_EQ(b.view.changed,
                  std::vector<RecordingView::Changed>(c.way.size(), {20, FigureChange::Turned}));
        EXPECT_TRUE(b.view.stepped.empty());
    }
}

TEST(UnitStep, ATurnShortOfTimeStopsWhereItIs) {
    Battle b;
    UnitRec& f = b.fighter(20, "zombie", 10, 10);
    b.fighter(0, "Ann", 12, 10);
    b.select(20);
    f.Facing = E;
    f.Time = 2;
    EXPECT_TRUE(UnitStep(b.g, 0, W));
    EXPECT_EQ(f.Facing, S);
    EXPECT_EQ(f.Time, 0);
    EXPECT_EQ(b.view.sounds.back(), "bump/wound2");
    EXPECT_EQ(f.Sighted[0], 0);  // no look without reaching the facing
}

TEST(UnitStep, AStepCostsTheStancesTimeAndEnergy) {
    struct Case {
        int stance, time, energy, load;
    };
    const Case cases[] = {{StanceProne, 8, 6, 0},
                          {StanceCrouch, 6, 5, 0},
                          {StanceWalk, 4, 1, 0},
                          {StanceRun, 2, 3, 0},
                          {StanceRun, 2, 6, 51}};
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 10, 10);
        b.select(20);
        f.Stance = static_cast<uint8_t>(c.stance);
        f.Load = static_cast<int16_t>(c.load);
        f.Facing = SE;
        EXPECT_TRUE(UnitStep(b.g, 1, SE));
        EXPECT_EQ(f.Time, 100 - c.time) << c.stance;
        EXPECT_EQ(f.Energy, 100 - c.energy) << c.stance;
        EXPECT_EQ(f.CellX, 11);
        EXPECT_EQ(f.CellY, 11);
        EXPECT_EQ(b.g.Cells(10, 10).Occupant, -1);
        EXPECT_EQ(b.g.Cells(11, 11).Occupant, 20);
    }
}

// A step settles the fighter on the cell ahead by the rule: that cell is
// its cell, its figure rests on the cell's corner (20 pixels on, where the
// twenty one-pixel frames of a drawn step, or a hidden enemy's whole-cell
// move, end) and the cell holds it. The window is told the cell left and
// whether the player's side saw the fighter there.
TEST(UnitStep, AStepSettlesTheFighterOnTheCellAhead) {
    struct Case {
        const char* who;
        int unit;
        int x, y;
        bool sighted;  // an enemy some player fighter holds in its sightings
        bool seen;
    };
    const Case cases[] = {
        {"a player fighter", 1, 10, 5, false, true},
        {"a sighted enemy", 20, 30, 20, true, true},
        {"a hidden enemy", 20, 30, 20, false, false},
        {"a player fighter at the top-left corner", 1, 1, 1, false, true},
        {"a hidden enemy at the bottom-right corner", 20, 74, 44, false, false},
    };
    for (const Case& c : cases) {
        for (int dir = 0; dir < 8; ++dir) {
            SCOPED_TRACE(std::string(c.who) + " stepping " + std::to_string(dir));
            const Step s = DirStep(dir);
            const int toX = c.x + s.dx, toY = c.y + s.dy;
            if (toX < 0 || toY < 0 || toX >= MapWidth || toY >= MapHeight) continue;
            Battle b;
            b.fighter(0, "Ann", 60, 40).Sighted[0] = c.sighted ? 1 : 0;
            UnitRec& f = b.fighter(c.unit, "walker", c.x, c.y);
            b.select(c.unit);
            f.Facing = static_cast<uint8_t>(dir);
            const int pixelX = f.PixelX, pixelY = f.PixelY;

            EXPECT_TRUE(UnitStep(b.g, 1, dir));

            EXPECT_EQ(f.CellX, toX);
            EXPECT_EQ(f.CellY, toY);
            EXPECT_EQ(f.PixelX, pixelX + s.dx * CellSize);
            EXPECT_EQ(f.PixelY, pixelY + s.dy * CellSize);
            EXPECT_EQ(f.PixelX, toX * CellSize);
            EXPECT_EQ(f.PixelY, toY * CellSize);
            EXPECT_EQ(b.g.Cells(c.x, c.y).Occupant, -1);
            EXPECT_EQ(b.g.Cells(toX, toY).Occupant, c.unit);
            EXPECT_EQ(b.view.stepped,
                      (std::vector<RecordingView::Stepped>{{c.unit, c.x, c.y, c.seen}}));
            EXPECT_TRUE(b.view.changed.empty());
        }
    }
}

TEST(UnitStep, RefusedSteps) {
    Battle b;
    UnitRec& f = b.fighter(20, "zombie", 10, 10);
    b.fighter(21, "other", 11, 10);
    b.select(20);
    f.Facing = E;
    // An occupied cell: nothing paid, nothing heard.
    EXPECT_FALSE(UnitStep(b.g, 1, E));
    EXPECT_EQ(f.Time, 100);
    EXPECT_TRUE(b.view.sounds.empty());
    EXPECT_TRUE(b.view.stepped.empty());
    // Facing it with move 0 is no act at all.
    EXPECT_FALSE(UnitStep(b.g, 0, E));
    // Too little energy: refused with the sound, no time paid.
    f.Facing = W;
    f.Energy = 0;
    EXPECT_FALSE(UnitStep(b.g, 1, W));
    EXPECT_EQ(f.Time, 100);
    EXPECT_EQ(b.view.sounds.back(), "bump/wound2");
    // Enough energy but too little time: the energy is gone all the same.
    f.Energy = 5;
    f.Time = 3;
    EXPECT_FALSE(UnitStep(b.g, 1, W));
    EXPECT_EQ(f.Energy, 4);
    EXPECT_EQ(f.CellX, 10);
    // Off the field.
    Battle edge;
    UnitRec& e = edge.fighter(20, "zombie", 0, 0);
    edge.select(20);
    e.Facing = W;
    EXPECT_FALSE(UnitStep(edge.g, 1, W));
}

TEST(UnitStep, TheStepIsMadeForThePayerWhenThePaymentHandsOver) {
    Battle b;
    UnitRec& walker = b.fighter(0, "Ann", 10, 10);
    b.fighter(1, "Bob", 20, 20);
    b.select(0);
    walker.Facing = E;
    walker.Time = 5;

    EXPECT_TRUE(UnitStep(b.g, 1, E));

    EXPECT_EQ(walker.Time, 1);
    EXPECT_EQ(walker.CellX, 11);
    EXPECT_EQ(b.g.Cells(11, 10).Occupant, 0);
    EXPECT_EQ(b.g.CurUnit, 1);
}

// The last payment of a player's turn runs the computer's whole turn
// before the step is drawn; whatever that turn did to the cell ahead or to
// the walker holds.
TEST(UnitStep, NoStepOntoACellTakenWhileTheComputerHadTheTurn) {
    Battle b;
    UnitRec& walker = b.fighter(0, "Ann", 10, 10);
    UnitRec& zombie = b.fighter(20, "zombie", 13, 10);
    zombie.Facing = W;
    zombie.Agility = 20;  // time to reload, run and close in two cells
    b.select(0);
    walker.Facing = E;
    walker.Time = 5;

    UnitStep(b.g, 1, E);

    EXPECT_EQ(zombie.CellX, 11);
    EXPECT_EQ(walker.CellX, 10);
    EXPECT_EQ(b.g.Cells(10, 10).Occupant, 0);
    EXPECT_EQ(b.g.Cells(11, 10).Occupant, 20);
}

TEST(UnitStep, NoStepForAWalkerKilledWhileTheComputerHadTheTurn) {
    Battle b;
    WeaponRec c4;
    c4.Code = "c4";
    c4.Power = 200;
    c4.Accuracy = 150;
    b.g.Weapons.push_back(c4);
    UnitRec& walker = b.fighter(0, "Ann", 10, 10);
    b.fighter(1, "Bob", 30, 30).Time = 0;
    b.fighter(20, "zombie", 60, 40);
    b.select(0);
    walker.Facing = E;
    walker.Time = 5;
    walker.Health = 0;  // the blast at the computer's turn finishes her
    ChargeAdd(b.g, 9, 10);
    b.g.Units[ChargeBase].Time = 10;

    UnitStep(b.g, 1, E);

    ASSERT_EQ(walker.Status, StatusDead);
    EXPECT_EQ(walker.CellX, 10);
    EXPECT_EQ(b.g.Cells(11, 10).Occupant, -1);
    EXPECT_EQ(b.g.CurUnit, 1);
}

TEST(SetStance, PaysFourTimePerLevel) {
    struct Case {
        int from, to, time;
        bool changed;
    };
    const Case cases[] = {{StanceProne, StanceRun, 11, false},
                          {StanceProne, StanceRun, 12, true},
                          {StanceWalk, StanceCrouch, 4, true},
                          {StanceWalk, StanceWalk, 4, true}};
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 10, 10);
        b.select(20);
        f.Stance = static_cast<uint8_t>(c.from);
        f.Time = static_cast<int16_t>(c.time);
        SetStance(b.g, c.to);
        const int cost = 4 * std::abs(c.to - c.from);
        EXPECT_EQ(f.Stance, c.changed ? c.to : c.from);
        EXPECT_EQ(f.Time, c.changed ? c.time - cost : c.time);
        EXPECT_EQ(b.view.stancesShown, c.changed ? std::vector<int>{c.to} : std::vector<int>{});
        const std::vector<RecordingView::Changed> shown{{20, FigureChange::Stance}};
        EXPECT_EQ(b.view.changed, c.changed ? shown : std::vector<RecordingView::Changed>{});
    }
}

}  // namespace
}  // namespace bv::test
