// What the battle window's input handlers share: the gate that drops the
// player's input while an action runs, and the opening of the personal
// info window.
#pragma once

#include "content/game.h"

namespace bv {

// True while the player's clicks, keys, buttons and menus are to be
// dropped: an action is running (a turn, a walk, a blink, the computer's
// turn, the closing message) or the battle is over. Painting and the
// window system's own events carry on regardless.
inline bool InputDropped(const Game& g) { return g.Busy || g.GameOver; }

// Opens the personal info window on the current fighter; nothing when it
// is open already.
void OpenInfoWindow(Game& g);

}  // namespace bv
