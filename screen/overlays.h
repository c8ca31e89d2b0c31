// Flashing effects over the battlefield picture that the game keeps for
// drawing attention to a point; no play calls them.
#pragma once

#include "content/game.h"

namespace bv {

class PictureBox;

// Both draw on the battlefield picture area and put the current fighter's
// cell back from its background buffer.

// A yellow square shrinking onto pixel (x, y), slow enough to follow.
void PulseUnit(const Game& g, PictureBox& area, const PictureBox& buffer, int x, int y);
// A yellow outline flickering around pixel (x, y), without waiting.
void FlashUnit(const Game& g, PictureBox& area, const PictureBox& buffer, int x, int y);

}  // namespace bv
