// Painting the battlefield cell by cell from the picture sheets, the
// fighters' background buffers and the masked sprites.
#include "drawing/depot.h"
#include "platform/raster.h"
#include "rules/figure.h"
#include "rules/geometry.h"
#include "rules/sight.h"
#include "screen/field_window.h"

namespace bv {

void MaskedBlit(QImage& dst, int dx, int dy, const QImage& sheet, int sx, int sy, int maskOffset) {
    BitBlt(dst, dx, dy, 20, 20, sheet, sx, sy + maskOffset, Rop::SrcAnd);
    BitBlt(dst, dx, dy, 20, 20, sheet, sx, sy, Rop::SrcInvert);
}

void FieldWindow::MaskedBlitOnArea(int px, int py, const QImage& sheet, int sx, int sy,
                                   int maskOffset) {
    MaskedBlit(area->surface(), px, py, sheet, sx, sy, maskOffset);
    area->drawnOn(QRect(px, py, 20, 20));
}

PictureBox& FieldWindow::Buffer(int unit) {
    if (unit < 0 || unit >= static_cast<int>(picBuffer.size()))
        throwIndexError("background buffers", unit, static_cast<long>(picBuffer.size()));
    return *picBuffer[static_cast<size_t>(unit)];
}

void FieldWindow::PaintCell(int x, int y) { PaintCell(x, y, *area, -1, -1); }

void FieldWindow::PaintCell(int x, int y, PictureBox& target, int tileX, int tileY) {
    const CellRec& cell = g.Cells(x, y);
    if (tileX == -1 || tileY == -1) {
        tileX = cell.Tile;
        tileY = cell.Kind;
    }
    const bool building = mapBuilding_ && &target == area;
    if (building) smallMapBuild_.BeforeCell(*area);
    BitBlt(target.surface(), x * 20, y * 20, 20, 20, Sheets().map, tileX * 20, tileY * 20,
           Rop::SrcCopy);
    target.drawnOn(QRect(x * 20, y * 20, 20, 20));
    const uint64_t tileDrawn = target.drawings();
    AreaMapPaintCell(x, y);
    if (ObjectsAt(g, x, y, 100) > 0) PaintSprite(12, x * 20, y * 20);
    if (ObjectsAt(g, x, y, 120) > 0) PaintSprite(13, x * 20, y * 20);
    // The map loader's pass paints the hidden field, shown whole later,
    // and builds the small map as it goes.
    if (building)
        smallMapBuild_.AfterCell(*area, x, y, tileX, tileY, target.drawings() == tileDrawn);
    if (mapBuilding_) return;
    // The repainted cell reaches the screen once the game next yields or
    // the handler returns: a charge or weapon set down shows on its cell
    // without waiting for some other redraw.
    target.update(x * 20, y * 20, 20, 20);

    const int u = cell.Occupant;
    if (u > -1) {
        BitBlt(Buffer(u).surface(), 0, 0, 20, 20, target.surface(), g.Units[u].PixelX,
               g.Units[u].PixelY, Rop::SrcCopy);
        PaintCellUnit(x, y);
    }
}

// The occupant drawn again where its record says it stands, with its
// canopy, small-map square, dot and rulers; an enemy no player fighter has
// sighted is only wiped. A redraw moves nobody: the record is only read.
void FieldWindow::PaintCellUnit(int x, int y) {
    const int unit = g.Cells(x, y).Occupant;
    if (unit == -1) return;
    const UnitRec& u = g.Units[unit];
    RestoreBackground(unit, u.PixelX, u.PixelY);
    SaveBackground(unit, u.PixelX, u.PixelY);
    if (!ThisVisible(g, u.CellX, u.CellY)) return;
    if (u.Status == StatusDead)
        PaintSprite(14, u.PixelX, u.PixelY);
    else
        PaintFigure(u, 0, u.PixelX, u.PixelY);
    AreaRefresh();
    if (u.Side == SidePlayer) PlaceMarksOf(u);
    ForestCover(CanopyMode::Paint, u.CellX, u.CellY);
    AreaMapPaintCell(u.CellX, u.CellY);
    SetMapDot(u.CellX, u.CellY, MapDotColour(unit));
}

void FieldWindow::PaintPeopleSprite(int n, int px, int py) { PaintFigure(g.unit(), n, px, py); }

void FieldWindow::PaintFigure(const UnitRec& u, int n, int px, int py) {
    const int q = n >= 0 ? n / 32 : -((-n + 31) / 32);
    const int m = n - 32 * q;
    const int column = m + u.Side * 4 + u.Stance;
    const int row = q + u.Facing;
    MaskedBlitOnArea(px, py, Sheets().people, column * 20, row * 20, 160);
}

void FieldWindow::PaintSprite(int n, int px, int py) {
    const int row = n >= 0 ? n / 32 : -((-n + 31) / 32);
    const int column = n - 32 * row;
    MaskedBlitOnArea(px, py, Sheets().sprites, column * 20, row * 20, 160);
}

void FieldWindow::RestoreBackground(int unit, int px, int py) {
    BitBlt(area->surface(), px, py, 20, 20, Buffer(unit).surface(), 0, 0, Rop::SrcCopy);
    area->drawnOn(QRect(px, py, 20, 20));
}

void FieldWindow::SaveBackground(int unit, int px, int py) {
    BitBlt(Buffer(unit).surface(), 0, 0, 20, 20, area->surface(), px, py, Rop::SrcCopy);
}

int32_t FieldWindow::AreaPixel(int x, int y) { return PixelAt(area->surface(), x, y); }

void FieldWindow::AreaSetPixel(int x, int y, int32_t rgb) {
    SetPixelAt(area->surface(), x, y, rgb);
    area->drawnOn(QRect(x, y, 1, 1));
}

void FieldWindow::AreaRefresh() { area->refresh(); }

void FieldWindow::AreaSetVisible(bool visible) { area->setVisible(visible); }

void FieldWindow::AreaClear() { area->clear(); }

}  // namespace bv
