/*
 * Answers grid and Units-table questions without changing any state. It covers direction steps
 * from a single table in the header's direction order, the pixel-to-cell conversion, a unit's
 * block and the whole-cell distance between units. It also covers passability by each cell's
 * PassCode, the vehicle ahead of a fighter, and counts of block entries on a cell.
 */
#include "rules/geometry.h"

#include <cmath>
#include <cstdlib>

#include "content/map_files.h"

namespace bv {

namespace {
constexpr Step Steps[8] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// The squad's vehicle: these tile columns of the "various" kind.
constexpr int16_t VehicleFirstTile = 18;
constexpr int16_t VehicleLastTile = 25;
}  // namespace

int Sign(int v) { return (v > 0) - (v < 0); }

Step DirStep(int dir) {
    if (dir < 0 || dir > 7) return {};
    return Steps[dir];
}

int DirOfStep(int dx, int dy) {
    for (int d = 0; d < 8; ++d)
        if (Steps[d].dx == dx && Steps[d].dy == dy) return d;
    return -1;
}

int16_t CellOf(double pixel) { return static_cast<int16_t>(std::floor(pixel / CellSize)); }

int16_t TeamOf(int16_t unit) {
    return static_cast<int16_t>(std::floor(unit / static_cast<double>(BlockSize)));
}

int16_t UnitDistance(const Game& g, int16_t a, int16_t b) {
    const UnitRec& ua = g.Units[a];
    const UnitRec& ub = g.Units[b];
    int dx = std::abs(ua.CellX - ub.CellX);
    int dy = std::abs(ua.CellY - ub.CellY);
    // This is the Euclidean distance, truncated: dx 3, dy 4 gives 5, and a diagonal neighbour (the
    // square root of 2) gives 1.
    return static_cast<int16_t>(std::floor(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

bool InMap(int16_t x, int16_t y) {
    return 0 <= x && 0 <= y && x <= MapWidth - 1 && y <= MapHeight - 1;
}

bool CellPassable(const Game& g, PassMode mode, int16_t x, int16_t y) {
    if (!InMap(x, y)) return false;
    int16_t pass = g.Cells(x, y).PassCode;
    // PassCode 0 lets both walking and sight through, 2 only walking and 1 only sight; any other
    // code blocks both.
    if (mode == PassMode::Step) return pass == 0 || pass == 2;
    if (mode == PassMode::View) return pass == 0 || pass == 1;
    return false;
}

bool CanStepTo(const Game& g, int16_t x, int16_t y) {
    if (!InMap(x, y)) return false;
    if (g.Cells(x, y).Occupant > -1) return false;
    return CellPassable(g, PassMode::Step, x, y);
}

bool IsVehicleCell(const CellRec& cell) {
    return cell.Kind == KindVarious && cell.Tile >= VehicleFirstTile &&
           cell.Tile <= VehicleLastTile;
}

bool FacingAPC(const Game& g, int16_t unit) {
    const UnitRec& u = g.Units[unit];
    // A Facing outside 0..7 gives step (0, 0), so the fighter's own cell is tested.
    Step s = DirStep(u.Facing);
    int16_t x = static_cast<int16_t>(u.CellX + s.dx);
    int16_t y = static_cast<int16_t>(u.CellY + s.dy);
    if (!InMap(x, y)) return false;
    return IsVehicleCell(g.Cells(x, y));
}

int16_t ObjectsAt(const Game& g, int16_t x, int16_t y, int16_t base) {
    // BlockLast is indexed by block and holds the block's last offset, so the loop covers base
    // through base plus that offset inclusive. It counts each entry on the cell whatever its
    // status.
    int last = base + g.BlockLast[TeamOf(base)];
    int16_t count = 0;
    for (int i = base; i <= last; ++i)
        if (g.Units[i].CellX == x && g.Units[i].CellY == y) ++count;
    return count;
}

}  // namespace bv
