// The item in a fighter's hand as its working weapon: the catalogue copy,
// the fire-mode list, the working round counters and the weapon bar.
#pragma once

#include <optional>
#include <string>

#include "content/game.h"

namespace bv {

// What the hand item does in the selected fire mode: "fire", "cure",
// "hit", "throw", "bloop", "shot", "gren", "charge", "dart", "varmint",
// "dig", or "" when no rule matches.
std::string HandAction(Game& g);

void HandItemSelect(Game& g);
// HandItemSelect, then the fighter's own fire mode (ModeIndex) back into
// the list: the weapon bar and the list become the current fighter's
// whoever they showed before. When the refresh hands over, the selection
// that follows shows the newly current fighter's instead.
void HandItemSelectKeepMode(Game& g);
void HandModesList(Game& g);
// Chooses entry `index` of the fire-mode list, as the player's choice in
// the list does: the list shows it and the working counters follow the
// mode (HandAmmoSync "real2fake").
void HandModeSelect(Game& g, int index);
// The chosen fire mode; none when the list is empty.
std::optional<ModeKind> SelectedMode(const Game& g);
// An entry's text in the list: "Aimed shot", "Burst [9]", "Dig", ...
std::string ModeText(const ModeEntry& entry);
// "real2fake" loads the working counters from the hand item, "fake2real"
// stores them back; both redraw the weapon bar and keep the mode.
void HandAmmoSync(Game& g, const std::string& direction);

}  // namespace bv
