#include "rules/field_click.h"

#include <cmath>
#include <string>

#include "rules/actions.h"
#include "rules/geometry.h"
#include "rules/hand.h"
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

    if (o != -1 && TeamOf(o) == TeamOf(g.CurUnit)) {
        SelectByClick(g, o);
        return;
    }
    if (o != -1) {
        g.view->AddToLog(g.Units[o].Name + " (#" + std::to_string(o) + ") from team #" +
                             std::to_string(TeamOf(o)) + ", waiting for its turn.",
                         LogLine::Finish);
    }
    if (IsVehicleCell(cell) && FacingAPC(g, g.CurUnit)) OpenInfoWindow(g);

    g.KeepWalking = true;
    if (cx == g.LastClickX && cy == g.LastClickY) {
        WalkTo(g, static_cast<int16_t>(cx), static_cast<int16_t>(cy), WalkReach);
        return;
    }
    g.LastClickX = static_cast<int16_t>(cx);
    g.LastClickY = static_cast<int16_t>(cy);
    UnitTurnTo(g, x, y);
}

// Keys that a fighter carries out, or that end or pass its turn.
bool ActsForTheFighter(FieldKey key) {
    return key == FieldKey::Step || key == FieldKey::EndTurn || key == FieldKey::NextUnit;
}

}  // namespace

void ClickOnField(Game& g, MouseButton button, float x, float y) {
    if (button == MouseButton::Right)
        RightClick(g, x, y);
    else if (button == MouseButton::Left)
        LeftClick(g, x, y);
}

void KeyOnField(Game& g, FieldKey key, int direction) {
    const SelectionWatch watch(g);
    if (g.unit().Status != StatusActive) SelectNextUnit(g);
    if (g.GameOver) return;
    // The fighter the key was meant for could not act and has passed the
    // turn on: its step, its end of turn or its Space is not carried out
    // by the fighter selected instead.
    if (watch.Moved() && ActsForTheFighter(key)) return;
    switch (key) {
    case FieldKey::Step: UnitStep(g, 1, direction); break;
    case FieldKey::Info: OpenInfoWindow(g); break;
    case FieldKey::EndTurn: EndUnitTurn(g); break;
    case FieldKey::NextUnit: SelectNextUnit(g); break;
    case FieldKey::Overview: g.view->AreaWholeToggle(); break;
    case FieldKey::PrevMode:
        if (g.ModeSelected > 0) HandModeSelect(g, g.ModeSelected - 1);
        break;
    case FieldKey::NextMode:
        if (g.ModeSelected < static_cast<int>(g.ModeList.size()) - 1)
            HandModeSelect(g, g.ModeSelected + 1);
        break;
    case FieldKey::Other: break;
    }
}

}  // namespace bv
