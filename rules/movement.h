// Turning, stepping and stance changes of the current fighter, and the
// squad's choice between stop for fire and fire in motion.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// Turns the current fighter towards pixel (X, Y) of the battlefield.
void UnitTurnTo(Game& g, float X, float Y);
// Turns towards dir in paid 45-degree steps, or, already facing it and
// with move not 0, steps one cell. True when a turn or the step was paid.
bool UnitStep(Game& g, int16_t move, int dir);
void SetStance(Game& g, int n);
// Stop for fire or fire in motion: the other one, paid with 4 time by the
// current fighter. Nothing changes when the time is short.
void StopToggle(Game& g);

// The facing one 45-degree step from `from` on the way to `to`.
int NextFacing(int from, int to);
// Time and energy of one step in a stance.
int StepTime(int stance);
int StepEnergy(int stance);

}  // namespace bv
