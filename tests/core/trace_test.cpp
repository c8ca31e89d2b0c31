/*
 * Tests of BulletTrace, which moves a bullet pixel by pixel from a start point to one pixel past
 * the aim. On the way it hands cells to the cell routine and stops at the horizon, at the field's
 * edge or once its power is spent. The cases work out to twenty pixels a cell: pixel 220 lies in
 * column 11 and 310 in column 15. Each case checks the cells handed over, the log line for the
 * stop, the trail drawn for the single flight, and the cell where the bullet ended.
 */
#include <gtest/gtest.h>

#include "combat_view.h"
#include "rules/trace.h"

namespace bv::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// One trace: the firing fighter's cell, the start and aim pixels, the bullet's horizon and power,
// and the expected outcome.
struct TraceCase {
    const char* name;
    int unitX, unitY;
    int16_t x1, y1, x2, y2;
    int16_t horizon;
    int16_t power;
    Cells resolved;  // in order, the last one being where the trace ended
    const char* logLine;
    // The east case runs from 220 to 311, one past the aim, which is 92 points. A horizon of 40
    // cuts it to 40 points, ending at 259 in column 12. The off-field case runs from 20 down to
    // -21, which is 42 points, and ends in column -2.
    size_t trailPoints;
    int16_t endX, endY;
};

// Every cell is a target board, so each cell handed to the cell routine
// shows up in the order the trace handed it over.
TEST(BulletTrace, HandsOverTheCellsItCrossesLongEnoughAndStops) {
    // clang-format off
    const TraceCase cases[] = {
        {"east", 10, 10, 220, 210, 310, 210, 1000, 50, {{11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}}, "", 92, 15, 10},
        {"west", 10, 10, 200, 210, 110, 210, 1000, 50, {{9, 10}, {8, 10}, {7, 10}, {6, 10}, {5, 10}}, "", 92, 5, 10},
        {"last pixel of a cell", 10, 10, 220, 210, 239, 210, 1000, 50, {{12, 10}}, "", 21, 12, 10},
        {"horizon", 10, 10, 220, 210, 310, 210, 40, 50, {{11, 10}, {12, 10}}, "weapon horizon reached", 40, 12, 10},
        {"diagonal", 10, 10, 220, 210, 310, 300, 1000, 50, {{11, 10}, {15, 15}}, "", 92, 15, 15},
        {"off the field", 1, 0, 20, 10, -200, 10, 1000, 50, {{0, 0}}, "bullet out", 42, -2, 0},
        {"no flight", 10, 10, 220, 210, 220, 210, 1000, 50, {{11, 10}}, "", 2, 11, 10},
        {"zero horizon", 10, 10, 220, 210, 310, 210, 0, 50, {{11, 10}}, "weapon horizon reached", 0, 11, 10},
        {"spent from the start", 10, 10, 220, 210, 310, 210, 1000, 0, {{11, 10}}, "bullet exhausted", 0, 11, 10},
    };
    // clang-format on
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CombatBattle b;
        for (int x = 0; x < MapWidth; ++x)
            for (int y = 0; y < MapHeight; ++y) b.board(x, y);
        b.fighter(0, "Ann", c.unitX, c.unitY);
        b.select(0);
        b.g.Bullet.Power = c.power;
        b.g.Bullet.Accuracy = 50;
        // Accuracy stays at 50 in every case; only the power and the horizon vary.
        b.g.Bullet.Horizon = c.horizon;

        BulletTrace(b.g, c.x1, c.y1, c.x2, c.y2);

        EXPECT_EQ(b.cv.targets, c.resolved);
        if (*c.logLine)
            EXPECT_TRUE(b.cv.logged(c.logLine));
        else
            EXPECT_TRUE(b.cv.log.empty());
        // One flight, told every pass and its end.
        ASSERT_EQ(b.cv.flights.size(), 1u);
        // A trace with no flight draws 2 points, the start and the pixel past it. A zero horizon
        // or zero power draws none, and the bullet ends in the start column 11.
        EXPECT_EQ(b.cv.flights.front().size(), c.trailPoints);
        EXPECT_EQ(b.cv.flightsEnded, 1);
        EXPECT_EQ(b.g.Bullet.EndX, c.endX);
        EXPECT_EQ(b.g.Bullet.EndY, c.endY);
    }
}

// The passed pixels begin exactly at the muzzle and end at x 311, one beyond the aim of 310.
TEST(BulletTrace, TheFlightRunsFromTheMuzzleToOnePixelPastTheAim) {
    CombatBattle b;
    b.fighter(0, "Ann", 10, 10);
    b.select(0);
    b.g.Bullet = {0, 0, 0, 0, 50, 50, 1000};
    BulletTrace(b.g, 220, 210, 310, 210);
    ASSERT_EQ(b.cv.passed.size(), 92u);
    EXPECT_EQ(b.cv.passed.front(), std::make_pair(220, 210));
    EXPECT_EQ(b.cv.passed.back(), std::make_pair(311, 210));
}

TEST(BulletTrace, StoneStopsTheProjectileAndTheNextCellIsStillResolved) {
    CombatBattle b;
    b.fighter(0, "Ann", 10, 10);
    b.select(0);
    // A glass pane, trees and stone lie in row 10 ahead of the boards at 15 and 16; the seed makes
    // the run repeatable.
    b.g.Cells(12, 10).Kind = 3;  // glass pane
    b.g.Cells(12, 10).Tile = 11;
    b.g.Cells(12, 10).Strength = 5;
    b.g.Cells(13, 10).Kind = 2;  // trees
    b.g.Cells(14, 10).Kind = 5;  // solid stone
    b.g.Cells(14, 10).Tile = 3;
    b.board(15, 10);
    b.board(16, 10);
    b.g.rng.seed(7);
    b.g.Bullet = {0, 0, 0, 0, 100, 100, 1000};

    BulletTrace(b.g, 220, 210, 400, 210);

    // The pane's tile goes from 11 to 13 and its glass sound is the only sound. The bullet's 100
    // power is used up, and only the first board is resolved.
    EXPECT_EQ(b.g.Cells(12, 10).Tile, 13);  // the pane broke
    EXPECT_EQ(b.cv.sounds, std::vector<std::string>{"bump/glass2"});
    EXPECT_TRUE(b.cv.logged("bullet exhausted"));
    EXPECT_EQ(b.g.Bullet.Power, 0);
    // Stopped on entering (15, 10), which is resolved as the last cell.
    EXPECT_EQ(b.cv.targets, (Cells{{15, 10}}));
    EXPECT_EQ(b.g.Bullet.EndX, 15);
}

}  // namespace
}  // namespace bv::test
