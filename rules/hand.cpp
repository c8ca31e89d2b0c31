/*
 * Ties the current fighter's hand slot to its working weapon. HandItemSelect looks the slot's item
 * up in the catalogue, and HandModesList builds the fire-mode list from fixed lists or catalogue
 * counts. HandAmmoSync copies the chosen mode's load between the item and the fighter's working
 * counters. HandAction classifies what the hand does from its code, supply and mode. ActionOwner
 * makes an action's starter current again after a hand-over, then returns control to the fighter
 * selected by the hand-over.
 */
#include "rules/hand.h"

#include <array>
#include <vector>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/turns.h"

namespace bv {

namespace {

// Items whose list is fixed, whatever their catalogue counts say.
std::vector<ModeEntry> FixedModes(const std::string& code) {
    if (code == "bsl" || code == "mpl") return {{ModeKind::Hit}, {ModeKind::Dig}, {ModeKind::Fill}};
    if (code == "etool")
        return {{ModeKind::Hit}, {ModeKind::Dig}, {ModeKind::Fill}, {ModeKind::Fold}};
    if (code == "etoolfold") return {{ModeKind::Unfold}};
    if (code == "med") return {{ModeKind::Cure}};
    return {};
}

// The catalogue's modes by their place in WeaponRec::Modes.
constexpr ModeKind CatalogueModes[7] = {ModeKind::Aimed,    ModeKind::Snap,      ModeKind::Burst,
                                        ModeKind::FullAuto, ModeKind::Secondary, ModeKind::Hit,
                                        ModeKind::Throw};

std::vector<std::string> ModeTexts(const std::vector<ModeEntry>& entries) {
    std::vector<std::string> texts;
    for (const ModeEntry& e : entries) texts.push_back(ModeText(e));
    return texts;
}

// These three classes read Capacity2 and Rounds2 of the hand item instead of its first load.
bool UsesSecondLoad(ActionClass action) {
    return action == ActionClass::Bloop || action == ActionClass::Shot ||
           action == ActionClass::Dart;
}

}  // namespace

ActionClass HandAction(Game& g) {
    const WeaponRec& hand = g.unit().Hand;
    const std::string& code = hand.Code;
    const std::optional<ModeKind> mode = SelectedMode(g);
    ActionClass action = ActionClass::None;
    // Later rules overwrite earlier ones, so the code lists below win. An m4m203 in Secondary mode
    // gives Bloop although it is a weapon, and a knife in any mode but Hit or Throw keeps what the
    // earlier lines set.
    if (CategoryOf(hand.Class) == Category::Weapon) action = ActionClass::Fire;
    if (code == "med") action = ActionClass::Cure;
    if (hand.Supply == "knife" && mode == ModeKind::Hit) action = ActionClass::Hit;
    if (hand.Supply == "knife" && mode == ModeKind::Throw) action = ActionClass::Throw;
    if (OneOf(code, {"m4m203", "steyrm203", "xm8xm320", "famasm203"}))
        action = mode == ModeKind::Secondary ? ActionClass::Bloop : ActionClass::Fire;
    else if (OneOf(code, {"xm8lss", "mkey"}))
        action = mode == ModeKind::Secondary ? ActionClass::Shot : ActionClass::Fire;
    else if (OneOf(code, {"m203", "mm1"}))
        action = ActionClass::Bloop;
    else if (OneOf(code, {"m67", "m67a2", "m367"}))
        action = ActionClass::Gren;
    else if (code == "c4")
        action = ActionClass::Charge;
    else if (OneOf(code, {"nova", "spas", "super90", "jackham", "rem870l", "rem870m", "rem870s",
                          "rem870gs"}))
        action = ActionClass::Shot;
    else if (OneOf(code, {"crossbow", "airpipe"}))
        action = ActionClass::Dart;
    else if (OneOf(code, {"anschutz", "american"}))
        action = ActionClass::Varmint;
    else if (OneOf(code, {"etool", "etoolfold", "bsl", "mpl"}))
        action = ActionClass::Dig;
    return action;
}

void HandItemSelect(Game& g) {
    UnitRec& u = g.unit();
    std::string code = u.Inventory[SlotHand].Code;
    // An empty slot, or any Thing other than the kit, is held as the bare hand entry.
    if (code.empty() || (code != "med" && ItemCategory(g, code) == Category::Thing)) code = "hand";
    u.Hand = WeaponLookup(g, code);
    g.HandCodeLast = g.HandCode;
    g.HandCode = u.Hand.Code;
    // A changed code rebuilds the list, which resets the choice to the first entry and syncs the
    // counters itself. The same code keeps the choice and only re-reads the counters.
    if (*g.HandCodeLast != g.HandCode)
        HandModesList(g);
    else
        HandAmmoSync(g, AmmoSync::RealToFake);
    if (PanelShowsCurrent(g)) g.view->ShowInvSlot(SlotHand);
    ShowStatus(g, StatusMode::Durab);
    const UnitRec& now = g.unit();
    if (PanelShowsCurrent(g))
        g.view->ShowHandFlag(now.Hand.Country, CountryName(g, now.Hand.Country));
}

void HandItemSelectKeepMode(Game& g) {
    // Read before the selection, because HandModesList and HandAmmoSync overwrite ModeIndex with
    // the new list's choice.
    const int mode = g.unit().ModeIndex;
    const SelectionWatch watch(g);
    HandItemSelect(g);
    if (g.GameOver || watch.Moved()) return;
    const int count = static_cast<int>(g.ModeList.size());
    // A saved mode past the end of the new list falls back to entry 0; an empty list chooses
    // nothing.
    if (count > 0) HandModeSelect(g, mode < count ? mode : 0);
}

void HandModesList(Game& g) {
    const std::string& code = g.unit().Hand.Code;
    std::vector<ModeEntry> modes = FixedModes(code);
    if (modes.empty()) {
        const WeaponRec entry = WeaponLookup(g, code);
        for (int m = 0; m < 7; ++m)
            if (entry.Modes[m] > 0)
                modes.push_back({CatalogueModes[m], m == ModeBurst ? entry.Modes[m] : int16_t{0}});
    }
    // The first entry is chosen, and the counters follow it; with nothing
    // to choose they still follow the hand item.
    g.ModeList = modes;
    g.ModeSelected = static_cast<int16_t>(modes.empty() ? -1 : 0);
    if (PanelShowsCurrent(g)) g.view->ShowModeList(ModeTexts(g.ModeList), g.ModeSelected);
    HandAmmoSync(g, AmmoSync::RealToFake);
}

void HandModeSelect(Game& g, int index) {
    if (index < 0 || index >= static_cast<int>(g.ModeList.size()))
        throw GameError("fire mode " + std::to_string(index) + " is not in the list");
    g.ModeSelected = static_cast<int16_t>(index);
    if (PanelShowsCurrent(g)) g.view->ShowModeSelected(index);
    HandAmmoSync(g, AmmoSync::RealToFake);
}

std::optional<ModeKind> SelectedMode(const Game& g) {
    if (g.ModeSelected < 0) return std::nullopt;
    // at() throws when ModeSelected points past the end of the list.
    return g.ModeList.at(static_cast<size_t>(g.ModeSelected)).Kind;
}

std::string ModeText(const ModeEntry& entry) {
    switch (entry.Kind) {
    case ModeKind::Aimed: return "Aimed shot";
    case ModeKind::Snap: return "Snap shot";
    case ModeKind::Burst: return "Burst [" + std::to_string(entry.Count) + "]";
    case ModeKind::FullAuto: return "Full auto";
    case ModeKind::Secondary: return "Secondary";
    case ModeKind::Hit: return "Hit";
    case ModeKind::Throw: return "Throw";
    case ModeKind::Dig: return "Dig";
    case ModeKind::Fill: return "Fill";
    case ModeKind::Fold: return "Fold";
    case ModeKind::Unfold: return "Unfold";
    case ModeKind::Cure: return "Cure";
    }
    return {};
}

void HandAmmoSync(Game& g, AmmoSync direction) {
    UnitRec& u = g.unit();
    ItemRec& item = u.Inventory[SlotHand];
    // The current action picks the load, so the mode must already be chosen. The references below
    // write straight into the hand item for FakeToReal.
    const bool second = UsesSecondLoad(HandAction(g));
    uint8_t& capacity = second ? item.Capacity2 : item.Capacity;
    uint8_t& rounds = second ? item.Rounds2 : item.Rounds;
    switch (direction) {
    case AmmoSync::RealToFake:
        u.AmmoCapacity = capacity;
        u.AmmoRounds = rounds;
        break;
    case AmmoSync::FakeToReal:
        capacity = static_cast<uint8_t>(u.AmmoCapacity);
        rounds = static_cast<uint8_t>(u.AmmoRounds);
        break;
    }
    if (PanelShowsCurrent(g)) g.view->ShowWeaponBarRounds(u.AmmoRounds);
    // An empty list stores mode 0.
    u.ModeIndex = static_cast<uint8_t>(g.ModeSelected < 0 ? 0 : g.ModeSelected);
}

bool ActionOwner::TakeBack() {
    if (g_.GameOver) return false;
    if (g_.CurUnit == owner_) return true;
    if (g_.Units[owner_].Status == StatusDead) return false;
    // The order matters. The hold is taken first, and the panel is pinned to the fighter the
    // hand-over selected while that fighter is still current. Only then is the owner made current;
    // GiveBack undoes these in reverse.
    hold_.emplace(g_);
    panel_.emplace(g_, g_.CurUnit);
    acting_.emplace(g_, owner_);
    HandItemSelectKeepMode(g_);
    return !g_.GameOver;
}

void ActionOwner::GiveBack() {
    // Only a TakeBack that switched fighters sets acting_; when the owner was current all along,
    // there is nothing to give back.
    if (!acting_) return;
    acting_.reset();
    panel_.reset();
    if (!g_.GameOver) {
        HandItemSelectKeepMode(g_);
        // The list was built for the starter's hand, and a hit's target
        // may have shown its own meanwhile: this fighter's again, whatever
        // the code before.
        g_.view->ShowModeList(ModeTexts(g_.ModeList), g_.ModeSelected);
    }
    hold_.reset();
}

}  // namespace bv
