// What the player's clicks on the battlefield and keys on the battle
// window order the current fighter.
#pragma once

#include "content/game.h"
#include "content/mouse_button.h"

namespace bv {

// A click of the left or the right button at pixel (x, y) of the
// battlefield; any other button orders nothing. Right: the fighter turns towards the point, then
// acts there with its hand item. Left on a fighter of its own team: that one is selected
// (SelectByClick). Left elsewhere: another side's fighter there is named in the log, a click on the
// vehicle it faces opens the info window on the vehicle's stash, and the fighter turns towards the
// point, or walks to the cell when the last left click was on it too.
void ClickOnField(Game& g, MouseButton button, float x, float y);

// What a key of the battle window orders. The window tells which key means
// which; while its whole-field overview shows, every key means Overview.
enum class FieldKey {
    Other,     // a key that orders nothing
    Step,      // one step (or a turn towards it) in a direction
    Info,      // opens the personal info window
    EndTurn,   // the fighter's turn ends
    NextUnit,  // the next able fighter is selected
    Overview,  // the whole-field overview opens or closes
    PrevMode,  // the fire mode before the chosen one
    NextMode,  // the fire mode after the chosen one
};

// A key of the battle window; direction, for Step: 0 E, 1 W, 2 N, 3 S,
// 4 NE, 5 SE, 6 SW, 7 NW. Every key first selects the next able fighter
// when the current one is not active; a step, an end of turn or a Space
// meant for the fighter that so passed the turn on is then not carried out.
void KeyOnField(Game& g, FieldKey key, int direction);

}  // namespace bv
