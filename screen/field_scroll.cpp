// Scrolling the battlefield in whole cells, the small map with its
// brightened frame, the whole-field overview and the stretching routines
// that build them.
#include <QScrollBar>
#include <cmath>

#include "platform/raster.h"
#include "rules/geometry.h"
#include "screen/field_window.h"

namespace bv {

namespace {

constexpr int FrameBrightness = 20;

// The colour of the small map's dot for entry unit: green for the
// player's team, red for the computer's, blue for civilians.
QColor DotColour(int unit) {
    switch (TeamOf(static_cast<int16_t>(unit))) {
    case TeamPlayer: return QColor(66, 255, 66);
    case TeamComputer: return QColor(255, 66, 66);
    case TeamCivilians: return QColor(66, 66, 255);
    default: return QColor(0, 0, 0);
    }
}

// The thumb's position, not the value: while the player drags, the bar
// reports the move before it takes the new value.
void Snap(QScrollBar* bar) {
    const int position = bar->sliderPosition();
    bar->setValue(position - position % CellSize);
}

}  // namespace

void FieldWindow::HScrollArea_Scroll() { Snap(HScrollArea); }

void FieldWindow::VScrollArea_Scroll() { Snap(VScrollArea); }

void FieldWindow::HScrollArea_Change() {
    const int h = HScrollArea->value();
    area->move(AreaLeft - h, area->y());
    if (h % CellSize == 0) MiniMapHilite();
}

void FieldWindow::VScrollArea_Change() {
    const int v = VScrollArea->value();
    area->move(area->x(), AreaTop - v);
    if (v % CellSize == 0) MiniMapHilite();
}

void FieldWindow::MiniMapHilite() { picMicroMapHilite(); }

// Each test reads the scroll bar's present value and limit; each change
// runs its change handler, which moves the field by that pixel.
void FieldWindow::FollowWalker(int px, int py, int dX, int dY) {
    const double sx = static_cast<double>(px - HScrollArea->value()) / CellSize;
    const double sy = static_cast<double>(py - VScrollArea->value()) / CellSize;
    if (sx > 18 && HScrollArea->value() < HScrollArea->maximum() && dX == 1)
        HScrollArea->setValue(HScrollArea->value() + dX);
    if (sx < 18 && HScrollArea->value() > HScrollArea->minimum() && dX == -1)
        HScrollArea->setValue(HScrollArea->value() + dX);
    if (sy > 11 && VScrollArea->value() < VScrollArea->maximum() && dY == 1)
        VScrollArea->setValue(VScrollArea->value() + dY);
    if (sy < 11 && VScrollArea->value() > VScrollArea->minimum() && dY == -1)
        VScrollArea->setValue(VScrollArea->value() + dY);
}

void FieldWindow::picAreaMap_MouseDown(MouseButton, int, float x, float y) {
    AreaCenterOn(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

void FieldWindow::picAreaMap_MouseMove(HeldButtons held, int, float x, float y) {
    if (!held.any()) return;
    AreaCenterOn(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

void FieldWindow::picAreaMapCover_MouseDown(MouseButton, int, float, float) { AreaWholeToggle(); }

void FieldWindow::picAreaWhole_MouseDown(MouseButton, int, float, float) { AreaWholeToggle(); }

// Centres the view on the cell under small-map pixel (x, y): it becomes the
// 20th visible column and the 12th visible row unless the view meets the
// field's edge.
void FieldWindow::AreaCenterOn(int x, int y) {
    const int cx = static_cast<int>(std::floor(x / 2.0));
    const int cy = static_cast<int>(std::floor(y / 2.0));
    int left = cx - 19;
    if (left < 0) left = 0;
    if (left + 37 > 75) left = 38;
    int top = cy - 11;
    if (top < 0) top = 0;
    if (top + 22 > 45) top = 23;
    HScrollArea->setValue(left * CellSize);
    VScrollArea->setValue(top * CellSize);
}

void FieldWindow::AreaWholeToggle() {
    const bool opening = wholeMapShown_ == 0;
    HScrollArea->setVisible(!opening);
    VScrollArea->setVisible(!opening);
    imgMarkH->setVisible(!opening);
    imgMarkV->setVisible(!opening);
    if (opening) {
        picAreaWhole->move(AreaLeft, AreaTop);
        picStretch(*area, *picAreaWhole, 2);
        picAreaWhole->show();
        picAreaWhole->raise();
    } else {
        picAreaWhole->hide();
    }
    wholeMapShown_ = static_cast<uint8_t>(~wholeMapShown_);
}

// The battlefield reduced to a tenth: as the map loader's pass built it
// cell by cell, when nothing else has drawn on the field since.
void FieldWindow::AreaMapRefresh() {
    const QImage built = smallMapBuild_.Built(*area);
    if (built.isNull()) {
        picStretch(*area, *picAreaMap, SmallMapReduction);
    } else {
        picAreaMap->resize(built.size());
        picAreaMap->setPicture(built);
    }
    picAreaMap->update();
}

void FieldWindow::AreaMapPaintCell(int x, int y) {
    if (mapBuilding_) return;
    picStretchSquare(x, y);
}

void FieldWindow::SetMapDot(int x, int y, int unit) {
    picAreaMapUnit->move(x * 2, y * 2);
    picAreaMapUnit->surface().fill(DotColour(unit));
    picAreaMapUnit->update();
}

// --- the stretching routines ------------------------------------------------

void FieldWindow::picStretch(PictureBox& src, PictureBox& dst, int factor) {
    picAnything(src, dst, factor, 0, 0, 0);
}

void FieldWindow::picStretchSquare(int x, int y) {
    StretchBlt(picAreaMap->surface(), 2 * x, 2 * y, 2, 2, area->surface(), CellSize * x,
               CellSize * y, CellSize, CellSize);
    picAreaMap->update(2 * x, 2 * y, 2, 2);
}

void FieldWindow::picMicroMapHilite() {
    picAreaMapCover->hide();
    const int left = HScrollArea->value() / SmallMapReduction;
    const int top = VScrollArea->value() / SmallMapReduction;
    picAreaMapCover->move(left, top);
    const int w = picAreaMapCover->width(), h = picAreaMapCover->height();
    StretchBlt(picAreaMapCover->surface(), 0, 0, w, h, picAreaMap->surface(), left, top, w, h,
               FrameBrightness);
    picAreaMapCover->show();
    picAreaMapCover->update();
}

void FieldWindow::picAdjust(PictureBox& src, PictureBox& dst, int brightness, int, int) {
    const int w = src.width(), h = src.height();
    StretchBlt(dst.surface(), 0, 0, w, h, src.surface(), 0, 0, w, h, brightness);
    dst.update();
}

void FieldWindow::picAdjustSquare(double level, int x, int y) {
    const int brightness = static_cast<int16_t>(std::nearbyint(level - 100));
    StretchBlt(area->surface(), CellSize * x, CellSize * y, CellSize, CellSize, area->surface(),
               CellSize * x, CellSize * y, CellSize, CellSize, brightness);
    area->drawnOn(QRect(CellSize * x, CellSize * y, CellSize, CellSize));
    area->update(CellSize * x, CellSize * y, CellSize, CellSize);
}

void FieldWindow::picAnything(PictureBox& src, PictureBox& dst, int factor, int brightness, int,
                              int) {
    const int w = src.width(), h = src.height();
    const int w2 = static_cast<int>(std::nearbyint(static_cast<double>(w) / factor));
    const int h2 = static_cast<int>(std::nearbyint(static_cast<double>(h) / factor));
    dst.resize(w2, h2);
    StretchBlt(dst.surface(), 0, 0, w2, h2, src.surface(), 0, 0, w, h, brightness);
    dst.update();
}

}  // namespace bv
