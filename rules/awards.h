// Decorations of the player's squad: the award rule and the wording of
// how often an award is held.
#pragma once

#include <cstdint>
#include <string>

#include "content/game.h"

namespace bv {

// Decorates team 0 at the end of an engagement: a Purple Heart for the
// dead and the ever wounded, a Good Conduct Medal for everyone. Leaves
// CurUnit one past the team's last entry.
void AwardTeam(Game& g);
// Gives the award abbreviated `code` to the current fighter, or the next
// grade when a non-repeatable, cascading award is already held; logs the
// citation and shows the new ribbon framed on the personal info window.
void AwardGive(Game& g, const std::string& code);
// "", "2nd ", "3rd ", "4th " ... "100th " for the current fighter's count
// of award k; "" past 100.
std::string AwardOrdinal(const Game& g, int16_t k);

}  // namespace bv
