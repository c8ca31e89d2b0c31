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

// A 3-place pack has no fourth place, and an empty back slot no place at
// all, whatever its counters say: such a place takes nothing and gives
// nothing, whoever asks.
TEST(ItemMoves, APackPlaceThePackDoesNotHaveTakesNothingAndGivesNothing) {
    struct Case {
        const char* what;
        const char* back;  // the code on the back, "" for an empty slot
        uint8_t capacity;
        int16_t slot;
        bool exists;
    };
    const Case cases[] = {
        {"the third place of a 3-place pack", "palice", 3, 12, true},
        {"the fourth place of a 3-place pack", "palice", 3, 13, false},
        {"the last place of a 12-place pack", "palice", 12, 21, true},
        {"the first place of an empty back slot of capacity 9", "", 9, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b;
        b.loadShippedContent();
        UnitRec& u = b.fighter(0, "Avery", 10, 10);
        u.Inventory[SlotBack] = Item(b.g, "palice");
        u.Inventory[SlotBack].Code = c.back;
        u.Inventory[SlotBack].Capacity = c.capacity;
        EXPECT_EQ(SlotExists(b.g, c.slot), c.exists);

        // A kit from the pocket put on the place.
        u.Inventory[7] = Item(b.g, "med");
        DragRec drag;
        ClickSlot(b.g, drag, 1, 7);
        ASSERT_EQ(u.Inventory[SlotDrag].Code, "med");
        EXPECT_EQ(MoveItem(b.g, drag, c.slot, SlotDrag).refused, !c.exists);
        EXPECT_EQ(u.Inventory[SlotDrag].Code, c.exists ? "" : "med");
        EXPECT_EQ(u.Inventory[c.slot].Code, c.exists ? "med" : "");
        PutDownDraggedItem(b.g, drag);

        // A grenade left lying on the place, clicked.
        u.Inventory[c.slot] = Item(b.g, "m67");
        DragRec taking;
        ClickSlot(b.g, taking, 1, c.slot);
        EXPECT_EQ(Dragging(taking), c.exists);
        EXPECT_EQ(u.Inventory[c.slot].Code, c.exists ? "" : "m67");
    }
}

// The slots of the window: all of them but the pack's places beyond the
// pack, and nothing past the ground page but the drag slot.
TEST(ItemMoves, TheFightersPlacesAreTheWindowsSlots) {
    Battle b;
    b.loadShippedContent();
    UnitRec& u = b.fighter(0, "Avery", 10, 10);
    u.Inventory[SlotBack] = Item(b.g, "palice");
    u.Inventory[SlotBack].Capacity = 6;
    const std::pair<int16_t, bool> cases[] = {
        {-1, false}, {0, true},   {9, true},   {10, true},  {15, true},
        {16, false}, {21, false}, {22, true},  {29, true},  {30, true},
        {59, true},  {60, false}, {99, false}, {100, true}, {101, false},
    };
    for (const auto& [slot, exists] : cases) EXPECT_EQ(SlotExists(b.g, slot), exists) << slot;
}

// The hover line lights up where MoveItem would reload the weapon under the
// pointer with what is on the mouse.
TEST(ItemMoves, TheHoverLineLightsUpWhereTheItemOnTheMouseWouldReload) {
    Battle b;
    b.loadShippedContent();
    const auto item = [&](const std::string& code) {
        return code.empty() ? ItemRec{} : Item(b.g, code);
    };
    ItemRec bare = item("5nato");
    bare.Supply.clear();
    struct Case {
        const char* what;
        ItemRec onMouse;
        ItemRec target;
        bool lit;
    };
    const Case cases[] = {
        {"a magazine onto its gun", item("5nato"), item("m4"), true},
        {"a grenade into the launcher", item("40gren"), item("m4m203"), true},
        {"rounds into a revolver", item("9para"), item("rhino"), true},
        {"a magazine onto a gun of another supply", item("5nato"), item("m9"), false},
        {"a gun onto its twin", item("m4"), item("m4"), false},
        {"a magazine onto a magazine: a merge", item("5nato"), item("5nato"), false},
        {"a kit onto a gun", item("med"), item("m4"), false},
        {"a magazine onto an empty slot", item("5nato"), ItemRec{}, false},
        {"nothing on the mouse", ItemRec{}, item("m4"), false},
        {"a thing without a supply onto a gun without a launcher", bare, item("m4"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadsWeapon(b.g, c.onMouse, c.target), c.lit) << c.what;
}

}  // namespace
}  // namespace bv::test
