/*
 * Tests PaintUnit moving the current fighter one cell, or redrawing it in place. It checks the
 * sounds, frames and follow points sent to the view, the occupant handover between cells, the
 * mini-map and the dot.
 */
#include <gtest/gtest.h>

#include "rules/figure.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

TEST(PaintUnit, AStepEastIsTwentyOnePixelFrames) {
    Battle b;
    UnitRec& f = b.fighter(0, "Ann", 10, 5);
    b.select(0);

    // The step is (1, 0), one cell east.
    PaintUnit(b.g, 1, 0);

    EXPECT_EQ(b.view.sounds, (std::vector<std::string>{"bump/step1", "bump/step2"}));
    EXPECT_EQ(b.view.figureFrames, 20);
    // Cells are 20 pixels wide, so cell 10 starts at 200. The 20 frames move one pixel each, from
    // 201 to 220.
    EXPECT_EQ(b.view.lastFigureX, 220);
    EXPECT_EQ(b.view.placeMarks, 20);
    // Every frame tells the view where the walker now is and which way it
    // goes: the view follows a walker past its middle.
    ASSERT_EQ(b.view.follows.size(), 20u);
    EXPECT_EQ(b.view.follows.front(), (RecordingView::Follow{201, 100, 1, 0}));
    EXPECT_EQ(b.view.follows.back(), (RecordingView::Follow{220, 100, 1, 0}));
    EXPECT_EQ(f.PixelX, 220);
    EXPECT_EQ(f.CellX, 11);
    EXPECT_EQ(b.g.Cells(10, 5).Occupant, -1);
    EXPECT_EQ(b.g.Cells(11, 5).Occupant, 0);
    EXPECT_EQ(b.view.miniMapCells, (std::vector<std::pair<int, int>>{{10, 5}, {11, 5}}));
    EXPECT_EQ(b.view.dot.x, 11);
    EXPECT_EQ(b.view.dot.y, 5);
    EXPECT_EQ(b.view.dot.rgb, 0x42FF42);
}

TEST(PaintUnit, InPlaceRedrawsOnceAndADeadFighterAsItsBody) {
    Battle b;
    // A dead fighter gets one frame, no sound, and still holds its cell.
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
    // Ann at (1, 1) is far from the zombie. The zombie moves diagonally to (9, 11), pixel (180,
    // 220), with no frames or sound, and the dot is left at -1.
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
