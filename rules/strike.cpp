#include "rules/strike.h"

#include <cstdlib>

#include "content/map_files.h"
#include "content/shared.h"
#include "rules/geometry.h"
#include "rules/hand.h"
#include "rules/hits.h"
#include "rules/markers.h"
#include "rules/turns.h"

namespace bv {

namespace {

constexpr int16_t LevelGround = 200;

// The occupant of a cell next to the current fighter, or -1 when the cell
// is off the field, too far, empty, or (unless allowed) its own.
int16_t NeighbourAt(const Game& g, int16_t x, int16_t y, bool ownCell) {
    const UnitRec& u = g.Units[g.CurUnit];
    if (!InMap(x, y)) return -1;
    if (std::abs(x - u.CellX) > 1 || std::abs(y - u.CellY) > 1) return -1;
    if (!ownCell && x == u.CellX && y == u.CellY) return -1;
    return g.Cells(x, y).Occupant;
}

// The first empty ground slot of cell (x, y), or -1 when all are taken.
int FreeGroundSlot(const Game& g, int16_t x, int16_t y) {
    for (int s = 0; s < GroundSlots; ++s)
        if (g.GroundItems.at(s, x, y).Code.empty()) return s;
    return -1;
}

// First aid paid for by `healer`. The kit is the healer's: when the time
// paid hands the turn on, the healer still uses its own kit from its own
// cell, and no other fighter's hand item pays for it.
void TreatWithKit(Game& g, ActionOwner& healer, int16_t x, int16_t y) {
    if (!Spend(g, 10, SpendKind::Time)) return;
    if (!healer.TakeBack()) return;
    if (!Spend(g, 1, SpendKind::Ammo)) {
        g.view->PlaySound("weapons/empty", SoundAtFighter);
        return;
    }
    const int16_t patient = NeighbourAt(g, x, y, true);
    if (patient == -1) return;
    g.view->PlaySound("weapons/med", SoundAtFighter);
    g.Bullet.Power = -10;
    g.Bullet.Accuracy = 200;
    g.Bullet.Horizon = 20;
    ResolveCure(g, g.CurUnit, patient);
}

}  // namespace

void UnitHit(Game& g, int16_t x, int16_t y) {
    if (!Spend(g, g.unit().Hand.TimeCost, SpendKind::Time)) return;
    const int16_t target = NeighbourAt(g, x, y, false);
    if (target == -1) return;
    const WeaponRec& hand = g.unit().Hand;
    g.view->PlaySound("weapons/" + hand.Sound, SoundAtFighter);
    g.Bullet.Power = hand.Power;
    g.Bullet.Accuracy = hand.Accuracy;
    g.Bullet.Horizon =
        ToInt16(hand.Range * static_cast<double>(CellSize), "weapon range of " + hand.Code);
    ResolveHit(g, g.CurUnit, target);
}

void UnitCure(Game& g, int16_t x, int16_t y) {
    ActionOwner healer(g);
    TreatWithKit(g, healer, x, y);
    healer.GiveBack();
}

void CellDig(Game& g, int16_t x, int16_t y, int16_t delta) {
    CellRec& cell = g.Cells(x, y);
    if (cell.Kind != KindTrenches && cell.Kind != KindSurface) return;
    if ((delta < 0 && cell.Strength == 0) || (delta > 0 && cell.Strength == LevelGround)) return;
    int level = cell.Strength + delta;
    if (level < 0) level = 0;
    if (level > LevelGround) level = LevelGround;
    cell.Strength = static_cast<int16_t>(level);
    if (level == 0) {
        cell.Tile = 16;  // deep trench
        cell.Kind = KindTrenches;
    } else if (level < 100) {
        cell.Tile = 15;  // shallow trench
        cell.Kind = KindTrenches;
    } else {
        cell.Tile = 0;  // plain ground
        cell.Kind = KindSurface;
    }
    g.view->PaintCell(x, y);
}

void UnitDropItems(Game& g, int16_t unit) {
    const int16_t x = g.Units[unit].CellX;
    const int16_t y = g.Units[unit].CellY;
    for (int16_t slot = 0; slot <= 9; ++slot) {
        const ItemRec& item = g.Units[unit].Inventory[slot];
        if (item.Code.empty()) continue;
        const int free = FreeGroundSlot(g, x, y);
        if (free == -1) continue;  // no room on the ground: it stays carried
        g.GroundItems.at(free, x, y) = item;
        InvSlotClear(g, slot, SecondLoad::Kept);
    }
    WeaponAdd(g, x, y);
    if (TeamOf(unit) == TeamPlayer) HandItemSelect(g);
}

void DropCurUnitItems(Game& g) { UnitDropItems(g, g.CurUnit); }

}  // namespace bv
