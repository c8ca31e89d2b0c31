#include <gtest/gtest.h>

#include "rules/figure.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

TEST(PaintUnit, AStepEastIsTwentyOnePixelFrames) {
    Battle b;
    UnitRec& f = b.fighter(0, "Ann", 10, 5);
    b.select(0);

    PaintUnit(b.g, 1, 0);

    EXPECT_EQ(b.view.sounds, (std::vector<std::string>{"bump/step1", "bump/step2"}));
    EXPECT_EQ(b.view.figureFrames, 20);
    EXPECT_EQ(b.view.lastFigureX, 220);
    EXPECT_EQ(b.view.placeMarks, 20);
    EXPECT_EQ(b.view.scrollH, 0);  // far left of the middle: the view stays
    EXPECT_EQ(f.PixelX, 220);
    EXPECT_EQ(f.CellX, 11);
    EXPECT_EQ(b.g.Cells(10, 5).Occupant, -1);
    EXPECT_EQ(b.g.Cells(11, 5).Occupant, 0);
    EXPECT_EQ(b.view.miniMapCells, (std::vector<std::pair<int, int>>{{10, 5}, {11, 5}}));
    EXPECT_EQ(b.view.dot.x, 11);
    EXPECT_EQ(b.view.dot.y, 5);
    EXPECT_EQ(b.view.dot.rgb, 0x42FF42);
}

TEST(PaintUnit, TheViewFollowsAWalkerPastTheMiddle) {
    struct Case {
        int cellX, cellY, dX, dY, scrollH, scrollV, endH, endV;
    };
    const Case cases[] = {
        {18, 5, 1, 0, 0, 0, 20, 0},          // at opening column 18, stepping east
        {18, 5, -1, 0, 0, 0, 0, 0},          // west at the left end: nothing to scroll
        {25, 5, -1, 0, 400, 0, 380, 0},      // left of the middle, stepping west
        {70, 40, 1, 1, 760, 440, 760, 460},  // east at the limit, south up to it
        {5, 5, 1, 0, 0, 0, 0, 0},            // left of the middle stepping east
    };
    for (const Case& c : cases) {
        Battle b;
        b.fighter(0, "Ann", c.cellX, c.cellY);
        b.select(0);
        b.view.scrollH = c.scrollH;
        b.view.scrollV = c.scrollV;
        PaintUnit(b.g, c.dX, c.dY);
        EXPECT_EQ(b.view.scrollH, c.endH) << c.cellX;
        EXPECT_EQ(b.view.scrollV, c.endV) << c.cellX;
    }
}

TEST(PaintUnit, InPlaceRedrawsOnceAndADeadFighterAsItsBody) {
    Battle b;
    b.fighter(0, "Ann", 3, 4).Status = StatusDead;
    b.select(0);
    PaintUnit(b.g, 0, 0);
    EXPECT_TRUE(b.view.sounds.empty());
    EXPECT_EQ(b.view.figureFrames, 1);
    EXPECT_EQ(b.g.Cells(3, 4).Occupant, 0);
    EXPECT_EQ(b.view.dot.x, 3);
}

TEST(PaintUnit, AnUnsightedEnemyMovesAWholeCellUnseen) {
    Battle b;
    b.fighter(0, "Ann", 1, 1);
    UnitRec& z = b.fighter(20, "zombie", 10, 10);
    b.select(20);
    PaintUnit(b.g, -1, 1);
    EXPECT_EQ(z.PixelX, 180);
    EXPECT_EQ(z.PixelY, 220);
    EXPECT_EQ(b.g.Cells(9, 11).Occupant, 20);
    EXPECT_EQ(b.g.Cells(10, 10).Occupant, -1);
    EXPECT_EQ(b.view.figureFrames, 0);
    EXPECT_TRUE(b.view.sounds.empty());
    EXPECT_EQ(b.view.dot.x, -1);
}

}  // namespace
}  // namespace bv::test
