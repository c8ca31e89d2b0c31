// The item moves of the info window on the shipped catalogue: what each
// pair of items makes of each other, what a click on the inventory does,
// and where the item on the mouse goes when the window must let go of it
// before a battle action or at the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "content/catalogue.h"
#include "rules/item_moves.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// A new item of code holding rounds of capacity.
ItemRec Item(const Game& g, const std::string& code, int capacity, int rounds) {
    ItemRec item = NewItem(g, code);
    item.Capacity = static_cast<uint8_t>(capacity);
    item.Rounds = static_cast<uint8_t>(rounds);
    return item;
}

// An m4m203 with a full magazine and `grenades` in its launcher (of 1).
ItemRec Launcher(const Game& g, int grenades) {
    ItemRec gun = Item(g, "m4m203", 30, 30);
    gun.Rounds2 = static_cast<uint8_t>(grenades);
    return gun;
}

int Reloads(const RecordingView& view) {
    return static_cast<int>(std::count(view.sounds.begin(), view.sounds.end(), "weapons\\reload"));
}

// What an item holds, to compare in one line.
struct Held {
    std::string code;
    int capacity = 0, rounds = 0, rounds2 = 0;
    bool operator==(const Held&) const = default;
};
Held HeldBy(const ItemRec& item) { return {item.Code, item.Capacity, item.Rounds, item.Rounds2}; }
std::ostream& operator<<(std::ostream& out, const Held& h) {
    return out << "'" << h.code << "' " << h.rounds << " of " << h.capacity << ", " << h.rounds2;
}

// The item on the mouse (taken from pocket 7) dropped on another: the mode
// the pair makes, what each holds afterwards, whether the mouse is free,
// the picture the mouse shows now where the move names one, and the
// reload sound.
TEST(MoveItem, EachPairOfItemsMakesItsMove) {
    Battle shipped;
    shipped.loadShippedContent();
    const Game& g = shipped.g;
    using M = MoveMode;
    using Pic = std::optional<std::string>;
    struct Case {
        const char* what;
        ItemRec mouse, target;
        M mode;
        bool ok;  // the two records changed places whole
        Held targetAfter, mouseAfter;
        Pic picture;
        int sounds;
    };
    const ItemRec kabar = NewItem(g, "kabar"), bayonet = NewItem(g, "m9bayonet");
    const ItemRec otv = NewItem(g, "otv"), osprey = NewItem(g, "osprey");
    // clang-format off
    const Case cases[] = {
        {"a magazine into its empty gun", Item(g, "5nato", 30, 12), Item(g, "m4", 0, 0), M::MagazineExchange, false, {"m4", 30, 12}, {}, "", 1},
        {"a magazine onto a loaded gun: they change places", Item(g, "5nato", 30, 12), Item(g, "m16a4", 20, 5), M::MagazineExchange, false, {"m16a4", 30, 12}, {"5nato", 20, 5}, "5nato20", 1},
        {"a grenade into the empty launcher", Item(g, "40gren", 1, 1), Launcher(g, 0), M::LauncherLoading, false, {"m4m203", 30, 30, 1}, {}, "", 1},
        {"grenades into the empty launcher, a rest", Item(g, "40gren", 3, 3), Launcher(g, 0), M::LauncherLoading, false, {"m4m203", 30, 30, 1}, {"40gren", 3, 2}, "40grenhe", 1},
        {"a grenade onto a full launcher", Item(g, "40gren", 3, 3), Launcher(g, 1), M::LauncherLoading, false, {"m4m203", 30, 30, 1}, {"40gren", 3, 3}, "40grenhe", 0},
        {"a magazine onto a magazine, a rest", Item(g, "5nato", 30, 20), Item(g, "5nato", 30, 25), M::StackMerge, false, {"5nato", 30, 30}, {"5nato", 30, 15}, std::nullopt, 1},
        {"a magazine onto a magazine, all: it stays, empty", Item(g, "5nato", 30, 5), Item(g, "5nato", 30, 20), M::StackMerge, false, {"5nato", 30, 25}, {"5nato", 30, 0}, std::nullopt, 1},
        {"arrows into arrows: the pieces all go over", Item(g, "arrows", 8, 3), Item(g, "arrows", 8, 4), M::StackMerge, false, {"arrows", 8, 7}, {}, std::nullopt, 1},
        {"a magazine onto a full magazine", Item(g, "5nato", 30, 5), Item(g, "5nato", 30, 30), M::StackMerge, false, {"5nato", 30, 30}, {"5nato", 30, 5}, std::nullopt, 0},
        {"rounds into a gun loaded by the round, a rest", Item(g, "9para", 17, 10), Item(g, "rhino", 6, 2), M::RoundFilling, false, {"rhino", 6, 6}, {"9para", 17, 6}, "9para17", 1},
        {"rounds into a gun loaded by the round, all", Item(g, "9para", 17, 3), Item(g, "rhino", 6, 2), M::RoundFilling, false, {"rhino", 6, 5}, {}, "", 1},
        {"rounds into a full gun", Item(g, "9para", 17, 3), Item(g, "rhino", 6, 6), M::RoundFilling, false, {"rhino", 6, 6}, {"9para", 17, 3}, "9para17", 0},
        {"a knife onto a weapon of supply knife", kabar, bayonet, M::Exchange, true, HeldBy(kabar), HeldBy(bayonet), std::nullopt, 0},
        {"a medical kit onto a medical kit", Item(g, "med", 40, 10), Item(g, "med", 40, 30), M::Exchange, true, {"med", 40, 10}, {"med", 40, 30}, std::nullopt, 0},
        {"a gun onto a gun of its supply", Item(g, "m4", 30, 30), Item(g, "m16a4", 30, 10), M::Exchange, true, {"m4", 30, 30}, {"m16a4", 30, 10}, std::nullopt, 0},
        {"a vest onto a vest", otv, osprey, M::Exchange, true, HeldBy(otv), HeldBy(osprey), std::nullopt, 0},
        {"anything onto an empty slot", Item(g, "9para", 17, 3), ItemRec{}, M::Exchange, true, {"9para", 17, 3}, {}, std::nullopt, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b;
        b.loadShippedContent();
        UnitRec& u = b.fighter(0, "Avery", 10, 10);
        u.Inventory[3] = c.target;
        u.Inventory[SlotDrag] = c.mouse;
        DragRec drag;
        drag.flgDrag = drag.startSlot = 7;

        const MoveResult move = MoveItem(b.g, drag, 3, SlotDrag);
        EXPECT_FALSE(move.refused);
        EXPECT_EQ(move.mode, c.mode);
        EXPECT_EQ(move.ok, c.ok);
        EXPECT_EQ(HeldBy(u.Inventory[3]), c.targetAfter);
        EXPECT_EQ(HeldBy(u.Inventory[SlotDrag]), c.mouseAfter);
        // The mouse is free exactly when the move used its item up.
        const bool usedUp = !c.ok && c.mouseAfter.code.empty();
        EXPECT_EQ(move.dragEnded, usedUp);
        EXPECT_EQ(drag.flgDrag, usedUp ? -1 : 7);
        EXPECT_EQ(move.dragPicture, c.picture);
        EXPECT_EQ(Reloads(b.view), c.sounds);
    }
}

// Head, body and back take only their own kind, the pockets, the pack and
// the spare slots no long item: such a move changes nothing.
TEST(MoveItem, SlotsRefuseWhatDoesNotBelongThere) {
    struct Case {
        const char* item;
        int16_t slot;
        bool taken;
    };
    const Case cases[] = {
        {"m4", 7, false},    {"m4", 22, false},   {"m4", 12, false},  {"m4", 3, true},
        {"m4", 45, true},    {"otv", 4, false},   {"pasgt", 4, true}, {"otv", 5, true},
        {"pasgt", 5, false}, {"palice", 6, true}, {"med", 6, false},  {"m9", 22, true},
        {"m67", 29, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " to " << c.slot);
        Battle b;
        b.loadShippedContent();
        UnitRec& u = b.fighter(0, "Avery", 10, 10);
        const ItemRec item = NewItem(b.g, c.item);
        u.Inventory[SlotDrag] = item;
        DragRec drag;
        drag.flgDrag = 1;

        const MoveResult move = MoveItem(b.g, drag, c.slot, SlotDrag);
        EXPECT_EQ(move.refused, !c.taken);
        EXPECT_EQ(move.ok, c.taken);
        EXPECT_EQ(u.Inventory[c.slot], c.taken ? item : ItemRec{});
        EXPECT_EQ(u.Inventory[SlotDrag], c.taken ? ItemRec{} : item);
    }
}

// A thing with no supply cannot be taken: the empty supplies of the empty
// drag slot match it, and the move becomes a launcher loading that
// changes nothing.
TEST(MoveItem, AThingWithoutSupplyStaysWhereItIs) {
    Battle b;
    b.loadShippedContent();
    WeaponRec rag;
    rag.Code = "rag";
    b.g.Weapons.push_back(rag);
    UnitRec& u = b.fighter(0, "Avery", 10, 10);
    u.Inventory[7] = NewItem(b.g, "rag");
    DragRec drag;

    const ClickResult click = ClickSlot(b.g, drag, MouseButton::Left, 7);
    EXPECT_EQ(click.step, DragStep::None);
    ASSERT_TRUE(click.move);
    EXPECT_EQ(click.move->mode, MoveMode::LauncherLoading);
    EXPECT_EQ(click.move->dragPicture, "");
    EXPECT_EQ(u.Inventory[7].Code, "rag");
    EXPECT_EQ(u.Inventory[SlotDrag], ItemRec{});
    EXPECT_FALSE(Dragging(drag));
    EXPECT_TRUE(b.view.sounds.empty());
}

// Clicks on the inventory, one after the other: what each did, where the
// drag stands, and what lies in the slots that matter.
TEST(ClickSlot, TakesPutsDownExchangesAndReturns) {
    struct Click {
        MouseButton button;
        int16_t slot;  // -1 beside every slot
    };
    constexpr MouseButton L = MouseButton::Left, R = MouseButton::Right;
    struct Case {
        const char* what;
        std::vector<Click> clicks;
        DragStep step;  // of the last click
        int16_t flgDrag;
        Held mouse;
        int16_t slot;  // and what it holds
        Held there;
        int sounds;
    };
    // Avery holds an m4 (12 of 30) in the hand, an m16a4 (25 of 30) on the
    // side, a rhino in slot 2, a kit in pocket 7 and a grenade in pocket 8.
    const Held m4{"m4", 30, 12}, kit{"med", 40, 40}, grenade{"m67", 1, 1};
    // clang-format off
    const Case cases[] = {
        {"an empty slot, nothing on the mouse", {{L, 9}}, DragStep::None, -1, {}, 9, {}, 0},
        {"taken", {{L, 7}}, DragStep::Taken, 7, kit, 7, {}, 0},
        {"put into an empty slot", {{L, 7}, {L, 9}}, DragStep::PutDown, -1, {}, 9, kit, 0},
        {"exchanged", {{L, 7}, {L, 8}}, DragStep::Exchanged, 8, grenade, 8, kit, 0},
        {"beside: back to its empty slot", {{L, 7}, {L, -1}}, DragStep::PutDown, -1, {}, 7, kit, 0},
        {"beside after an exchange: the origin is full", {{L, 7}, {L, 8}, {L, -1}}, DragStep::None, 8, grenade, 8, kit, 0},
        {"a magazine out on the right button", {{R, 0}}, DragStep::MagazineOut, 0, {"5nato", 30, 12}, 0, {"m4", 0, 0}, 1},
        {"no magazine from a gun loaded by the round", {{R, 2}}, DragStep::None, -1, {}, 2, {"rhino", 6, 2}, 0},
        {"nothing from an emptied gun", {{R, 0}, {L, 9}, {R, 0}}, DragStep::None, -1, {}, 0, {"m4", 0, 0}, 1},
        {"nothing while the mouse holds something", {{L, 7}, {R, 0}}, DragStep::None, 7, kit, 0, m4, 0},
        {"the magazine back into its gun", {{R, 0}, {L, 0}}, DragStep::None, -1, {}, 0, m4, 2},
        {"the magazine onto the other gun", {{R, 0}, {L, 1}}, DragStep::None, 0, {"5nato", 30, 25}, 1, {"m16a4", 30, 12}, 2},
        {"beside with a magazine out: the gun's place is full", {{R, 0}, {L, -1}}, DragStep::None, 0, {"5nato", 30, 12}, 0, {"m4", 0, 0}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b;
        b.loadShippedContent();
        UnitRec& u = b.fighter(0, "Avery", 10, 10);
        u.Inventory[0] = Item(b.g, "m4", 30, 12);
        u.Inventory[1] = Item(b.g, "m16a4", 30, 25);
        u.Inventory[2] = Item(b.g, "rhino", 6, 2);
        u.Inventory[7] = NewItem(b.g, "med");
        u.Inventory[8] = NewItem(b.g, "m67");
        DragRec drag;
        ClickResult last;
        for (const Click& click : c.clicks) last = ClickSlot(b.g, drag, click.button, click.slot);
        EXPECT_EQ(last.step, c.step);
        EXPECT_EQ(drag.flgDrag, c.flgDrag);
        EXPECT_EQ(HeldBy(u.Inventory[SlotDrag]), c.mouse);
        EXPECT_EQ(HeldBy(u.Inventory[c.slot]), c.there);
        EXPECT_EQ(Reloads(b.view), c.sounds);
    }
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
        for (const auto& [slot, code] : c.items) u.Inventory[slot] = NewItem(b.g, code);
        DragRec drag;
        for (int slot : c.clicks)
            ClickSlot(b.g, drag, MouseButton::Left, static_cast<int16_t>(slot));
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
        u.Inventory[SlotBack] = NewItem(b.g, "palice");
        u.Inventory[SlotBack].Code = c.back;
        u.Inventory[SlotBack].Capacity = c.capacity;
        EXPECT_EQ(SlotExists(b.g.unit(), c.slot), c.exists);

        // A kit from the pocket put on the place.
        u.Inventory[7] = NewItem(b.g, "med");
        DragRec drag;
        ClickSlot(b.g, drag, MouseButton::Left, 7);
        ASSERT_EQ(u.Inventory[SlotDrag].Code, "med");
        EXPECT_EQ(MoveItem(b.g, drag, c.slot, SlotDrag).refused, !c.exists);
        EXPECT_EQ(u.Inventory[SlotDrag].Code, c.exists ? "" : "med");
        EXPECT_EQ(u.Inventory[c.slot].Code, c.exists ? "med" : "");
        PutDownDraggedItem(b.g, drag);

        // A grenade left lying on the place, clicked.
        u.Inventory[c.slot] = NewItem(b.g, "m67");
        DragRec taking;
        ClickSlot(b.g, taking, MouseButton::Left, c.slot);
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
    u.Inventory[SlotBack] = NewItem(b.g, "palice");
    u.Inventory[SlotBack].Capacity = 6;
    const std::pair<int16_t, bool> cases[] = {
        {-1, false}, {0, true},   {9, true},   {10, true},  {15, true},
        {16, false}, {21, false}, {22, true},  {29, true},  {30, true},
        {59, true},  {60, false}, {99, false}, {100, true}, {101, false},
    };
    for (const auto& [slot, exists] : cases)
        EXPECT_EQ(SlotExists(b.g.unit(), slot), exists) << slot;
}

// The pack places follow the back slot: a pack's capacity, up to the
// grid's four rows; an empty back slot offers the one or two places its
// capacity gives, which need no grid, and none for a capacity of a grid.
TEST(ItemMoves, PackPlacesFollowTheBackSlot) {
    Battle b;
    b.loadShippedContent();
    UnitRec& u = b.fighter(0, "Avery", 10, 10);
    struct Case {
        const char* code;
        uint8_t capacity;
        int open;
    };
    const Case cases[] = {
        {"", 0, 0},         {"", 1, 1},         {"", 2, 2},       {"", 3, 0},
        {"", 9, 0},         {"palice", 0, 0},   {"palice", 2, 2}, {"palice", 3, 3},
        {"palice", 12, 12}, {"palice", 13, 12},
    };
    for (const Case& c : cases) {
        u.Inventory[SlotBack] = c.code[0] == 0 ? ItemRec{} : NewItem(b.g, c.code);
        u.Inventory[SlotBack].Capacity = c.capacity;
        EXPECT_EQ(PackSlotsOpen(b.g.unit()), c.open) << "'" << c.code << "' " << int{c.capacity};
        for (int16_t slot = SlotPackFirst; slot <= SlotPackLast; ++slot)
            EXPECT_EQ(SlotExists(b.g.unit(), slot), slot < SlotPackFirst + c.open) << slot;
    }
}

// The hover line lights up where the thing on the mouse fits the weapon
// under the pointer: its supply, neither empty nor a knife's, is the
// weapon's supply or second supply; a kit, vest, helmet or pack whose
// supply the weapon names fits too, though putting it down only exchanges.
TEST(ItemMoves, TheHoverLineLightsUpWhereTheThingOnTheMouseFitsTheWeapon) {
    Battle b;
    b.loadShippedContent();
    const auto item = [&](const std::string& code) {
        return code.empty() ? ItemRec{} : NewItem(b.g, code);
    };
    // A thing of the supply `supply`, and guns that take it.
    const auto thing = [&](const std::string& code, const std::string& supply) {
        ItemRec t = item(code);
        t.Supply = supply;
        return t;
    };
    const auto gunOf = [&](const std::string& supply) {
        ItemRec gun = item("m4");
        gun.Supply = supply;
        return gun;
    };
    const auto launcherOf = [&](const std::string& supply) {
        ItemRec gun = item("m4m203");
        gun.Supply2 = supply;
        return gun;
    };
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
        {"a kit of the gun's supply", item("med"), gunOf("med"), true},
        {"a vest of the launcher's supply", item("otv"), launcherOf("vest"), true},
        {"a helmet of the gun's supply", item("mich"), gunOf("helmet"), true},
        {"a pack of the launcher's supply", item("palice"), launcherOf("pack"), true},
        {"a thing of the knife supply", thing("med", "knife"), gunOf("knife"), false},
        {"a thing without a supply onto a gun without one", thing("med", ""), gunOf(""), false},
        {"a thing without a supply onto a gun without a launcher", thing("5nato", ""), item("m4"),
         false},
        {"a magazine onto a gun of another supply", item("5nato"), item("m9"), false},
        {"a gun onto its twin", item("m4"), item("m4"), false},
        {"a magazine onto a magazine", item("5nato"), item("5nato"), false},
        {"a kit onto a gun", item("med"), item("m4"), false},
        {"a magazine onto an empty slot", item("5nato"), ItemRec{}, false},
        {"nothing on the mouse", ItemRec{}, item("m4"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(FitsWeapon(b.g, c.onMouse, c.target), c.lit) << c.what;
}

}  // namespace
}  // namespace bv::test
