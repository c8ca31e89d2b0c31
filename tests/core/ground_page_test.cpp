// The ground page on the shipped catalogue: read from the fighter's cell or
// the vehicle's stash, written back where it was read from, and the cell's
// ground-weapon marker and charges brought up to date.
#include <gtest/gtest.h>

#include <map>

#include "content/catalogue.h"
#include "rules/charges.h"
#include "rules/geometry.h"
#include "rules/ground_page.h"
#include "rules/markers.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// Avery stands on (10, 10), the vehicle east of it.
constexpr int16_t X = 10, Y = 10;

struct PageBattle : Battle {
    PageBattle() {
        loadShippedContent();
        fighter(0, "Avery", X, Y).Facing = 1;  // west, away from the vehicle
        select(0);
        g.Cells(X + 1, Y).Kind = 10;
        g.Cells(X + 1, Y).Tile = 20;
    }
    ItemRec item(const std::string& code) const { return NewItem(g, code); }
    ItemRec& page(int i) { return g.unit().Inventory[SlotGroundFirst + i]; }
    int markers() const { return ObjectsAt(g, X, Y, MarkerBase); }
    int charges() const { return ObjectsAt(g, X, Y, ChargeBase); }
};

TEST(SyncGround, ReadsTheCellOrTheStashTheFighterFaces) {
    for (bool vehicle : {false, true}) {
        SCOPED_TRACE(vehicle ? "facing the vehicle" : "turned away");
        PageBattle b;
        b.g.GroundItems(0, X, Y) = b.item("m4");
        b.g.GroundItems(29, X, Y) = b.item("m67");
        b.g.ApcStash[3] = b.item("osprey");
        b.g.unit().Facing = vehicle ? 0 : 1;
        PageSource page;
        SyncGround(b.g, page, true);
        EXPECT_TRUE(page.held);
        EXPECT_EQ(page.vehicle, vehicle);
        EXPECT_EQ(b.g.unit().ApcAhead, vehicle);
        for (int i = 0; i < GroundSlots; ++i)
            EXPECT_EQ(b.page(i), vehicle ? b.g.ApcStash[i] : b.g.GroundItems(i, X, Y)) << i;
    }
}

// The page goes back to the cell, and the cell keeps a ground-weapon
// marker exactly while something lies on it.
TEST(SyncGround, WritesTheCellBackAndKeepsItsMarker) {
    struct Case {
        const char* what;
        std::map<int, std::string> ground;  // ground slot -> code, before
        std::map<int, std::string> page;    // page slot -> code, when the window closes
        int markers;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"some taken, some left", {{0, "m4"}, {14, "med"}}, {{14, "med"}}, 1, {}},
        {"the last one taken", {{14, "med"}}, {}, 0, {"weapon picked up"}},
        {"one put down on a bare cell", {}, {{3, "m4"}}, 1, {"weapon dropped"}},
        {"nothing there and nothing put down", {}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageBattle b;
        for (const auto& [slot, code] : c.ground) b.g.GroundItems(slot, X, Y) = b.item(code);
        if (!c.ground.empty()) WeaponAdd(b.g, X, Y);
        b.view.log.clear();
        PageSource page;
        SyncGround(b.g, page, true);
        for (int i = 0; i < GroundSlots; ++i) b.page(i) = {};
        for (const auto& [slot, code] : c.page) b.page(slot) = b.item(code);

        SyncGround(b.g, page, false);
        for (int i = 0; i < GroundSlots; ++i)
            EXPECT_EQ(b.g.GroundItems(i, X, Y), c.page.count(i) ? b.item(c.page.at(i)) : ItemRec{})
                << i;
        EXPECT_EQ(b.markers(), c.markers);
        EXPECT_EQ(b.view.log, c.log);
        EXPECT_FALSE(page.held);
    }
}

// A charge set on a cell lies there as a "c4" item too: the marker counts
// only the items beyond the charges, and once no "c4" item is left one
// charge goes at each write-back. The marker is counted before the charge
// goes.
TEST(SyncGround, ChargesOnTheCellFollowTheirC4Items) {
    struct Case {
        const char* what;
        int charges, c4, others;  // before; the page holds the c4 items, then the others
        int chargesAfter, markersAfter;
    };
    const Case cases[] = {
        {"two charges and their items", 2, 2, 0, 2, 0},
        {"and one more item", 2, 2, 1, 2, 1},
        {"one c4 item taken", 2, 1, 0, 2, 0},
        {"the last c4 item taken", 2, 0, 0, 1, 0},
        {"the last c4 item taken, another item left", 1, 0, 1, 0, 0},
        {"no charge and another item", 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageBattle b;
        for (int k = 0; k < c.charges; ++k) ChargeAdd(b.g, X, Y);
        PageSource page;
        SyncGround(b.g, page, true);
        for (int i = 0; i < c.c4; ++i) b.page(i) = b.item("c4");
        for (int i = 0; i < c.others; ++i) b.page(c.c4 + i) = b.item("med");

        SyncGround(b.g, page, false);
        EXPECT_EQ(b.charges(), c.chargesAfter);
        EXPECT_EQ(b.markers(), c.markersAfter);
    }
}

// The page goes back where it was read from, once, whatever the fighter
// did meanwhile; the stash takes a page read from it, and the fighter's
// own cell then keeps its items and its marker.
TEST(SyncGround, WritesBackOnceWhereThePageWasRead) {
    PageBattle b;
    b.g.GroundItems(0, X, Y) = b.item("med");
    WeaponAdd(b.g, X, Y);
    PageSource page;
    SyncGround(b.g, page, true);
    b.page(0) = {};
    b.page(5) = b.item("m4");
    b.g.unit().CellX = 20;  // it walked away, or the battle moved on to another fighter
    b.g.unit().Facing = 0;
    SyncGround(b.g, page, false);
    EXPECT_EQ(b.g.GroundItems(0, X, Y), ItemRec{});
    EXPECT_EQ(b.g.GroundItems(5, X, Y), b.item("m4"));
    EXPECT_EQ(b.g.GroundItems(5, 20, Y), ItemRec{});
    EXPECT_EQ(b.markers(), 1);

    b.page(5) = {};
    SyncGround(b.g, page, false);  // given back already
    EXPECT_EQ(b.g.GroundItems(5, X, Y), b.item("m4"));

    b.g.unit().CellX = X;
    SyncGround(b.g, page, true);  // facing the vehicle now
    ASSERT_TRUE(page.vehicle);
    b.page(3) = b.item("otv");
    SyncGround(b.g, page, false);
    EXPECT_EQ(b.g.ApcStash[3], b.item("otv"));
    EXPECT_EQ(b.g.GroundItems(5, X, Y), b.item("m4"));
    EXPECT_EQ(b.markers(), 1);
}

}  // namespace
}  // namespace bv::test
