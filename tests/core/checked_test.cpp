/*
 * Checks the bounds and storage rules of the Game that makeGame builds. Any index outside a fixed
 * array, grid, ground slot or inventory throws GameError. FixedText pads and cuts to its size.
 * Ground cells and inventory slots take storage only when written through a non-const access, and
 * a read of unwritten storage yields an empty record.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/game.h"

namespace bv {

// The bounds differ by container: Cells accepts (76, 46) while the ground grid already rejects x
// 76, and Units rejects 223 as well as -1.
TEST(Checked, IndexOutsideAFixedArrayIsAGameError) {
    auto g = makeGame();
    EXPECT_THROW(g->Units[223], GameError);
    EXPECT_THROW(g->Units[-1], GameError);
    EXPECT_THROW(g->Cells.at(77, 0), GameError);
    EXPECT_THROW(g->GroundItems.at(0, 76, 0), GameError);
    EXPECT_NO_THROW(g->Cells.at(76, 46));
}

// With size 2, the default holds two NUL chars, "a" becomes "a" plus a space, and "abc" is cut to
// "ab".
TEST(Checked, FixedTextPadsCutsAndStartsAsNul) {
    FixedText<2> t;
    EXPECT_EQ(t.str(), std::string(2, '\0'));
    t = "a";
    EXPECT_EQ(t.str(), "a ");
    t = "abc";
    EXPECT_EQ(t.str(), "ab");
}

// Index 100 of an inventory is still inside it, and reads as an empty code on a fresh fighter.
TEST(Checked, GameStartsZeroed) {
    auto g = makeGame();
    EXPECT_EQ(g->BlockLast[0], 0);
    EXPECT_EQ(g->CurTeam, 0);
    EXPECT_EQ(g->Cells.at(76, 46).Occupant, 0);
    EXPECT_EQ(g->Units[5].Inventory[100].Code, "");
}

TEST(GroundGrid, HoldsOnlyTheCellsWrittenAndReadsTheRestAsEmpty) {
    auto g = makeGame();
    const GroundGrid& ground = g->GroundItems;
    // A read of every slot of every cell makes nothing.
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x)
            for (int s = 0; s < GroundSlots; ++s) ASSERT_EQ(ground.at(s, x, y), ItemRec{});
    EXPECT_EQ(ground.HeldCells(), 0);

    // Writes go through the non-const call operator as (slot, x, y); slots 0 and 1 of (0, 0) share
    // one cell, so three writes make two held cells.
    g->GroundItems(29, 75, 45).Code = "m67";
    g->GroundItems(0, 0, 0).Code = "med";
    g->GroundItems(1, 0, 0).Code = "ak";
    EXPECT_EQ(ground.HeldCells(), 2);
    EXPECT_EQ(ground(29, 75, 45).Code, "m67");
    EXPECT_EQ(ground(0, 0, 0).Code, "med");
    EXPECT_EQ(ground(1, 0, 0).Code, "ak");
    EXPECT_EQ(ground(2, 0, 0), ItemRec{});     // a held cell's other slots are empty
    EXPECT_EQ(ground(29, 74, 45), ItemRec{});  // and so are the neighbours
    EXPECT_EQ(ground(29, 75, 44), ItemRec{});
}

// Slot 29 and cell (75, 45) are the last inside; each case steps one past an edge, through both
// the non-const and the const at.
TEST(GroundGrid, ASlotOffTheGroundIsAGameErrorToReadAndToWrite) {
    auto g = makeGame();
    struct Case {
        long slot, x, y;
    };
    for (const Case c :
         {Case{-1, 0, 0}, {30, 0, 0}, {0, -1, 0}, {0, 76, 0}, {0, 0, -1}, {0, 0, 46}}) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.x) + " " +
                     std::to_string(c.y));
        EXPECT_THROW(g->GroundItems.at(c.slot, c.x, c.y), GameError);
        EXPECT_THROW(std::as_const(g->GroundItems).at(c.slot, c.x, c.y), GameError);
    }
    // A non-const access that threw made no cell.
    EXPECT_EQ(g->GroundItems.HeldCells(), 0);
}

TEST(InventorySlots, AreMadeOnlyWhenWrittenAndReadAsEmptyUntilThen) {
    auto g = makeGame();
    const UnitRec& charge = g->Units[120];
    for (long s = 0; s < InventorySize; ++s) ASSERT_EQ(charge.Inventory[s], ItemRec{});
    for (const ItemRec& item : charge.Inventory) ASSERT_EQ(item, ItemRec{});
    EXPECT_FALSE(charge.Inventory.Held());
    // Comparing whole records treats unmade slots as empty, so an untouched fighter equals a
    // default one.
    EXPECT_TRUE(charge == UnitRec{});

    g->Units[120].Inventory[SlotDrag].Code = "ak";
    EXPECT_TRUE(charge.Inventory.Held());
    EXPECT_EQ(charge.Inventory[SlotDrag].Code, "ak");
    EXPECT_EQ(charge.Inventory[SlotHand], ItemRec{});
    EXPECT_FALSE(charge == UnitRec{});
    g->Units[120].Inventory[SlotDrag] = ItemRec{};
    EXPECT_TRUE(charge == UnitRec{});  // made but empty is still empty

    // -1 and InventorySize are the first indexes outside the slots on each side.
    for (long slot : {-1L, long(InventorySize)}) {
        EXPECT_THROW(g->Units[5].Inventory[slot], GameError);
        EXPECT_THROW(std::as_const(g->Units[5]).Inventory[slot], GameError);
    }
    EXPECT_FALSE(g->Units[5].Inventory.Held());
}

TEST(InventorySlots, CopiesAreWholeAndASlotStaysPutThroughAssignments) {
    auto g = makeGame();
    UnitRec& fighter = g->Units[0];
    fighter.Inventory[SlotHead].Code = "helmet";
    ItemRec& head = fighter.Inventory[SlotHead];

    g->Units[60] = fighter;  // the squad stored
    g->Units[60].Inventory[SlotHead].Code = "cap";
    EXPECT_EQ(head.Code, "helmet");  // a copy, not a share

    fighter = g->Units[60];
    EXPECT_EQ(head.Code, "cap");  // the same slot, written over
    // Assigning an empty record clears the slot in place: head stays valid and reads empty, while
    // Units[60] keeps its own copy.
    fighter = UnitRec{};
    EXPECT_EQ(head, ItemRec{});
    EXPECT_EQ(&fighter.Inventory[SlotHead], &head);
    EXPECT_EQ(g->Units[60].Inventory[SlotHead].Code, "cap");
}

}  // namespace bv
