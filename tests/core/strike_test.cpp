/*
 * Tests of digging, close blows, first aid and dropped items, each run on a fresh CombatBattle and
 * checked through the log lines, sounds, painted cells and ground slots the rules leave behind.
 * UnitHit and CellDig take cell coordinates, while the cure goes through UnitAct with pixel
 * coordinates: the cases put pixel 105 in cell 5 and pixels 25 and 45 in cells 1 and 2. What an
 * action cost is read back from the fighter's Time, which starts at 100 here.
 */
#include <gtest/gtest.h>

#include "combat_view.h"
#include "rules/actions.h"
#include "rules/hits.h"
#include "rules/strike.h"

namespace bv::test {
namespace {

// Each case gives a cell's Kind, Tile and Strength, digs by delta and states what they must be
// after. The cases keep Strength between 0 and 200: a dig at 0 or a fill at 200 changes nothing
// and paints nothing, and kind 5 is never dug. A dig down to 80 turns kind 0 into kind 7 with tile
// 15, while one that leaves 100 or more gives kind 0 and tile 0.
TEST(CellDig, ChangesTheGroundLevelAndItsLookWithinLimits) {
    struct Case {
        const char* name;
        int16_t kind, tile, level, delta;
        int16_t levelAfter, tileAfter, kindAfter;
        bool painted;
    };
    const Case cases[] = {
        {"first dig on a patterned surface", 0, 3, 200, -20, 180, 0, 0, true},
        {"sixth dig", 0, 0, 100, -20, 80, 15, 7, true},
        {"last dig", 7, 15, 10, -20, 0, 16, 7, true},
        {"fill to the brim", 7, 15, 190, 20, 200, 0, 0, true},
        {"a crater of -100", 0, 0, 200, -100, 100, 0, 0, true},
        {"no change resets the look", 0, 5, 120, 0, 120, 0, 0, true},
        {"deep trench takes no more digging", 7, 16, 0, -20, 0, 16, 7, false},
        {"level ground takes no more filling", 0, 2, 200, 20, 200, 2, 0, false},
        {"stone is not dug", 5, 4, 200, -20, 200, 4, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatBattle b;
        // Only the tile, kind and level vary from case to case; the level is read back through
        // Strength.
        b.g.Cells(3, 3) = CellRec{-1, c.tile, c.kind, c.level, 0, 0, 0};
        CellDig(b.g, 3, 3, c.delta);
        const CellRec& cell = b.g.Cells(3, 3);
        EXPECT_EQ(cell.Strength, c.levelAfter);
        EXPECT_EQ(cell.Tile, c.tileAfter);
        EXPECT_EQ(cell.Kind, c.kindAfter);
        // A cell that is written is painted exactly once, even when a zero delta only resets its
        // look.
        EXPECT_EQ(b.cv.paintedCells.size(), c.painted ? 1u : 0u);
    }
}

// 94 is the starting 100 less the six given to the bowie, charged whether the blow aims at Ann's
// own cell, an empty neighbour or Zed two cells off; none of these makes a sound or a log line.
TEST(UnitHit, ABlowAtNobodyCostsItsTimeAndDoesNothingElse) {
    const std::pair<int, int> aims[] = {{5, 5}, {6, 6}, {7, 5}};  // own, empty, two away
    for (const auto& [x, y] : aims) {
        CombatBattle b;
        b.weapon("bowie", 20, 6).Modes[ModeHit] = 1;
        b.fighter(0, "Ann", 5, 5);
        b.fighter(20, "Zed", 7, 5);
        b.select(0);
        b.arm("bowie", 1);
        UnitHit(b.g, static_cast<int16_t>(x), static_cast<int16_t>(y));
        EXPECT_EQ(b.g.Units[0].Time, 94);
        EXPECT_TRUE(b.cv.log.empty());
        EXPECT_TRUE(b.cv.sounds.empty());
    }
}

// Ann at (1, 0) strikes Zed at (0, 0), on the edge of the field. The blow is still resolved: the
// bowie's sound plays, the log opens with the distance 1, and the bullet carries the bowie's power
// of 20 with a horizon of 1200.
TEST(UnitHit, ABlowAtANeighbourOnTheFieldsEdgeIsResolved) {
    CombatBattle b;
    b.weapon("bowie", 20, 6).Modes[ModeHit] = 1;
    b.fighter(0, "Ann", 1, 0);
    b.fighter(20, "Zed", 0, 0);
    b.select(0);
    b.arm("bowie", 1);
    UnitHit(b.g, 0, 0);
    EXPECT_EQ(b.g.Units[0].Time, 94);
    ASSERT_FALSE(b.cv.sounds.empty());
    EXPECT_EQ(b.cv.sounds.front(), "weapons/bowie");
    ASSERT_FALSE(b.cv.log.empty());
    EXPECT_EQ(b.cv.log.front().rfind("dist: 1, ", 0), 0u);
    EXPECT_EQ(b.g.Bullet.Power, 20);
    EXPECT_EQ(b.g.Bullet.Horizon, 1200);
}

// Pixel 105, 105 is Ann's own cell (5, 5). The first use empties the one-use kit and leaves a
// bullet of power -10. The second use still costs ten time, but it only plays the empty sound.
TEST(UnitCure, PaysTenTimeAndAUseThenTreatsTheFighterOnTheCell) {
    CombatBattle b;
    b.fighter(0, "Ann", 5, 5).Health = 40;
    b.select(0);
    b.arm("med", 1);
    b.g.rng.seed(2);
    UnitAct(b.g, 105, 105);  // its own cell
    EXPECT_EQ(b.g.Units[0].Time, 90);
    EXPECT_EQ(b.g.Units[0].Inventory[SlotHand].Rounds, 0);
    EXPECT_EQ(b.cv.sounds.front(), "weapons/med");
    EXPECT_EQ(b.g.Bullet.Power, -10);

    b.cv.sounds.clear();
    UnitAct(b.g, 105, 105);  // the kit is used up
    EXPECT_EQ(b.g.Units[0].Time, 80);
    EXPECT_EQ(b.cv.sounds, std::vector<std::string>{"weapons/empty"});
}

// The time and the kit's use are paid before the target is looked at: a
// cure at nobody, or too far, costs them and does nothing else.
TEST(UnitCure, PaysBeforeItLooksForThePatient) {
    const std::pair<int16_t, int16_t> aims[] = {
        {25, 105}, {45, 105}, {-5, 105}};  // empty, two away, off the field
    for (const auto& [px, py] : aims) {
        SCOPED_TRACE(px);
        CombatBattle b;
        b.fighter(0, "Ann", 0, 5);
        b.fighter(1, "Bea", 2, 5).Health = 40;
        b.select(0);
        b.arm("med", 2);
        // Power 77 marks the bullet as untouched, since a cure that reached a patient would
        // overwrite it.
        b.g.Bullet.Power = 77;
        b.g.rng.seed(6);
        Draws d(b.g.rng);

        UnitAct(b.g, px, py);

        EXPECT_EQ(b.g.Units[0].Time, 90);
        // The kit, armed with two uses, is down to one even though nobody was treated.
        EXPECT_EQ(b.g.Units[0].Inventory[SlotHand].Rounds, 1);
        EXPECT_EQ(b.g.Units[1].Health, 40);
        EXPECT_EQ(b.g.Bullet.Power, 77);
        EXPECT_TRUE(b.cv.sounds.empty());
        EXPECT_TRUE(b.cv.log.empty());
        EXPECT_TRUE(DrewAsForetold(b.g, d));
    }
}

TEST(UnitDropItems, TheHandBodyAndPackFallButThePacksContentsStay) {
    CombatBattle b;
    UnitRec& ann = b.fighter(0, "Ann", 5, 5);
    b.fighter(1, "Bea", 9, 9);
    b.select(0);
    ann.Inventory[SlotHand].Code = "ak";
    ann.Inventory[SlotHead].Code = "helmet";
    ann.Inventory[SlotBack].Code = "pack";
    ann.Inventory[11].Code = "7ak";
    // Ground slot 0 of the cell is already taken, so the hand, head and back items land in slots
    // 1, 2 and 3, in that order.
    b.g.GroundItems.at(0, 5, 5).Code = "med";

    DropCurUnitItems(b.g);

    EXPECT_EQ(b.g.GroundItems.at(1, 5, 5).Code, "ak");
    EXPECT_EQ(b.g.GroundItems.at(2, 5, 5).Code, "helmet");
    EXPECT_EQ(b.g.GroundItems.at(3, 5, 5).Code, "pack");
    EXPECT_EQ(ann.Inventory[11].Code, "7ak");
    EXPECT_EQ(ann.Inventory[SlotBack].Code, "");
    EXPECT_EQ(ann.Hand.Code, "hand");  // a squad fighter's hand follows
    EXPECT_TRUE(b.cv.logged("weapon dropped"));
}

// A fighter shot dead lets fall every slot from its hand to its last
// pocket (0 to 9), in slot order; what lies in its pack stays with it.
TEST(UnitDropItems, ADyingFighterDropsSlotsZeroToNine) {
    CombatBattle b;
    b.fighter(0, "Ann", 5, 5);
    UnitRec& zed = b.fighter(20, "Zed", 6, 5);
    b.fighter(21, "Yul", 30, 30);  // the battle goes on
    // Zed's health is already 0, so the hit ResolveHit settles from Ann leaves him dead and sets
    // off the drop.
    zed.Health = 0;
    for (int slot = 0; slot <= SlotPackFirst; ++slot)
        zed.Inventory[slot].Code = "item" + std::to_string(slot);
    b.select(0);

    ResolveHit(b.g, 0, 20);

    ASSERT_EQ(zed.Status, StatusDead);
    for (int slot = 0; slot <= 9; ++slot) {
        EXPECT_EQ(b.g.GroundItems.at(slot, 6, 5).Code, "item" + std::to_string(slot));
        EXPECT_EQ(zed.Inventory[slot].Code, "");
    }
    EXPECT_EQ(b.g.GroundItems.at(10, 6, 5).Code, "");
    EXPECT_EQ(zed.Inventory[SlotPackFirst].Code, "item10");
}

// Every ground slot of Zed's cell is full, so the hand item stays carried. The cell is still
// marked: entry 120 stands in column 5, and BlockLast for the marker block is 0.
TEST(UnitDropItems, AFullCellLeavesEverythingCarriedButStillMarksTheCell) {
    CombatBattle b;
    UnitRec& zed = b.fighter(20, "Zed", 5, 5);
    b.select(20);
    zed.Inventory[SlotHand].Code = "ak";
    for (int s = 0; s < GroundSlots; ++s) b.g.GroundItems.at(s, 5, 5).Code = "7ak";
    UnitDropItems(b.g, 20);
    EXPECT_EQ(zed.Inventory[SlotHand].Code, "ak");
    EXPECT_EQ(b.g.BlockLast[BlockMarkers], 0);
    EXPECT_EQ(b.g.Units[120].CellX, 5);
}

}  // namespace
}  // namespace bv::test
