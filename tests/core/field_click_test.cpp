/*
 * Tests how ClickOnField turns a click's pixel point into an order for the current fighter. A left
 * click selects a fighter of her team, turns her, walks her on a second click on the remembered
 * cell, or opens the vehicle's stash; a right click fires at the point. Every left-click case
 * starts from the same battle, then runs its own prepare hook. It then checks the current fighter,
 * the remembered click cell, the view's log and whether the info pages are open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat_view.h"
#include "content/map_files.h"
#include "rules/field_click.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// Pixel at the centre of cell (x, y).
float Centre(int cell) { return static_cast<float>(cell * CellSize + 10); }

// What a left click on the battlefield orders: Ann (#0) on (5, 5) facing
// east, Bob (#1) of her team on (2, 1), Zed (#20) of the computer's on
// (7, 3), the vehicle's first tile on (6, 5).
TEST(ClickOnField, ALeftClickSelectsTurnsOrWalks) {
    // A case gives the click point and a hook run after the shared setup. The remaining fields are
    // what the current fighter and the game hold after the click.
    struct Case {
        const char* what;
        float x, y;
        std::function<void(Battle&)> prepare;
        int16_t current;  // the current fighter after the click
        int cellX, cellY;
        uint8_t facing;
        // Time points left; each case starts from 100.
        int16_t time;
        int16_t lastClickX, lastClickY;
        std::vector<std::string> log;
        bool pagesOpen;
    };
    const Case cases[] = {
        {"a first click turns her towards the cell, an eighth for a time point",
         Centre(5),
         Centre(2),
         [](Battle&) {},
         0,
         5,
         5,
         2,
         98,
         5,
         2,
         {},
         false},
        {"a second click on the cell walks her there",
         Centre(5),
         Centre(2),
         [](Battle& b) {
             // Already facing the cell, with it remembered, so this click counts as the second
             // one; she ends on (5, 2) with 88 left.
             b.g.Units[0].Facing = 2;
             b.g.LastClickX = 5;
             b.g.LastClickY = 2;
         },
         0,
         5,
         2,
         2,
         88,
         5,
         2,
         {},
         false},
        {"a click on the other side's fighter names it and turns her",
         Centre(7),
         Centre(3),
         [](Battle& b) {
             // Zed is numbered 20, so he is on team #1 and not hers; selecting Ann again keeps her
             // current after he is added.
             b.fighter(20, "Zed", 7, 3);
             b.select(0);
         },
         0,
         5,
         5,
         4,
         99,
         7,
         3,
         {"Zed (#20) from team #1, waiting for its turn."},
         false},
        {"a click on the remembered cell's column only turns her and is remembered",
         Centre(5),
         Centre(8),
         [](Battle& b) {
             // The remembered cell matches the click's column but not its row, so this is a first
             // click on (5, 8). Turning east to south costs two eighths, leaving 98.
             b.g.LastClickX = 5;
             b.g.LastClickY = 2;
         },
         0,
         5,
         5,
         3,
         98,
         5,
         8,
         {},
         false},
        {"a click on the remembered cell's row only turns her and is remembered",
         Centre(9),
         Centre(2),
         [](Battle& b) {
             // Only the row matches; (9, 2) lies north-east of (5, 5), one eighth from east,
             // leaving 99.
             b.g.LastClickX = 5;
             b.g.LastClickY = 2;
         },
         0,
         5,
         5,
         4,
         99,
         9,
         2,
         {},
         false},
        {"a click on her own team's fighter selects it",
         Centre(2),
         Centre(1),
         [](Battle&) {},
         1,
         2,
         1,
         0,
         100,
         -1,
         -1,
         {"Selected Bob (#1)  from team #0", "Selected Bob [active]", "Selected Bob [active]"},
         false},
        {"a click on the vehicle she faces opens its stash",
         Centre(6),
         Centre(5),
         [](Battle& b) {
             // A vehicle tile on the cell east of Ann, the way she faces, so the click opens the
             // stash and costs nothing.
             b.g.Cells(6, 5).Kind = KindVarious;
             b.g.Cells(6, 5).Tile = 18;
         },
         0,
         5,
         5,
         0,
         100,
         6,
         5,
         {},
         true},
        {"a click on the vehicle she does not face only turns her towards it",
         Centre(6),
         Centre(5),
         [](Battle& b) {
             b.g.Cells(6, 5).Kind = KindVarious;
             b.g.Cells(6, 5).Tile = 18;
             // Turning from north back to east costs two eighths, and the stash stays shut.
             b.g.Units[0].Facing = 2;  // north
         },
         0,
         5,
         5,
         0,
         98,
         6,
         5,
         {},
         false},
        {"a click beside the field does nothing",
         MapWidth * CellSize + 5.0f,
         Centre(5),
         [](Battle&) {},
         0,
         5,
         5,
         0,
         100,
         -1,
         -1,
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b;
        b.fighter(0, "Ann", 5, 5);
        b.fighter(1, "Bob", 2, 1);
        b.select(0);
        // With no remembered cell, no case starts as a second click unless its hook sets one.
        b.g.LastClickX = b.g.LastClickY = -1;
        c.prepare(b);
        // Clearing drops the messages from the setup's own selections, so only the click's
        // messages are compared.
        b.view.log.clear();

        ClickOnField(b.g, MouseButton::Left, c.x, c.y);

        EXPECT_EQ(b.g.CurUnit, c.current);
        // The fighter checked is the one current after the click, so the Bob case checks Bob's
        // cell and time.
        const UnitRec& u = b.g.Units[c.current];
        EXPECT_EQ(u.CellX, c.cellX);
        EXPECT_EQ(u.CellY, c.cellY);
        EXPECT_EQ(u.Facing, c.facing);
        EXPECT_EQ(u.Time, c.time);
        EXPECT_EQ(b.g.LastClickX, c.lastClickX);
        EXPECT_EQ(b.g.LastClickY, c.lastClickY);
        EXPECT_EQ(b.view.log, c.log);
        EXPECT_EQ(b.g.InfoPages.open, c.pagesOpen);
        // The view is asked to show the info pages once, with true, only when the stash opens.
        EXPECT_EQ(b.view.infoShown, c.pagesOpen ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

// A right click acts on its point rounded to whole pixels, halves to even:
// Ann on (0, 10) faces east and shoots true, so her trace ends one pixel
// beyond the point on the longer axis.
TEST(ClickOnField, ARightClickActsOnItsPointRoundedHalvesToEven) {
    struct Case {
        float x, y;
        std::pair<int, int> traceEnd;
    };
    const Case cases[] = {
        {39.5f, 210.5f, {41, 210}},  // 40, the next cell east; 210
        {30.5f, 211.5f, {31, 212}},  // 30 and 212
        {31.5f, 209.5f, {33, 210}},  // 32 and 210
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CombatBattle b;
        // Marksmanship 255 makes the shot go true, so the trace end follows from the rounded point
        // alone.
        b.fighter(0, "Ann", 0, 10).Marksmanship = 255;
        b.fighter(20, "Zed", 60, 40);
        b.select(0);
        b.weapon("uzi", 30, 5).Modes[ModeAimed] = 1;
        b.arm("uzi", 10);

        ClickOnField(b.g, MouseButton::Right, c.x, c.y);

        // The shot takes 5 of her 100 time points in every case.
        EXPECT_EQ(b.g.Units[0].Time, 95);
        // Asserting first keeps back() from running on an empty trace.
        ASSERT_FALSE(b.cv.passed.empty());
        EXPECT_EQ(b.cv.passed.back(), c.traceEnd);
    }
}

}  // namespace
}  // namespace bv::test
