// The personal info window's pages as the rules keep them: browsing from
// one fighter of the team to the next.
#include <gtest/gtest.h>

#include "rules/info_pages.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// Browsing passes over the dead and the immobile, shows the wounded and
// those without time, and wraps at the team's ends.
TEST(BrowseTarget, PassesOverTheDeadAndTheImmobileAndWraps) {
    Battle b;
    b.fighter(0, "Ann", 1, 1);
    b.fighter(1, "Bob", 2, 1).Status = StatusDead;
    b.fighter(2, "Cy", 3, 1).Status = StatusWounded;
    b.fighter(3, "Dee", 4, 1).Status = StatusImmobile;
    b.fighter(4, "Eve", 5, 1).Time = 0;
    b.fighter(20, "Zed", 40, 40);
    b.select(0);
    struct Case {
        int16_t from;
        int dir;
        int16_t shown;
    };
    const Case cases[] = {
        {0, 1, 2},   // past the dead to the wounded
        {2, 1, 4},   // past the immobile to one without time
        {4, 1, 0},   // from the last to the first
        {0, -1, 4},  // from the first to the last
        {2, -1, 0},  // back past the dead
        {3, 1, 4},   // from an immobile one
        {0, 0, 0},   // no direction: no browsing
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowseTarget(b.g, c.from, c.dir), c.shown) << c.from << " by " << c.dir;

    // Nobody else to show: the fighter itself.
    b.g.Units[2].Status = StatusDead;
    b.g.Units[4].Status = StatusImmobile;
    EXPECT_EQ(BrowseTarget(b.g, 0, 1), 0);
    EXPECT_EQ(BrowseTarget(b.g, 0, -1), 0);
}

// Ann browses to Bob, who has no time left and lies prone. Her page goes
// back to her cell; Bob becomes current and is shown, his stance too,
// handing nothing over, with his own page read in. Closing his pages then
// hands the turn on to Cy.
TEST(BrowseInfoPages, TheFighterBrowsedToIsCurrentUntilItsPagesClose) {
    Battle b;
    UnitRec& ann = b.fighter(0, "Ann", 1, 1);
    UnitRec& bob = b.fighter(1, "Bob", 5, 5);
    bob.Time = 0;
    bob.Stance = StanceProne;
    b.fighter(2, "Cy", 9, 9);
    b.fighter(20, "Zed", 40, 40);
    b.g.GroundItems(0, 1, 1).Code = "med";
    b.g.GroundItems(0, 5, 5).Code = "7ak";
    b.select(0);
    OpenInfoPages(b.g);
    ASSERT_EQ(ann.Inventory[SlotGroundFirst].Code, "med");
    // The kit taken from the ground into a pocket.
    std::swap(ann.Inventory[7], ann.Inventory[SlotGroundFirst]);
    b.view.stancesShown.clear();

    BrowseInfoPages(b.g, 1);

    EXPECT_EQ(b.g.GroundItems(0, 1, 1).Code, "");
    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_TRUE(b.g.InfoPages.open);
    EXPECT_EQ(b.g.InfoPages.owner, 1);
    EXPECT_TRUE(b.g.InfoPages.browsed);
    EXPECT_EQ(bob.Inventory[SlotGroundFirst].Code, "7ak");
    // The panel shows Bob, browsed to, and his own stance.
    EXPECT_EQ(b.view.log, std::vector<std::string>{"Selected Bob [active]"});
    EXPECT_EQ(b.view.stancesShown, std::vector<int>{StanceProne});
    EXPECT_EQ(bob.Stance, StanceProne);
    EXPECT_EQ(bob.Time, 0);

    CloseInfoPages(b.g);
    EXPECT_FALSE(b.g.InfoPages.open);
    EXPECT_EQ(b.g.CurUnit, 2);
    EXPECT_EQ(b.g.GroundItems(0, 5, 5).Code, "7ak");
}

// Ann, shown since she was browsed to, has no time left: closing her pages
// to browse on hands the turn over to Bob, the next able fighter, and the
// pages open on him rather than on Cy, the fighter before her.
TEST(BrowseInfoPages, WhenClosingHandsOverThePagesOpenOnTheFighterSelected) {
    Battle b;
    b.fighter(0, "Ann", 1, 1).Time = 0;
    b.fighter(1, "Bob", 5, 5);
    b.fighter(2, "Cy", 9, 9);
    b.fighter(20, "Zed", 40, 40);
    b.select(0);
    OpenInfoPages(b.g);
    b.g.InfoPages.browsed = true;

    BrowseInfoPages(b.g, -1);

    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_EQ(b.g.InfoPages.owner, 1);
    EXPECT_TRUE(b.g.InfoPages.open);
}

}  // namespace
}  // namespace bv::test
