// Painting the battlefield cell by cell from the picture sheets, the
// fighters' background buffers and the masked sprites.
#include "platform/raster.h"
#include "screen/depot.h"
#include "screen/field_window.h"

namespace bv {

void MaskedBlit(QImage& dst, int dx, int dy, const QImage& sheet, int sx, int sy, int maskOffset) {
    BitBlt(dst, dx, dy, 20, 20, sheet, sx, sy + maskOffset, Rop::SrcAnd);
    BitBlt(dst, dx, dy, 20, 20, sheet, sx, sy, Rop::SrcInvert);
}

void FieldWindow::MaskedBlitOnArea(int px, int py, const QImage& sheet, int sx, int sy,
                                   int maskOffset) {
    MaskedBlit(area->surface(), px, py, sheet, sx, sy, maskOffset);
}

PictureBox& FieldWindow::Buffer(int unit) {
    if (unit < 0 || unit >= static_cast<int>(picBuffer.size()))
        throwIndexError("background buffers", unit, static_cast<long>(picBuffer.size()));
    return *picBuffer[static_cast<size_t>(unit)];
}

// Entries of the block starting at base (100 charges, 120 ground-weapon
// markers) lying on cell (x, y).
// TODO(rules): use ObjectsAt from rules/ once it is on main.
int FieldWindow::ObjectsAt(int x, int y, int base) const {
    const int last = base + g.BlockLast[base / 20];
    int count = 0;
    for (int i = base; i <= last; ++i)
        if (g.Units[i].CellX == x && g.Units[i].CellY == y) ++count;
    return count;
}

void FieldWindow::PaintCell(int x, int y) { PaintCell(x, y, *area, -1, -1); }

void FieldWindow::PaintCell(int x, int y, PictureBox& target, int tileX, int tileY) {
    const CellRec& cell = g.Cells(x, y);
    if (tileX == -1 || tileY == -1) {
        tileX = cell.Tile;
        tileY = cell.Kind;
    }
    BitBlt(target.surface(), x * 20, y * 20, 20, 20, Sheets().map, tileX * 20, tileY * 20,
           Rop::SrcCopy);
    AreaMapPaintCell(x, y);
    if (ObjectsAt(x, y, 100) > 0) PaintSprite(12, x * 20, y * 20);
    if (ObjectsAt(x, y, 120) > 0) PaintSprite(13, x * 20, y * 20);
    if (g.MapBuilding != 0) return;

    const int u = cell.Occupant;
    if (u > -1) {
        BitBlt(Buffer(u).surface(), 0, 0, 20, 20, target.surface(), g.Units[u].PixelX,
               g.Units[u].PixelY, Rop::SrcCopy);
        PaintCellUnit(x, y);
    }
}

void FieldWindow::PaintCellUnit(int x, int y) {
    const int u = g.Cells(x, y).Occupant;
    if (u == -1) return;
    const int16_t team = g.CurTeam, unit = g.CurUnit;
    g.CurUnit = static_cast<int16_t>(u);
    PaintUnit(0, 0);
    g.CurUnit = unit;
    g.CurTeam = team;
}

void FieldWindow::PaintPeopleSprite(int n, int px, int py) {
    const UnitRec& u = g.unit();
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
}

void FieldWindow::SaveBackground(int unit, int px, int py) {
    BitBlt(Buffer(unit).surface(), 0, 0, 20, 20, area->surface(), px, py, Rop::SrcCopy);
}

int32_t FieldWindow::AreaPixel(int x, int y) { return PixelAt(area->surface(), x, y); }

void FieldWindow::AreaSetPixel(int x, int y, int32_t rgb) { SetPixelAt(area->surface(), x, y, rgb); }

void FieldWindow::AreaRefresh() { area->refresh(); }

void FieldWindow::AreaSetVisible(bool visible) { area->setVisible(visible); }

void FieldWindow::AreaClear() { area->clear(); }

}  // namespace bv
