#include "rules/markers.h"

#include "rules/geometry.h"

namespace bv {

void WeaponAdd(Game& g, int16_t x, int16_t y) {
    if (ObjectsAt(g, x, y, MarkerBase) > 0) return;
    // A full block has no room: the items lie there all the same, unmarked.
    if (g.BlockLast[BlockMarkers] + 1 >= MarkerCapacity) return;
    g.view->AddToLog("weapon dropped", LogLine::Finish);
    g.BlockLast[BlockMarkers] = static_cast<int16_t>(g.BlockLast[BlockMarkers] + 1);
    UnitRec& m = g.Units[MarkerBase + g.BlockLast[BlockMarkers]];
    m.Name = "weapon";
    m.CellX = static_cast<uint8_t>(x);
    m.CellY = static_cast<uint8_t>(y);
    g.view->PaintCell(x, y);
}

void WeaponRemove(Game& g, int16_t x, int16_t y) {
    const int last = MarkerBase + g.BlockLast[BlockMarkers];
    for (int i = MarkerBase; i <= last; ++i) {
        if (g.Units[i].CellX != x || g.Units[i].CellY != y) continue;
        g.view->AddToLog("weapon picked up", LogLine::Finish);
        for (int j = i; j < last; ++j) g.Units[j] = g.Units[j + 1];
        g.Units[last].Name.clear();
        g.Units[last].CellX = 0;
        g.Units[last].CellY = 0;
        g.BlockLast[BlockMarkers] = static_cast<int16_t>(g.BlockLast[BlockMarkers] - 1);
        break;
    }
    g.view->PaintCell(x, y);
}

}  // namespace bv
