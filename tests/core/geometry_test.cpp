/*
 * Tests the field geometry helpers: field bounds, pixel-to-cell rounding, teams of twenty,
 * whole-cell distance, passability by pass code, the step check, the vehicle ahead and the
 * per-block object count.
 */
#include <gtest/gtest.h>

#include "rules/geometry.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// 76 columns by 46 rows; each bad case breaks one bound at a time.
TEST(InMap, TheFieldIsColumns0To75AndRows0To45) {
    struct Case {
        int16_t x, y;
        bool in;
    };
    const Case cases[] = {{0, 0, true},   {75, 45, true}, {76, 0, false},  {0, 46, false},
                          {-1, 0, false}, {0, -1, false}, {75, 46, false}, {76, 45, false}};
    for (const Case& c : cases) EXPECT_EQ(InMap(c.x, c.y), c.in) << c.x << "," << c.y;
}

// Rounding down, whole pixels or not: the field's first and last pixels,
// a cell's edges, points between pixels, and points left of the field.
TEST(CellOf, TheCellUnderAPixelRoundsDown) {
    // Rounding goes down, not toward zero: -0.5 gives -1 and -21 gives -2, where cutting toward
    // zero would give 0 and -1.
    const std::pair<double, int16_t> cases[] = {
        {0, 0},      {19, 0},  {20, 1},   {1519, 75}, {19.99f, 0},   {39.5f, 1},
        {-0.5f, -1}, {-1, -1}, {-20, -1}, {-21, -2},  {420.25f, 21},
    };
    for (const auto& [pixel, cell] : cases) EXPECT_EQ(CellOf(pixel), cell) << pixel;
}

TEST(TeamOf, BlocksOfTwenty) {
    // Team is unit / 20, so 222 gives 11.
    const std::pair<int16_t, int16_t> cases[] = {{0, 0},  {19, 0},  {20, 1},  {39, 1},  {40, 2},
                                                 {99, 4}, {100, 5}, {120, 6}, {222, 11}};
    for (const auto& [unit, team] : cases) EXPECT_EQ(TeamOf(unit), team) << unit;
}

// Whole cells, rounding down: neighbours are 1 apart, the field's corners 87.
TEST(UnitDistance, TheEuclideanDistanceCutDownToWholeCells) {
    struct Case {
        int ax, ay, bx, by;
        int16_t distance;
    };
    // sqrt(3² + 3²) is about 4.24, giving 4. sqrt(3² + 4²) is exactly 5. The corners give
    // sqrt(7650), about 87.46, giving 87.
    const Case cases[] = {
        {5, 5, 5, 5, 0}, {5, 5, 6, 5, 1}, {5, 5, 6, 6, 1},    {5, 5, 7, 7, 2},
        {5, 5, 8, 8, 4}, {5, 5, 8, 9, 5}, {0, 0, 75, 45, 87},
    };
    for (const Case& c : cases) {
        Battle b;
        b.fighter(0, "Ann", c.ax, c.ay);
        // The second unit is placed straight in Units[1]; checking both orders shows the distance
        // is the same either way.
        b.g.Units[1].CellX = static_cast<uint8_t>(c.bx);
        b.g.Units[1].CellY = static_cast<uint8_t>(c.by);
        EXPECT_EQ(UnitDistance(b.g, 0, 1), c.distance) << c.bx << "," << c.by;
        EXPECT_EQ(UnitDistance(b.g, 1, 0), c.distance) << c.bx << "," << c.by;
    }
    Battle b;
    b.fighter(0, "Ann", 30, 30);
    EXPECT_EQ(UnitDistance(b.g, 0, 0), 0);
}

TEST(CellPassable, WalkingAndSightByPassCode) {
    struct Case {
        int16_t passCode;
        bool step, view;
    };
    // Pass code 1 blocks walking, 2 blocks sight, and 3 blocks both.
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        Battle b;
        b.block(4, 4, c.passCode);
        EXPECT_EQ(CellPassable(b.g, PassMode::Step, 4, 4), c.step) << c.passCode;
        EXPECT_EQ(CellPassable(b.g, PassMode::View, 4, 4), c.view) << c.passCode;
        EXPECT_FALSE(CellPassable(b.g, static_cast<PassMode>(99), 4, 4)) << c.passCode;  // no mode
    }
    Battle b;
    // Off the field, both modes give false.
    EXPECT_FALSE(CellPassable(b.g, PassMode::Step, 76, 0));
    EXPECT_FALSE(CellPassable(b.g, PassMode::View, 0, -1));
}

TEST(CanStepTo, OnTheFieldFreeOfFightersAndOpenToWalking) {
    Battle b;
    b.fighter(0, "Ann", 2, 2);  // entry 0 holds its cell too
    b.block(3, 3, 2);
    b.block(4, 4, 1);
    EXPECT_TRUE(CanStepTo(b.g, 5, 5));
    EXPECT_FALSE(CanStepTo(b.g, 2, 2));
    EXPECT_TRUE(CanStepTo(b.g, 3, 3));  // blocks sight only
    EXPECT_FALSE(CanStepTo(b.g, 4, 4));
    EXPECT_FALSE(CanStepTo(b.g, 76, 5));
    EXPECT_FALSE(CanStepTo(b.g, 5, -1));
}

// The vehicle is kind 10, tile columns 18 to 25, on the cell ahead.
TEST(FacingAPC, TheCellAheadShowsTheVehicle) {
    struct Case {
        const char* name;
        int x, y;
        uint8_t facing;
        int aheadX, aheadY;
        int16_t kind, tile;
        bool facesIt;
    };
    const Case cases[] = {
        {"tile 17", 10, 10, 0, 11, 10, 10, 17, false},
        {"tile 18", 10, 10, 0, 11, 10, 10, 18, true},
        {"tile 25", 10, 10, 2, 10, 9, 10, 25, true},
        {"tile 26", 10, 10, 2, 10, 9, 10, 26, false},
        {"another kind", 10, 10, 7, 9, 9, 9, 20, false},
        {"south-west", 10, 10, 6, 9, 11, 10, 20, true},
        {"facing off the field", 75, 10, 0, 76, 10, 10, 20, false},  // the spare column
        {"no such facing: its own cell", 10, 10, 8, 10, 10, 10, 20, true},
    };
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(0, "Ann", c.x, c.y);
        f.Facing = c.facing;
        // The case writes the kind and tile on the cell expected ahead, so a wrong offset reads a
        // plain cell.
        b.g.Cells(c.aheadX, c.aheadY).Kind = c.kind;
        b.g.Cells(c.aheadX, c.aheadY).Tile = c.tile;
        EXPECT_EQ(FacingAPC(b.g, 0), c.facesIt) << c.name;
    }
}

TEST(ObjectsAt, CountsTheBlocksEntriesOnTheCell) {
    Battle b;
    // Entries 120 to 145 all stand on (3, 4), one more than the block will cover.
    for (int i = 120; i <= 145; ++i) {
        b.g.Units[i].CellX = 3;
        b.g.Units[i].CellY = 4;
    }
    EXPECT_EQ(ObjectsAt(b.g, 3, 4, 120), 0);  // an empty block
    b.g.BlockLast[BlockMarkers] = 24;         // entries 120..144; 145 is beyond the last
    // BlockLast 24 covers entries 120 to 144, which makes 25.
    EXPECT_EQ(ObjectsAt(b.g, 3, 4, 120), 25);
    EXPECT_EQ(ObjectsAt(b.g, 4, 3, 120), 0);
    b.g.BlockLast[BlockCharges] = 1;
    b.g.Units[100].CellX = 3;
    b.g.Units[100].CellY = 4;
    // Block last 1 covers entries 100 and 101, and only entry 100 stands on the cell.
    EXPECT_EQ(ObjectsAt(b.g, 3, 4, 100), 1);
}

}  // namespace
}  // namespace bv::test
