// Overlays and animations over the battlefield: the canopy over a fighter
// under trees, the blast and target animations, the centring of the view
// with the blinking selection square, and the ruler marks.
#include "screen/overlays.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "content/map_files.h"
#include "content/pictures.h"
#include "content/shared.h"
#include "platform/pictures.h"
#include "platform/raster.h"
#include "screen/field_window.h"

namespace bv {

namespace {

constexpr int CanopyTiles = 22;  // the canopy strip covers trees tiles 0..21
const QPoint RestPlace(660, 20);

// Pause counts of the animations. A wait grows with the square of its
// count; these keep every frame on screen long enough to be seen while
// the whole animation stays well under a second.
constexpr int BlinkShown = 60;   // the selection square, shown
constexpr int BlinkHidden = 40;  // ... and hidden, five times over
constexpr int BlowupFrame = 58;  // each of the five blast frames
constexpr int TargetFrame = 70;  // times the pass number, per target frame

void PutAway(ImageControl* image) {
    image->hide();
    image->clearPicture();
    image->move(RestPlace);
}

void ShowFrame(ImageControl* image, const Game& g, const std::string& file) {
    image->setPicture(LoadPicture(g.baseDir, file));
    image->repaint();
}

}  // namespace

void FieldWindow::ForestCover(CanopyMode mode, int x, int y) {
    const CellRec& cell = g.Cells(x, y);
    const bool trees = cell.Kind == KindTrees;
    if (!trees) {
        if (mode == CanopyMode::Hide || (mode == CanopyMode::Show && !imgCover->isHidden()))
            PutAway(imgCover);
        return;
    }
    switch (mode) {
    case CanopyMode::Paint:
        // Tiles beyond the strip keep no canopy.
        if (cell.Tile >= 0 && cell.Tile < CanopyTiles)
            MaskedBlitOnArea(x * CellSize, y * CellSize, picForest->surface(), cell.Tile * CellSize,
                             0, CellSize);
        break;
    case CanopyMode::Show:
        imgCover->setPicture(LoadPicture(g.baseDir, CanopyPicture(cell.Tile)));
        imgCover->move(x * CellSize, y * CellSize);
        imgCover->show();
        imgCover->raise();
        break;
    case CanopyMode::Hide: PutAway(imgCover); break;
    }
}

void FieldWindow::ShowCellEffect(CellEffect effect, int x, int y) {
    switch (effect) {
    case CellEffect::Blast: ShowBlowup(x - 1, y - 1); break;
    case CellEffect::TargetHit: ShowTarget(x, y); break;
    }
}

void FieldWindow::ShowBlowup(int x, int y) {
    imgBlowup->move(x * CellSize, y * CellSize);
    imgBlowup->show();
    imgBlowup->raise();
    for (int i = 1; i <= AnimationFrames; ++i) {
        ShowFrame(imgBlowup, g, BlowupPicture(i));
        Pause(g, BlowupFrame, PauseMode::Yielding);
    }
    PutAway(imgBlowup);
}

void FieldWindow::ShowTarget(int x, int y) {
    imgCover->move(x * CellSize, y * CellSize);
    imgCover->show();
    imgCover->raise();
    for (int pass = 1; pass <= 3; ++pass) {
        for (int i = 1; i <= AnimationFrames; ++i) {
            ShowFrame(imgCover, g, TargetPicture(i));
            Pause(g, pass * TargetFrame, PauseMode::YieldingTenth);
        }
    }
    PutAway(imgCover);
}

void FieldWindow::CenterOnUnit(int unit) {
    const UnitRec& u = g.Units[unit];
    double h = u.PixelX - area->width() / 4.0 + AreaLeft;
    double v = u.PixelY - area->height() / 4.0 + AreaTop;
    h = std::clamp(h, 0.0, static_cast<double>(HScrollArea->maximum()));
    v = std::clamp(v, 0.0, static_cast<double>(VScrollArea->maximum()));
    HScrollArea->setValue(static_cast<int>(std::nearbyint(h)));
    VScrollArea->setValue(static_cast<int>(std::nearbyint(v)));
    shpSelect->move(u.PixelX, u.PixelY);
    shpSelect->raise();
    PlaceMarks();
    for (int blink = 0; blink < 5; ++blink) {
        Pause(g, BlinkShown, PauseMode::Yielding);
        shpSelect->show();
        shpSelect->repaint();
        Pause(g, BlinkHidden, PauseMode::Yielding);
        shpSelect->hide();
    }
}

void FieldWindow::PlaceMarks() { PlaceMarksAt(g.unit().PixelX, g.unit().PixelY); }

void FieldWindow::PlaceMarksAt(int px, int py) {
    imgMarkH->move(px + area->x(), imgMarkH->y());
    imgMarkV->move(imgMarkV->x(), py + area->y());
}

namespace {

// The current fighter's cell put back from its background buffer.
void RestoreFighterCell(const Game& g, PictureBox& area, const PictureBox& buffer) {
    const UnitRec& u = g.unit();
    BitBlt(area.surface(), u.PixelX, u.PixelY, CellSize, CellSize, buffer.surface(), 0, 0,
           Rop::SrcCopy);
    area.drawnOn(QRect(u.PixelX, u.PixelY, CellSize, CellSize));
}

}  // namespace

void PulseUnit(const Game& g, PictureBox& area, const PictureBox& buffer, int x, int y) {
    QImage& field = area.surface();
    for (int r = 9; r >= 1; --r) {
        for (int32_t colour : {Rgb(255, 255, 0), Rgb(128, 128, 0)}) {
            FillBox(field, x - r, y - r, x + r, y + r, colour);
            area.drawnOn(QRect(QPoint(x - r, y - r), QPoint(x + r, y + r)));
            area.refresh();
            Pause(g, 20, PauseMode::Normal);
            RestoreFighterCell(g, area, buffer);
        }
    }
}

void FlashUnit(const Game& g, PictureBox& area, const PictureBox& buffer, int x, int y) {
    QImage& field = area.surface();
    for (int i = 0; i < 5; ++i) {
        for (int r : {7, 8}) {
            OutlineBox(field, x - r, y - r, x + r, y + r, Rgb(255, 255, 0));
            area.drawnOn(QRect(QPoint(x - r, y - r), QPoint(x + r, y + r)));
            area.refresh();
            RestoreFighterCell(g, area, buffer);
        }
    }
}

}  // namespace bv
