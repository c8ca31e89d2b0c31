#include "rules/field_click.h"

#include <cmath>
#include <string>

#include "rules/actions.h"
#include "rules/geometry.h"
#include "rules/info_pages.h"
#include "rules/movement.h"
#include "rules/path.h"
#include "rules/turns.h"

namespace bv {

namespace {

// How far a walk ordered by a click may search for its path.
constexpr int16_t WalkReach = 100;

void RightClick(Game& g, float x, float y) {
    UnitTurnTo(g, x, y);
    UnitAct(g, static_cast<int16_t>(std::nearbyint(x)), static_cast<int16_t>(std::nearbyint(y)));
}

void LeftClick(Game& g, float x, float y) {
    const int cx = CellOf(x);
    const int cy = CellOf(y);
    if (!InMap(static_cast<int16_t>(cx), static_cast<int16_t>(cy))) return;
    const CellRec& cell = g.Cells(cx, cy);
    const int16_t o = cell.Occupant;

    if (o != -1 && o / 20 == TeamOf(g.CurUnit)) {
        SelectByClick(g, o);
        return;
    }
    if (o != -1) {
        g.view->AddToLog(g.Units[o].Name + " (#" + std::to_string(o) + ") from team #" +
                             std::to_string(o / 20) + ", waiting for its turn.",
                         LogLine::Finish);
    }
    if (IsVehicleCell(cell) && FacingAPC(g, g.CurUnit) && !g.InfoPages.open) {
        OpenInfoPages(g);
        g.view->InfoWindowShow(true);
    }

    g.KeepWalking = 1;
    if (cx == g.LastClickX && cy == g.LastClickY) {
        WalkTo(g, static_cast<int16_t>(cx), static_cast<int16_t>(cy), WalkReach);
        return;
    }
    g.LastClickX = static_cast<int16_t>(cx);
    g.LastClickY = static_cast<int16_t>(cy);
    UnitTurnTo(g, x, y);
}

}  // namespace

void ClickOnField(Game& g, int button, float x, float y) {
    if (button == 2)
        RightClick(g, x, y);
    else if (button == 1)
        LeftClick(g, x, y);
}

}  // namespace bv
