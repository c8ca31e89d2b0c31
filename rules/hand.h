// The item in a fighter's hand as its working weapon: the catalogue copy,
// the fire-mode list, the working round counters and the weapon bar.
#pragma once

#include <optional>
#include <string>

#include "content/game.h"
#include "rules/turns.h"

namespace bv {

// What the hand item does in the chosen fire mode (its action class):
// None when no rule matches. Every class but Cure, Hit and Dig sends
// projectiles; Bloop, Shot and Dart use the item's second load.
enum class ActionClass {
    None,
    Fire,
    Cure,
    Hit,
    Throw,
    Bloop,
    Shot,
    Gren,
    Charge,
    Dart,
    Varmint,
    Dig
};

ActionClass HandAction(Game& g);

void HandItemSelect(Game& g);
// HandItemSelect, then the fighter's own fire mode (ModeIndex) back into
// the list: the weapon bar and the list become the current fighter's
// whoever they showed before. When the refresh hands over, the selection
// that follows shows the newly current fighter's instead.
void HandItemSelectKeepMode(Game& g);
void HandModesList(Game& g);
// Chooses entry `index` of the fire-mode list, as the player's choice in
// the list does: the list shows it and the working counters follow the
// mode (HandAmmoSync from the item).
void HandModeSelect(Game& g, int index);
// The chosen fire mode; none when the list is empty.
std::optional<ModeKind> SelectedMode(const Game& g);
// An entry's text in the list: "Aimed shot", "Burst [9]", "Dig", ...
std::string ModeText(const ModeEntry& entry);
// Which way HandAmmoSync copies the load the current mode uses: from the
// hand item into the working counters (AmmoCapacity, AmmoRounds), or back.
enum class AmmoSync { RealToFake, FakeToReal };

// Copies the load one way, then redraws the weapon bar and keeps the mode
// in the fighter's ModeIndex.
void HandAmmoSync(Game& g, AmmoSync direction);

// The fighter who started an action, whose items the action uses. A
// payment inside the action may hand the turn on to the next fighter; where
// the rest of the action still does something with the starter's items (a
// thrown knife or grenade, a charge, a launcher's round, a kit's use),
// TakeBack makes the starter current again for it, with its own hand item
// and fire mode and the hand-over held (it has been made). Meanwhile the
// panel, its selection line, the weapon bar and the mode list stay with
// the fighter the hand-over selected (PanelKeptOn). GiveBack, once the
// action is over, gives the battle back to that fighter: its hand item
// and mode list.
class ActionOwner {
public:
    explicit ActionOwner(Game& g) : g_(g), owner_(g.CurUnit) {}
    // After a payment that may have handed over: the owner is current, made
    // current again when the turn moved on; false when the battle ended or
    // the owner died meanwhile (the other team's turn ran inside the
    // payment), and nothing more is done for it.
    bool TakeBack();
    void GiveBack();

private:
    Game& g_;
    int16_t owner_;
    std::optional<HandOverHold> hold_;
    std::optional<PanelKeptOn> panel_;
    std::optional<ActingFor> acting_;
};

}  // namespace bv
