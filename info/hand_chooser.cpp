// The hand item chooser: steps the right hand through the catalogue and
// through the quantities its supply offers, from the keys or the arrow
// pictures, repeating faster and faster while a step is held.
#include <QTimer>
#include <algorithm>

#include "content/catalogue.h"
#include "content/shared.h"
#include "info/info_layout.h"
#include "info/info_window.h"

namespace bv {

namespace {

// Size v of a supply, 0 past the last.
int16_t SizeAt(const SupplyRec& supply, int v) {
    return v >= 0 && v < supply.Sizes.size() ? supply.Sizes[v] : 0;
}

}  // namespace

// Steps the hand of the window's fighter, whoever the battle acts for.
void InfoWindow::ChooseHandItem() {
    ActingFor owner(g, owner_);
    const int16_t last = static_cast<int16_t>(g.Weapons.size()) - 1;
    if (last < 1) return;  // nothing to offer but the bare hand
    g.CatalogIndex = std::clamp<int16_t>(g.CatalogIndex, 0, last);
    const WeaponRec& before = g.Weapons[static_cast<size_t>(g.CatalogIndex)];
    const std::string cat = ItemCategory(g, before.Code);
    const SupplyRec sizes = SupplyLookup(g, before.Supply);

    switch (ArrowHeld) {
    case 1:
        if (g.CatalogIndex > 1) --g.CatalogIndex;
        break;
    case 2:
        if (g.CatalogIndex < last) ++g.CatalogIndex;
        break;
    case 3:
        if (g.VariantIndex > 0) --g.VariantIndex;
        break;
    case 4:
        if (g.VariantIndex < 6) ++g.VariantIndex;
        if ((cat == "Weapon" && SizeAt(sizes, g.VariantIndex - 1) == 0) ||
            (cat == "Thing" && SizeAt(sizes, g.VariantIndex) == 0))
            --g.VariantIndex;
        break;
    default: break;
    }

    ItemRec& hand = g.unit().Inventory[SlotHand];
    if (ArrowHeld == 1 || ArrowHeld == 2) {
        g.VariantIndex = 0;
        const std::string cls = WeaponLookup(g, g.Weapons[static_cast<size_t>(g.CatalogIndex)].Code).Class;
        const bool variants = cls == "m" || cls == "a";
        imgUpDn[2]->setVisible(variants);
        imgUpDn[3]->setVisible(variants);
        ItemFromWeapon(g, hand, g.CatalogIndex);
    } else if (ArrowHeld == 3 || ArrowHeld == 4) {
        int16_t capacity = 0;
        if (cat == "Weapon")
            capacity = g.VariantIndex == 0 ? 0 : SizeAt(sizes, g.VariantIndex - 1);
        else if (cat == "Thing")
            capacity = SizeAt(sizes, g.VariantIndex);
        if (cat == "Weapon" || cat == "Thing") hand.Capacity = static_cast<uint8_t>(capacity);
        hand.Rounds = hand.Capacity;
    }
    ShowSlot(SlotHand);
    ShowHandFlag();
}

void InfoWindow::imgUpDn_MouseDown(int index) {
    if (InputWaits()) return;
    ArrowHeld = static_cast<int16_t>(index + 1);
    ChooseHandItem();
}

void InfoWindow::imgUpDn_MouseUp(int) {
    ArrowHeld = 0;
    timerArrow->setInterval(400);
}

void InfoWindow::timerArrow_Timer() {
    if (ArrowHeld <= 0 || InputWaits()) return;
    const int interval = timerArrow->interval();
    timerArrow->setInterval(static_cast<int>(RoundHalfEven(interval - interval / 10.0)));
    ChooseHandItem();
}

}  // namespace bv
