// What the battle window's input handlers share: the gate that drops the
// player's input while an action runs, the running of an action beside
// the personal info window, and the window's key table.
#pragma once

#include <functional>
#include <span>

#include "content/game.h"

namespace bv {

// True while the player's clicks, keys, buttons and menus are to be
// dropped: an action is running (a turn, a walk, a blink, the computer's
// turn, the closing message) or the battle is over. Painting and the
// window system's own events carry on regardless.
inline bool InputDropped(const Game& g) { return g.Busy || g.GameOver; }

// Runs an action the player started on the battle window, the game busy
// meanwhile. An open personal info window gives its pages back first and
// takes them again afterwards (or closes when its fighter died), so every
// item lies in exactly one place while the rules act. The action is the
// current fighter's, or nobody's (PlayerAction, rules/turns.h).
void RunAction(Game& g, const std::function<void()>& action);

// What a key of the battle window does.
enum class KeyAction { None, Step, Info, EndTurn, NextUnit, Overview, PrevMode, NextMode };

// One key the battle window takes.
struct FieldKeyBinding {
    int key = 0;              // a Qt::Key
    bool keypadOnly = false;  // taken only from the numeric keypad
    KeyAction action = KeyAction::None;
    int direction = -1;  // for Step: 0 E, 1 W, 2 N, 3 S, 4 NE, 5 SE, 6 SW, 7 NW
};

// Every key the battle window takes, as its key handler reads them; any
// other key does nothing.
std::span<const FieldKeyBinding> FieldWindowKeys();

}  // namespace bv
