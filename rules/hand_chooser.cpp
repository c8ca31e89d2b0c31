/*
 * Steps the current fighter's hand slot through the catalogue or through quantities. CatalogIndex
 * and VariantIndex on Game hold the chooser's place between calls. The step is applied to them,
 * then the hand item is rebuilt from the new entry, or given the chosen capacity with rounds set
 * to it.
 */
#include "rules/hand_chooser.h"

#include <algorithm>

#include "content/catalogue.h"

namespace bv {

namespace {

// Size v of a supply, 0 past the last.
int16_t SizeAt(const SupplyRec& supply, int v) {
    return v >= 0 && v < supply.Sizes.size() ? supply.Sizes[v] : 0;
}

}  // namespace

HandChoice ChooseHandItem(Game& g, ChooserStep held) {
    HandChoice choice;
    const int16_t last = static_cast<int16_t>(g.Weapons.size()) - 1;
    if (last < 1) return choice;  // nothing to offer but the bare hand
    choice.stepped = true;
    // The clamp keeps a stale index inside the catalogue before the entry is read.
    g.CatalogIndex = std::clamp<int16_t>(g.CatalogIndex, 0, last);
    const WeaponRec& before = g.Weapons[static_cast<size_t>(g.CatalogIndex)];
    const Category cat = ItemCategory(g, before.Code);
    const SupplyRec sizes = SupplyLookup(g, before.Supply);

    switch (held) {
    case ChooserStep::PreviousEntry:
        // Stepping back stops at entry 1, so it never reaches entry 0.
        if (g.CatalogIndex > 1) --g.CatalogIndex;
        break;
    case ChooserStep::NextEntry:
        if (g.CatalogIndex < last) ++g.CatalogIndex;
        break;
    case ChooserStep::PreviousQuantity:
        if (g.VariantIndex > 0) --g.VariantIndex;
        break;
    case ChooserStep::NextQuantity:
        if (g.VariantIndex < 6) ++g.VariantIndex;
        // Weapons count variant 0 as empty and variant v as size v-1, while things use size v. A
        // step that lands on size 0 is undone: with sizes {30, 20}, a weapon goes 0, 1, 2 and then
        // stays at 2.
        if ((cat == Category::Weapon && SizeAt(sizes, g.VariantIndex - 1) == 0) ||
            (cat == Category::Thing && SizeAt(sizes, g.VariantIndex) == 0))
            --g.VariantIndex;
        break;
    case ChooserStep::None: break;
    }

    ItemRec& hand = g.unit().Inventory[SlotHand];
    if (held == ChooserStep::PreviousEntry || held == ChooserStep::NextEntry) {
        g.VariantIndex = 0;
        choice.variants = ComesInSizes(
            WeaponLookup(g, g.Weapons[static_cast<size_t>(g.CatalogIndex)].Code).Class);
        ItemFromWeapon(g, hand, g.CatalogIndex);
    } else if (held == ChooserStep::PreviousQuantity || held == ChooserStep::NextQuantity) {
        int16_t capacity = 0;
        if (cat == Category::Weapon)
            capacity = g.VariantIndex == 0 ? 0 : SizeAt(sizes, g.VariantIndex - 1);
        else if (cat == Category::Thing)
            capacity = SizeAt(sizes, g.VariantIndex);
        if (cat != Category::Unlisted) hand.Capacity = static_cast<uint8_t>(capacity);
        hand.Rounds = hand.Capacity;
    }
    return choice;
}

}  // namespace bv
