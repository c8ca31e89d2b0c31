// Painting the battlefield cell by cell from the picture sheets, the
// fighters' background buffers and the masked sprites.
#include "drawing/depot.h"
#include "platform/raster.h"
#include "rules/geometry.h"
#include "rules/sight.h"
#include "screen/field_window.h"

namespace bv {

void MaskedBlit(QImage& dst, int dx, int dy, const QImage& sheet, int sx, int sy, int maskOffset) {
    BitBlt(dst, dx, dy, CellSize, CellSize, sheet, sx, sy + maskOffset, Rop::SrcAnd);
    BitBlt(dst, dx, dy, CellSize, CellSize, sheet, sx, sy, Rop::SrcInvert);
}

void FieldWindow::MaskedBlitOnArea(int px, int py, const QImage& sheet, int sx, int sy,
                                   int maskOffset) {
    MaskedBlit(area->surface(), px, py, sheet, sx, sy, maskOffset);
    area->drawnOn(QRect(px, py, CellSize, CellSize));
}

PictureBox& FieldWindow::Buffer(int unit) {
    if (unit < 0 || unit >= static_cast<int>(picBuffer.size()))
        throwIndexError("background buffers", unit, static_cast<long>(picBuffer.size()));
    return *picBuffer[static_cast<size_t>(unit)];
}

// A trail in flight over the cell is lifted off while the cell is
// repainted and drawn again over it; the cell shows at once.
void FieldWindow::PaintCell(int x, int y) {
    LiftTrail();
    PaintCell(x, y, *area, -1, -1);
    PutTrailBack();
    if (!mapBuilding_) area->refresh();
}

void FieldWindow::PaintCell(int x, int y, PictureBox& target, int tileX, int tileY) {
    const CellRec& cell = g.Cells(x, y);
    if (tileX == -1 || tileY == -1) {
        tileX = cell.Tile;
        tileY = cell.Kind;
    }
    const bool building = mapBuilding_ && &target == area;
    if (building) smallMapBuild_.BeforeCell(*area);
    BitBlt(target.surface(), x * CellSize, y * CellSize, CellSize, CellSize, Sheets().map,
           tileX * CellSize, tileY * CellSize, Rop::SrcCopy);
    target.drawnOn(QRect(x * CellSize, y * CellSize, CellSize, CellSize));
    const uint64_t tileDrawn = target.drawings();
    AreaMapPaintCell(x, y);
    if (ObjectsAt(g, x, y, FirstEntryOf(BlockCharges)) > 0)
        PaintSprite(12, x * CellSize, y * CellSize);
    if (ObjectsAt(g, x, y, FirstEntryOf(BlockMarkers)) > 0)
        PaintSprite(13, x * CellSize, y * CellSize);
    // The map loader's pass paints the hidden field, shown whole later,
    // and builds the small map as it goes.
    if (building)
        smallMapBuild_.AfterCell(*area, x, y, tileX, tileY, target.drawings() == tileDrawn);
    if (mapBuilding_) return;
    target.update(x * CellSize, y * CellSize, CellSize, CellSize);

    const int u = cell.Occupant;
    if (u > -1) {
        BitBlt(Buffer(u).surface(), 0, 0, CellSize, CellSize, target.surface(), g.Units[u].PixelX,
               g.Units[u].PixelY, Rop::SrcCopy);
        RedrawOccupant(x, y);
    }
}

void FieldWindow::PaintCellUnit(int x, int y) {
    LiftTrail();
    RedrawOccupant(x, y);
    PutTrailBack();
    area->refresh();
}

// The occupant drawn again where its record says it stands; an enemy no
// player fighter has sighted is only wiped. A redraw moves nobody: the
// record is only read.
void FieldWindow::RedrawOccupant(int x, int y) {
    const int unit = g.Cells(x, y).Occupant;
    if (unit == -1) return;
    const UnitRec& u = g.Units[unit];
    const QPoint cell(u.CellX, u.CellY);
    DrawFigure(unit, QPoint(u.PixelX, u.PixelY), cell, cell, ThisVisible(g, u.CellX, u.CellY));
}

void FieldWindow::PaintFigure(const UnitRec& u, int n, int px, int py) {
    const int q = n >= 0 ? n / 32 : -((-n + 31) / 32);
    const int m = n - 32 * q;
    const int column = m + u.Side * 4 + u.Stance;
    const int row = q + u.Facing;
    MaskedBlitOnArea(px, py, Sheets().people, column * CellSize, row * CellSize, 160);
}

void FieldWindow::PaintSprite(int n, int px, int py) {
    const int row = n >= 0 ? n / 32 : -((-n + 31) / 32);
    const int column = n - 32 * row;
    MaskedBlitOnArea(px, py, Sheets().sprites, column * CellSize, row * CellSize, 160);
}

void FieldWindow::RestoreBackground(int unit, QPoint at) {
    BitBlt(area->surface(), at.x(), at.y(), CellSize, CellSize, Buffer(unit).surface(), 0, 0,
           Rop::SrcCopy);
    area->drawnOn(QRect(at, QSize(CellSize, CellSize)));
}

void FieldWindow::SaveBackground(int unit, QPoint at) {
    BitBlt(Buffer(unit).surface(), 0, 0, CellSize, CellSize, area->surface(), at.x(), at.y(),
           Rop::SrcCopy);
}

void FieldWindow::SettingUpBattle(bool underway) {
    if (underway) {
        area->clear();
        area->refresh();
        area->setVisible(false);
    } else {
        area->setVisible(true);
        MiniMapHilite();
        OpenSoundSoon();
    }
}

}  // namespace bv
