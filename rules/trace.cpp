/*
 * Traces a projectile as a stepped line from the muzzle to just past the aim point, telling the
 * view each pixel it passes. Each cell the trace dwelt in for more than ten steps goes to
 * BulletCell, and the bullet is then checked for being spent.
 */
#include "rules/trace.h"

#include <cstdlib>

#include "rules/cell_effects.h"
#include "rules/geometry.h"

namespace bv {

void BulletTrace(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int sx = Sign(dx);
    const int sy = Sign(dy);
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    // The longer axis moves one pixel a step and the shorter one by accumulated error: from (0,0)
    // to (40,20), n is 40, x moves on every step after the first and y on every second step.
    const int n = ax > ay ? ax : ay;

    FieldView& v = *g.view;
    v.FlightBegins();
    int px = x1, py = y1;
    int16_t cx = 0, cy = 0;
    int passes = 0;
    int ex = 0, ey = 0;
    // Running to n + 1 with the strict comparisons below ends the trace one pixel past the aim
    // point.
    for (int i = 0; i <= n + 1; ++i) {
        if (g.GameOver) break;
        if (i == g.Bullet.Horizon) {
            v.AddToLog("weapon horizon reached", LogLine::Finish);
            break;
        }
        const int16_t nowX = CellOf(px);
        const int16_t nowY = CellOf(py);
        if (nowX != cx || nowY != cy) {
            // The trace has just entered another cell: settle the one it left.
            if (passes > 10) {
                if (!InMap(cx, cy)) {
                    v.AddToLog("bullet out", LogLine::Finish);
                    break;
                }
                BulletCell(g, cx, cy);
                if (g.GameOver) break;
            }
            passes = 0;
            if (g.Bullet.Power <= 0 || g.Bullet.Accuracy <= 0) {
                v.AddToLog("bullet exhausted", LogLine::Finish);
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
        v.FlightPasses(px, py);
    }
    v.FlightEnds();

    g.Bullet.EndX = CellOf(px);
    g.Bullet.EndY = CellOf(py);
    if (!g.GameOver && InMap(g.Bullet.EndX, g.Bullet.EndY))
        BulletCell(g, g.Bullet.EndX, g.Bullet.EndY);
}

}  // namespace bv
