/*
 * Puts a freshly loaded item in the current fighter's hand and runs hand item, then mode,
 * selection.
 */
#include "combat_view.h"

#include "rules/hand.h"

namespace bv::test {

void CombatBattle::arm(const std::string& code, int rounds, int mode, int rounds2) {
    ItemRec& item = g.unit().Inventory[SlotHand];
    item = ItemRec{};
    item.Code = code;
    item.Capacity = 30;
    item.Rounds = static_cast<uint8_t>(rounds);
    item.Capacity2 = 5;
    item.Rounds2 = static_cast<uint8_t>(rounds2);
    // The mode index refers to the list this selection builds.
    HandItemSelect(g);
    HandModeSelect(g, mode);
}

}  // namespace bv::test
