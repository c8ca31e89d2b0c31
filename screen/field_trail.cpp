// A projectile's trail: a grey pixel at every point it passes, shown for a
// moment once it has flown, then wiped with the battlefield as it was. A
// cell repainted while it flies keeps the trail drawn over it.
#include <algorithm>

#include "content/shared.h"
#include "platform/raster.h"
#include "screen/field_window.h"

namespace bv {

namespace {

constexpr int32_t TrailColour = 0x808080;

// The stretch of the trail a repaint of one cell can cover: its newest
// points, a cell's width of them and one more.
constexpr size_t TrailLifted = CellSize + 1;

constexpr double ShotTrailSeconds = 0.1;
constexpr double VolleyTrailSeconds = 0.6;

// The count of the wait that shows each trail of a volley of `traces`
// projectiles: a lone shot's trail stays about a tenth of a second, and a
// long volley's trails together stay little more than half a second.
int32_t TrailWait(int traces) {
    const double share = std::min(ShotTrailSeconds, VolleyTrailSeconds / std::max(traces, 1));
    int32_t n = 1;
    while (PauseSeconds(n + 1, PauseMode::Yielding) <= share) ++n;
    return n;
}

}  // namespace

void FieldWindow::FlightBegins() { trail_.clear(); }

void FieldWindow::FlightPasses(int x, int y) {
    QImage& field = area->surface();
    trail_.push_back({x, y, PixelAt(field, x, y)});
    SetPixelAt(field, x, y, TrailColour);
    area->drawnOn(QRect(x, y, 1, 1));
}

void FieldWindow::FlightEnds() {
    area->refresh();
    // Long enough for the player to see the shot's line.
    Pause(g, TrailWait(g.VolleyTraces), PauseMode::Yielding);
    // Newest first, so a pixel the trail covered twice ends with the
    // colour it had before the trail reached it.
    QImage& field = area->surface();
    for (auto dot = trail_.rbegin(); dot != trail_.rend(); ++dot) {
        SetPixelAt(field, dot->x, dot->y, dot->covered);
        area->drawnOn(QRect(dot->x, dot->y, 1, 1));
    }
    area->refresh();
    // Wiped: a later repaint (a blast breaking a pane) has no trail to
    // lift and must not draw this one again.
    trail_.clear();
}

void FieldWindow::LiftTrail() {
    QImage& field = area->surface();
    const size_t first = trail_.size() > TrailLifted ? trail_.size() - TrailLifted : 0;
    for (size_t i = trail_.size(); i-- > first;) {
        const TrailDot& dot = trail_[i];
        SetPixelAt(field, dot.x, dot.y, dot.covered);
        area->drawnOn(QRect(dot.x, dot.y, 1, 1));
    }
}

void FieldWindow::PutTrailBack() {
    QImage& field = area->surface();
    const size_t first = trail_.size() > TrailLifted ? trail_.size() - TrailLifted : 0;
    for (size_t i = first; i < trail_.size(); ++i) {
        TrailDot& dot = trail_[i];
        dot.covered = PixelAt(field, dot.x, dot.y);
        SetPixelAt(field, dot.x, dot.y, TrailColour);
        area->drawnOn(QRect(dot.x, dot.y, 1, 1));
    }
}

}  // namespace bv
