// Flashing effects over the battlefield picture that the game keeps for
// drawing attention to a point; no play calls them.
#pragma once

#include "content/game.h"

namespace bv {

class FieldWindow;

// A yellow square shrinking onto pixel (x, y), slow enough to follow.
void PulseUnit(Game& g, FieldWindow& w, int x, int y);
// A yellow outline flickering around pixel (x, y), without waiting.
void FlashUnit(Game& g, FieldWindow& w, int x, int y);

}  // namespace bv
