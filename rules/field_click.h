// What the player's click on the battlefield orders the current fighter.
#pragma once

#include "content/game.h"

namespace bv {

// A click of button 1 (left) or 2 (right) at pixel (x, y) of the
// battlefield. Right: the fighter turns towards the point, then acts there
// with its hand item. Left on a fighter of its own team: that one is
// selected (SelectByClick). Left elsewhere: another side's fighter there
// is named in the log, a click on the vehicle it faces opens the info
// window on the vehicle's stash, and the fighter turns towards the point,
// or walks to the cell when the last left click was on it too.
void ClickOnField(Game& g, int button, float x, float y);

}  // namespace bv
