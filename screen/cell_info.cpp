#include "screen/cell_info.h"

#include <cmath>

#include "content/map_files.h"
#include "content/shared.h"
#include "rules/geometry.h"
#include "screen/field_window.h"

namespace bv {

std::string CellInfoText(const Game& g, int cx, int cy) {
    const CellRec& cell = g.Cells(cx, cy);
    if (cell.Occupant >= 0) {
        const UnitRec& u = g.Units[cell.Occupant];
        return u.Name + ":" + std::to_string(u.Health) + ":" + StatusName(g, cell.Occupant) +
               " t:" + std::to_string(u.Time) + " weapon:" + u.Hand.Code;
    }
    return std::to_string(cell.Kind) + " (" + TerrainName(cell.Kind).value_or("") + ") with " +
           std::to_string(cell.Strength);
}

void FieldWindow::AreaShowCellInfo(int X, int Y) {
    // While a button is held the battlefield keeps reporting moves after
    // the pointer has left it; such a point names no cell.
    if (X < 0 || Y < 0) return;
    const int cx = CellOf(X);
    const int cy = CellOf(Y);
    if (cx >= MapWidth || cy >= MapHeight) return;
    area->setToolTip(QString::fromStdString(CellInfoText(g, cx, cy)));
    setWindowTitle(QString::fromStdString(std::string(Caption) + " [" + std::to_string(cx) + "," +
                                          std::to_string(cy) + "]"));
}

}  // namespace bv
