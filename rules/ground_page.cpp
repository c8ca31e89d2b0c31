#include "rules/ground_page.h"

#include "rules/charges.h"
#include "rules/geometry.h"
#include "rules/markers.h"

namespace bv {

void SyncGround(Game& g, PageSource& page, bool load) {
    UnitRec& u = g.unit();
    if (load) {
        u.ApcAhead = FacingAPC(g, g.CurUnit);
        page = {true, u.ApcAhead, u.CellX, u.CellY};
        for (int i = 0; i < GroundSlots; ++i)
            u.Inventory[SlotGroundFirst + i] =
                page.vehicle ? g.ApcStash[i] : g.GroundItems(i, page.x, page.y);
        return;
    }

    if (!page.held) return;
    page.held = false;
    if (page.vehicle) {
        // The stash takes the page; the fighter's own cell keeps its items
        // and its markers as they are.
        for (int i = 0; i < GroundSlots; ++i) g.ApcStash[i] = u.Inventory[SlotGroundFirst + i];
        return;
    }
    const int16_t x = page.x, y = page.y;
    int n = 0, c4 = 0;
    for (int i = 0; i < GroundSlots; ++i) {
        const ItemRec& item = u.Inventory[SlotGroundFirst + i];
        g.GroundItems(i, x, y) = item;
        if (!item.Code.empty()) ++n;
        if (item.Code == "c4") ++c4;
    }
    // A charge set on a cell lies there as a "c4" item too: the weapon
    // marker counts only what lies beyond the charges, and taking the last
    // "c4" item away disarms a charge.
    const int charges = ObjectsAt(g, x, y, ChargeBase);
    if (n - charges > 0)
        WeaponAdd(g, x, y);
    else
        WeaponRemove(g, x, y);
    if (charges > 0 && c4 == 0) ChargeRemove(g, x, y);
}

}  // namespace bv
