// Where the item on the mouse goes when the window must let go of it
// before a battle action or at the end of the program.
#include <gtest/gtest.h>

#include <map>

#include "content/catalogue.h"
#include "rules/item_moves.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

ItemRec Item(const Game& g, const std::string& code) {
    ItemRec item;
    ItemFromWeapon(g, item, WeaponIndex(g, code));
    return item;
}

// Its slot of origin when free, else the first free slot that takes it on
// its own page (the fighter's slots, but for pack slots the pack does not
// offer, or the ground page), else on the other page.
TEST(ItemMoves, AnItemLetGoOfGoesToTheNearestFreePlaceThatTakesIt) {
    struct Case {
        const char* what;
        std::map<int, std::string> items;  // slot -> code; 30..59 the ground page
        std::vector<int> clicks;           // left clicks, the last one leaves an item on the mouse
        std::string onMouse;
        int16_t placed;
    };
    const std::map<int, std::string> body = {{0, "m4"},  {1, "m4"},  {2, "m4"},   {3, "m4"},
                                             {7, "med"}, {8, "m67"}, {9, "kabar"}};
    auto with = [&](std::map<int, std::string> more) {
        more.insert(body.begin(), body.end());
        return more;
    };
    std::map<int, std::string> spareFull = with({{30, "m9"}});
    for (int slot = SlotSpareFirst; slot < SlotGroundFirst; ++slot) spareFull[slot] = "med";
    std::map<int, std::string> groundFull = with({{30, "m9"}, {35, "m67"}});
    for (int slot = 31; slot <= 34; ++slot) groundFull[slot] = "med";
    const Case cases[] = {
        {"back to its slot", body, {7}, "med", 7},
        // The pack slots lie closed without a pack, the head, body and back
        // take no kit: the first spare slot.
        {"exchanged onto its own page", with({{30, "m9"}}), {30, 9}, "kabar", 22},
        {"onto the other page when its own is full", spareFull, {30, 9}, "kabar", 30},
        {"taken to the ground page and exchanged there", groundFull, {7, 35}, "m67", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b;
        b.loadShippedContent();
        UnitRec& u = b.fighter(0, "Avery", 10, 10);
        for (const auto& [slot, code] : c.items) u.Inventory[slot] = Item(b.g, code);
        DragRec drag;
        for (int slot : c.clicks) ClickSlot(b.g, drag, 1, static_cast<int16_t>(slot));
        ASSERT_EQ(u.Inventory[SlotDrag].Code, c.onMouse);

        const PutBack back = PutDownDraggedItem(b.g, drag);
        EXPECT_EQ(back.changed, std::vector<int16_t>{c.placed});
        EXPECT_TRUE(back.dragEnded);
        EXPECT_FALSE(Dragging(drag));
        EXPECT_EQ(u.Inventory[c.placed].Code, c.onMouse);
        EXPECT_EQ(u.Inventory[SlotDrag].Code, "");
    }
}

}  // namespace
}  // namespace bv::test
