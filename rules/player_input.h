// Every input of the player, on the battle window and on the personal info
// window, comes through one door: TakeInput. The windows only tell which
// input the player gave; the door runs it as a rule. A window holds the
// door as an InputDoor and sees the game itself only as const: the door is
// its one way to change the game.
//
// The door drops the input while the game is busy (an input is running,
// or a rule that yields to the event loop) or the battle is over, and
// keeps the game busy while it runs one, so nothing the player does in a
// wait of a blink, a walk or the computer's turn reaches the rules. The
// one input it keeps is the window system's close of the battle window:
// given while the game is busy, it is carried out once the action is over.
#pragma once

#include "content/game.h"
#include "content/mouse_button.h"
#include "rules/field_click.h"
#include "rules/hand_chooser.h"
#include "rules/item_moves.h"

namespace bv {

// What the player does, by name.
enum class InputKind {
    None,  // no input: the door does nothing for it
    // --- on the battle window: the battle acts ---------------------------
    FieldClick,    // a click of button (left or right) at pixel (x, y)
    Key,           // a key: key, and direction for a step
    EndTurn,       // the End Turn button
    Stance,        // a stance button: index 0 prone, 1 crouch, 2 walk, 3 run
    StopForFire,   // the stop-for-fire button
    ModeChoice,    // entry index of the fire-mode list, chosen in the list
    EnemyCounter,  // the enemy counter: the next sighted enemy is centred
    OpenInfo,      // the Personal Info menu, the weapon bar, its hand picture
    Exit,          // the Exit menu: the battle ends
    LeaveBattle,   // the window system closes the battle window
    // --- on the personal info window: its pages ----------------------------
    InfoClose,      // Enter, CLOSE, or the window system's close
    InfoBrowse,     // < (index -1) or > (index 1)
    InfoChooser,    // a step of the hand item chooser: step
    InfoSlotClick,  // a click of button on slot index, -1 beside all
    InfoClearHand,  // the hidden picture that empties the right hand
};

// One input. Each kind reads only the fields its line above names; an
// input made with no kind is none.
struct PlayerInput {
    InputKind kind = InputKind::None;
    MouseButton button = MouseButton::None;
    float x = 0, y = 0;
    FieldKey key = FieldKey::Other;
    int direction = -1;
    int index = 0;
    ChooserStep step = ChooserStep::None;
};

// What became of an input.
struct InputResult {
    // False when the door dropped it (busy, the battle over), when it was
    // meant for the info window's pages and they are closed, or when it is
    // no input.
    bool taken = false;
    // InfoSlotClick: what the click moved.
    ClickResult click;
    // InfoChooser: what the step chose.
    HandChoice choice;
};

// Whether the door drops the player's input now. A window asks it only to
// keep its own reactions (a pressed button face, its scroll bars) in step
// with the door.
bool InputDropped(const Game& g);

// Runs one input of the player, the game busy meanwhile.
//
// An input of the battle window is an action of the battle: the info
// window's pages are given back first (GiveInfoPagesBack: what rides on
// the mouse is put down, the ground page written back, a changed hand
// taken), the action runs through PlayerAction for the fighter current
// then, and afterwards the pages are read again and the window shows them
// (InfoWindowRefresh), or they close for good when their fighter died or
// the battle ended.
//
// An input of the info window acts on its pages: the item moves, the
// chooser and the ground page act for the fighter the pages were opened
// for, whoever the battle acts for; the close and the browse close the
// pages (rules/info_pages.h), which may hand the turn on, all inside the
// door.
InputResult TakeInput(Game& g, const PlayerInput& input);

// Leaves the battle (the battle as it stands, nothing written, the
// program ends) when the window system closed the battle window while the
// game was busy (Game::LeaveAsked) and nothing runs any more. The door does
// it after each input it ran; whatever else runs a busy rule outside the
// door (the setting up of a battle) does it once that is over.
void LeaveIfAsked(Game& g);

// A window's door: the game it was built for, reached only through the
// door. A window keeps one beside its const view of the game; whoever owns
// the game builds it.
class InputDoor {
public:
    explicit InputDoor(Game& g) : g_(g) {}

    // TakeInput on the door's game.
    InputResult Take(const PlayerInput& input) const { return TakeInput(g_, input); }
    // InputDropped on the door's game.
    bool Dropped() const { return InputDropped(g_); }

private:
    Game& g_;
};

}  // namespace bv
