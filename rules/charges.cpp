#include "rules/charges.h"

#include <string>
#include <utility>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/cell_effects.h"
#include "rules/cell_objects.h"
#include "rules/geometry.h"
#include "rules/markers.h"
#include "rules/strike.h"
#include "rules/turns.h"

namespace bv {

namespace {

std::string ChargeNumber(int entry) { return std::to_string(entry - ChargeBase); }

// Takes charge `entry` out of the block: the later ones move down a place,
// and the place given up keeps what it held.
void RemoveChargeAt(Game& g, int entry) {
    const int16_t x = g.Units[entry].CellX;
    const int16_t y = g.Units[entry].CellY;
    RemoveCellObject(g, BlockCharges, entry);
    g.view->PaintCell(x, y);
}

// The ground slot of (x, y) holding the c4 a charge there lies as: a
// single one, as a thrown charge lands, before a stack put down there;
// -1 when no c4 lies there.
int ChargeItemSlot(const Game& g, int16_t x, int16_t y) {
    int stack = -1;
    for (int s = 0; s < GroundSlots; ++s) {
        const ItemRec& item = g.GroundItems.at(s, x, y);
        if (item.Code != "c4") continue;
        if (item.Rounds == 1) return s;
        if (stack == -1) stack = s;
    }
    return stack;
}

// A charge that blew up is spent: its c4 leaves the ground, and the
// cell's marker goes with the cell's last item.
void SpendChargeItem(Game& g, int16_t x, int16_t y) {
    const int slot = ChargeItemSlot(g, x, y);
    if (slot == -1) return;
    g.GroundItems.at(slot, x, y) = ItemRec{};
    for (int s = 0; s < GroundSlots; ++s)
        if (!std::as_const(g.GroundItems).at(s, x, y).Code.empty()) return;
    WeaponRemove(g, x, y);
}

}  // namespace

void ChargeAdd(Game& g, int16_t x, int16_t y) {
    // Twenty charges fill the block; one more stays an inert item on the ground.
    const int entry = AddCellObject(g, BlockCharges, ChargeCapacity, "charge", x, y);
    if (entry < 0) return;
    g.view->AddToLog("charge " + ChargeNumber(entry) + " set", LogLine::Finish);
    const WeaponRec c4 = WeaponLookup(g, "c4");
    UnitRec& charge = g.Units[entry];
    charge.Hand.Power = c4.Power;
    charge.Hand.Accuracy = c4.Accuracy;
    charge.Time = ChargeCountdown;
    g.view->PaintCell(x, y);
}

void ChargeRemove(Game& g, int16_t x, int16_t y) {
    const int entry = FirstCellObject(g, BlockCharges, x, y);
    if (entry >= 0) RemoveChargeAt(g, entry);
}

void ChargeTick(Game& g) {
    // A fighter a blast hits hands nothing over (hit resolution holds it);
    // should a blast ever hand over all the same, CurUnit is no longer
    // this walk's and the countdown stops.
    const SelectionWatch watch(g);
    g.CurUnit = ChargeBase;
    while (!g.GameOver && !watch.Moved() && g.CurUnit <= ChargeBase + g.BlockLast[BlockCharges]) {
        UnitRec& charge = g.unit();
        charge.Time = static_cast<int16_t>(charge.Time - 10);
        const std::string n = ChargeNumber(g.CurUnit);
        g.view->AddToLog("charge " + n + " counts " + std::to_string(charge.Time), LogLine::Finish);
        if (charge.Time > 0) {
            g.CurUnit = static_cast<int16_t>(g.CurUnit + 1);
            continue;
        }
        g.view->AddToLog("charge " + n + " blow", LogLine::Finish);
        const int entry = g.CurUnit;
        const int16_t x = charge.CellX, y = charge.CellY;
        ChargeBlow(g, x, y);
        SpendChargeItem(g, x, y);
        // The next charge moves into this place and is walked next.
        g.CurUnit = static_cast<int16_t>(entry);
        RemoveChargeAt(g, entry);
    }
}

void ChargeBlow(Game& g, int16_t x, int16_t y) {
    const int16_t source = g.CurUnit;
    g.Bullet.Power = g.Units[source].Hand.Power;
    g.Bullet.Accuracy = g.Units[source].Hand.Accuracy;
    g.view->ShowCellEffect(CellEffect::Blast, x, y);
    g.view->PlaySound("weapons/gren40", x);
    for (int16_t i = static_cast<int16_t>(x - 1); i <= x + 1; ++i) {
        for (int16_t j = static_cast<int16_t>(y - 1); j <= y + 1; ++j) {
            if (!InMap(i, j)) continue;
            BulletCell(g, i, j);
            if (g.GameOver) return;
        }
    }
    // A blast beyond the field's edge digs no crater.
    if (!InMap(x, y)) return;
    const int16_t power = g.Units[g.CurUnit].Hand.Power;
    CellDig(g, x, y, static_cast<int16_t>(-RoundHalfEven(power / 2.0)));
}

}  // namespace bv
