#include <gtest/gtest.h>

#include "rules/path.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

std::vector<std::pair<int, int>> Steps(const Route& r) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < r.count; ++i) out.emplace_back(r.steps[i].dx, r.steps[i].dy);
    return out;
}

TEST(FindRoute, ShortestRoutesPreferStraightStepsInTheirOrder) {
    struct Case {
        int tx, ty, maxSteps;
        std::vector<std::pair<int, int>> steps;
        std::pair<int, int> blocked = {-1, -1};
    };
    const Case cases[] = {
        {11, 10, 100, {{1, 0}}},          // next door
        {12, 11, 100, {{1, 0}, {1, 1}}},  // east before south-east
        {10, 12, 100, {{0, 1}, {0, 1}}},
        {8, 10, 100, {{-1, 0}, {-1, 0}}},
        {15, 13, 100, {{1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}}},  // 5 east, 3 south: 5 steps
        {20, 10, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}},            // cut at 4
        // The straight way blocked, two diagonals tie: north-west, north-east,
        // south-east, south-west is their order.
        {10, 8, 100, {{-1, -1}, {1, -1}}, {10, 9}},
        {12, 10, 100, {{1, -1}, {1, 1}}, {11, 10}},
        {10, 12, 100, {{1, 1}, {-1, 1}}, {10, 11}},
        {8, 10, 100, {{-1, -1}, {-1, 1}}, {9, 10}},
    };
    for (const Case& c : cases) {
        Battle b;
        b.fighter(0, "Ann", 10, 10);
        b.select(0);
        if (c.blocked.first >= 0) b.block(c.blocked.first, c.blocked.second, 1);
        EXPECT_EQ(Steps(FindRoute(b.g, c.tx, c.ty, c.maxSteps)), c.steps) << c.tx << ", " << c.ty;
    }
}

TEST(FindRoute, GoesRoundWallsAndDiagonallyBetweenCorners) {
    Battle b;
    b.fighter(0, "Ann", 10, 10);
    b.select(0);
    // Two blocked cells touching only at their corners leave a diagonal way.
    b.block(11, 10, 1);
    b.block(10, 9, 1);
    EXPECT_EQ(Steps(FindRoute(b.g, 11, 9, 100)), (std::vector<std::pair<int, int>>{{1, -1}}));
}

TEST(FindRoute, AnEnclosedWalkerSearchesEveryLevelAndStays) {
    Battle b;
    b.fighter(0, "Ann", 10, 10);
    b.select(0);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) b.block(10 + dx, 10 + dy);
    EXPECT_EQ(FindRoute(b.g, 30, 30, 100).count, 0);
    EXPECT_EQ(b.view.yields, 250);

    b.g.KeepWalking = true;
    EXPECT_TRUE(WalkTo(b.g, 30, 30, 100));
    EXPECT_EQ(b.g.Units[0].CellX, 10);
    EXPECT_EQ(b.g.Units[0].Time, 100);
}

TEST(WalkTo, WalksUntilTheNextStepIsTooDear) {
    // A step costs 8 time prone, 6 crouching, 4 walking, 2 running, and
    // energy 6, 5, 1 or 3. The walk stops once the time left is short of
    // the next step: no step is refused on the way, with its bump sound and
    // its energy paid.
    struct Case {
        int stance, time, steps, timeLeft, energyLeft;
    };
    const Case cases[] = {
        {StanceWalk, 13, 3, 1, 97},   {StanceRun, 13, 6, 1, 82},   {StanceWalk, 100, 10, 60, 90},
        {StanceCrouch, 17, 2, 5, 90}, {StanceProne, 23, 2, 7, 88}, {StanceProne, 16, 2, 0, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stance " << c.stance << ", time " << c.time);
        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 10, 10);  // facing east already: no turns
        b.select(20);
        f.Stance = static_cast<uint8_t>(c.stance);
        f.Time = static_cast<int16_t>(c.time);
        b.g.KeepWalking = true;
        WalkTo(b.g, 20, 10, 100);
        EXPECT_EQ(f.CellX, 10 + c.steps);
        EXPECT_EQ(f.Time, c.timeLeft);
        EXPECT_EQ(f.Energy, c.energyLeft);
        // Unseen, the zombie steps without a sound: any sound is a bump.
        EXPECT_EQ(b.view.sounds, std::vector<std::string>{});
    }
}

TEST(WalkTo, StopsNextToAnOccupiedTarget) {
    Battle b;
    UnitRec& f = b.fighter(20, "zombie", 10, 10);
    b.fighter(0, "Ann", 10, 14);
    b.select(20);
    b.g.KeepWalking = true;
    WalkTo(b.g, 10, 14, 100);
    EXPECT_EQ(f.CellX, 10);
    EXPECT_EQ(f.CellY, 13);
    EXPECT_EQ(f.Facing, 3);
    EXPECT_EQ(f.Time, 100 - 2 - 4 * 3);  // two turns to the south, three steps
}

}  // namespace
}  // namespace bv::test
