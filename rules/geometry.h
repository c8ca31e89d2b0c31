// Questions about the grid and the Units table: blocks, distances, the
// field's edge, passability, the vehicle ahead and what lies on a cell.
// None of these change anything.
#pragma once

#include <cstdint>
#include <string>

#include "content/game.h"

namespace bv {

// One cell step per direction: 0 E, 1 W, 2 N, 3 S, 4 NE, 5 SE, 6 SW, 7 NW.
struct Step {
    int16_t dx = 0;
    int16_t dy = 0;
};
// -1, 0 or 1 as v is below, at or above 0.
int Sign(int v);
// The step of direction dir; (0, 0) for anything outside 0..7.
Step DirStep(int dir);
// The direction of a step, -1 for (0, 0) or a step longer than one cell.
int DirOfStep(int dx, int dy);

// The cell column (or row) of a battlefield pixel's x (or y), rounding
// down: pixels left of or above the field give negative cells. The point
// may lie between whole pixels (the mouse's, a point along a ray of sight).
int16_t CellOf(double pixel);
// The block of entry unit of Units, which for blocks 0..2 is its team.
int16_t TeamOf(int16_t unit);
int16_t UnitDistance(const Game& g, int16_t a, int16_t b);
bool InMap(int16_t x, int16_t y);
// What CellPassable asks of a cell: whether walking (Step) or sight
// (View) passes it.
enum class PassMode { Step, View };

// Whether cell (x, y) lets walking or sight through; no cell off the field.
bool CellPassable(const Game& g, PassMode mode, int16_t x, int16_t y);
bool CanStepTo(const Game& g, int16_t x, int16_t y);
// Whether the cell is part of the squad's vehicle; nothing else marks it.
bool IsVehicleCell(const CellRec& cell);
// Whether the cell ahead of the fighter is part of the squad's vehicle.
bool FacingAPC(const Game& g, int16_t unit);
// Entries of the block starting at base (100 charges, 120 markers) on (x, y).
int16_t ObjectsAt(const Game& g, int16_t x, int16_t y, int16_t base);

}  // namespace bv
