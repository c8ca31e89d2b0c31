#include "rules/markers.h"

#include "rules/cell_objects.h"
#include "rules/geometry.h"

namespace bv {

void WeaponAdd(Game& g, int16_t x, int16_t y) {
    if (ObjectsAt(g, x, y, MarkerBase) > 0) return;
    // A full block has no room: the items lie there all the same, unmarked.
    if (AddCellObject(g, BlockMarkers, MarkerCapacity, "weapon", x, y) < 0) return;
    g.view->AddToLog("weapon dropped", LogLine::Finish);
    g.view->PaintCell(x, y);
}

void WeaponRemove(Game& g, int16_t x, int16_t y) {
    const int entry = FirstCellObject(g, BlockMarkers, x, y);
    if (entry >= 0) {
        g.view->AddToLog("weapon picked up", LogLine::Finish);
        // The place given up is cleared.
        UnitRec& freed = RemoveCellObject(g, BlockMarkers, entry);
        freed.Name.clear();
        freed.CellX = 0;
        freed.CellY = 0;
    }
    g.view->PaintCell(x, y);
}

}  // namespace bv
