#include "rules/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/shared.h"
#include "rules/cell_effects.h"
#include "rules/geometry.h"

namespace bv {

namespace {

// Puts the points first..last (counted from 0) back to the colours they
// covered. Newest first, so a pixel the trail covered twice ends with the
// colour it had before the trail reached it.
void RestoreTrail(Game& g, size_t first, size_t last) {
    for (size_t i = last + 1; i-- > first;) {
        const TrailPoint& p = g.Trail[i];
        g.view->AreaSetPixel(p.X, p.Y, p.Colour);
    }
}

}  // namespace

void BulletTrace(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int sx = Sign(dx);
    const int sy = Sign(dy);
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    const int n = ax > ay ? ax : ay;

    BulletTrail(g, TrailAction::Initialize);
    int px = x1, py = y1;
    int16_t cx = 0, cy = 0;
    int passes = 0;
    int ex = 0, ey = 0;
    for (int i = 0; i <= n + 1; ++i) {
        if (g.GameOver) break;
        if (i == g.Bullet.Horizon) {
            g.view->AddToLog("weapon horizon reached", LogLine::Finish);
            break;
        }
        const int16_t nowX = CellOf(px);
        const int16_t nowY = CellOf(py);
        if (nowX != cx || nowY != cy) {
            // The trace has just entered another cell: settle the one it left.
            if (passes > 10) {
                if (!InMap(cx, cy)) {
                    g.view->AddToLog("bullet out", LogLine::Finish);
                    break;
                }
                BulletCell(g, cx, cy);
                if (g.GameOver) break;
            }
            passes = 0;
            if (g.Bullet.Power <= 0 || g.Bullet.Accuracy <= 0) {
                g.view->AddToLog("bullet exhausted", LogLine::Finish);
                break;
            }
            cx = nowX;
            cy = nowY;
        }
        ++passes;
        ex += ax;
        ey += ay;
        if (ex > n) {
            ex -= n;
            px += sx;
        }
        if (ey > n) {
            ey -= n;
            py += sy;
        }
        g.Trail.push_back(
            {static_cast<int16_t>(px), static_cast<int16_t>(py), g.view->AreaPixel(px, py)});
        g.view->AreaSetPixel(px, py, TrailColour);
    }
    g.view->AreaRefresh();
    BulletTrail(g, TrailAction::Finalize);

    g.Bullet.EndX = CellOf(px);
    g.Bullet.EndY = CellOf(py);
    if (!g.GameOver && InMap(g.Bullet.EndX, g.Bullet.EndY))
        BulletCell(g, g.Bullet.EndX, g.Bullet.EndY);
}

namespace {

constexpr double ShotTrailSeconds = 0.1;
constexpr double VolleyTrailSeconds = 0.6;

}  // namespace

int32_t TrailWait(int traces) {
    const double share = std::min(ShotTrailSeconds, VolleyTrailSeconds / std::max(traces, 1));
    int32_t n = 1;
    while (PauseSeconds(n + 1, PauseMode::Yielding) <= share) ++n;
    return n;
}

void BulletTrail(Game& g, TrailAction action) {
    if (action == TrailAction::Initialize) {
        g.Trail.clear();
        return;
    }
    if (action == TrailAction::Finalize) {
        // Long enough for the player to see the shot's line.
        Pause(g, TrailWait(g.VolleyTraces), PauseMode::Yielding);
        if (!g.Trail.empty()) RestoreTrail(g, 0, g.Trail.size() - 1);
        g.view->AreaRefresh();
        // Wiped: a later repaint (a blast breaking a pane) has no trail to
        // lift and must not draw this one again.
        g.Trail.clear();
        return;
    }
    if (g.Trail.empty()) return;
    // The newest 21 points: the stretch a repaint of one cell can cover.
    const size_t last = g.Trail.size() - 1;
    const size_t first = last > 20 ? last - 20 : 0;
    if (action == TrailAction::Return) {
        RestoreTrail(g, first, last);
    } else if (action == TrailAction::Store) {
        for (size_t i = first; i <= last; ++i) {
            TrailPoint& p = g.Trail[i];
            p.Colour = g.view->AreaPixel(p.X, p.Y);
            g.view->AreaSetPixel(p.X, p.Y, TrailColour);
        }
        g.view->AreaRefresh();
    }
}

}  // namespace bv
