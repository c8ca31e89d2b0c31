// The battlefield's mouse and the window's keys: what the player meant,
// handed to the rules.
#include "screen/field_input.h"

#include <cmath>

#include "info/info_window.h"
#include "rules/actions.h"
#include "rules/geometry.h"
#include "rules/hand.h"
#include "rules/movement.h"
#include "rules/path.h"
#include "rules/turns.h"
#include "screen/cell_info.h"
#include "screen/field_window.h"

namespace bv {

namespace {

constexpr int16_t WalkReach = 100;

enum class KeyAction { None, Step, Info, EndTurn, NextUnit, Overview, PrevMode, NextMode };

struct KeyCommand {
    KeyAction action = KeyAction::None;
    int direction = -1;  // for Step: 0 E, 1 W, 2 N, 3 S, 4 NE, 5 SE, 6 SW, 7 NW
};

// The arrows and their neighbours step; so do the keypad's digits around 5.
KeyCommand CommandOfKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        switch (key) {
        case Qt::Key_6: return {KeyAction::Step, 0};
        case Qt::Key_4: return {KeyAction::Step, 1};
        case Qt::Key_8: return {KeyAction::Step, 2};
        case Qt::Key_2: return {KeyAction::Step, 3};
        case Qt::Key_9: return {KeyAction::Step, 4};
        case Qt::Key_3: return {KeyAction::Step, 5};
        case Qt::Key_1: return {KeyAction::Step, 6};
        case Qt::Key_7: return {KeyAction::Step, 7};
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Right: return {KeyAction::Step, 0};
    case Qt::Key_Left: return {KeyAction::Step, 1};
    case Qt::Key_Up: return {KeyAction::Step, 2};
    case Qt::Key_Down: return {KeyAction::Step, 3};
    case Qt::Key_PageUp: return {KeyAction::Step, 4};
    case Qt::Key_PageDown: return {KeyAction::Step, 5};
    case Qt::Key_End: return {KeyAction::Step, 6};
    case Qt::Key_Home: return {KeyAction::Step, 7};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {KeyAction::Info};
    case Qt::Key_Escape: return {KeyAction::EndTurn};
    case Qt::Key_Space: return {KeyAction::NextUnit};
    case Qt::Key_M: return {KeyAction::Overview};
    // The bracket keys, shifted or not: Shift turns them into braces.
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return {KeyAction::PrevMode};
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return {KeyAction::NextMode};
    default: return {};
    }
}

// Keys that a fighter carries out, or that end or pass its turn.
bool ActsForTheFighter(KeyAction action) {
    return action == KeyAction::Step || action == KeyAction::EndTurn ||
           action == KeyAction::NextUnit;
}

std::string Number(int n) { return std::to_string(n); }

}  // namespace

void RunAction(Game& g, const std::function<void()>& action) {
    BusyScope busy(g);
    if (InfoWindow* info = OpenedInfoWindow()) info->GivePagesBack();
    PlayerAction(g, action);
    if (InfoWindow* info = OpenedInfoWindow()) info->TakePagesAgain();
}

void FieldWindow::area_MouseDown(int button, int, float x, float y) {
    if (InputDropped(g)) return;
    if (button != 1 && button != 2) return;
    RunAction(g, [&] { FieldClick(button, x, y); });
}

void FieldWindow::FieldClick(int button, float x, float y) {
    if (button == 2) {
        // Turn towards the point, then act there with the hand item.
        UnitTurnTo(g, x, y);
        UnitAct(g, static_cast<int16_t>(std::nearbyint(x)),
                static_cast<int16_t>(std::nearbyint(y)));
        return;
    }

    const int cx = CellOf(x);
    const int cy = CellOf(y);
    if (!InMap(static_cast<int16_t>(cx), static_cast<int16_t>(cy))) return;
    const CellRec& cell = g.Cells(cx, cy);
    const int16_t o = cell.Occupant;

    if (o != -1 && o / 20 == TeamOf(g.CurUnit)) {
        g.CurUnit = static_cast<int16_t>(o - 1);
        AddToLog("Selected " + g.Units[o].Name + " (#" + Number(o) + ")  from team #" +
                     Number(g.CurTeam),
                 LogLine::Finish);
        // The search starts at the clicked fighter: it is taken when able.
        SelectNextUnit(g);
        return;
    }
    if (o != -1) {
        AddToLog(g.Units[o].Name + " (#" + Number(o) + ") from team #" + Number(o / 20) +
                     ", waiting for its turn.",
                 LogLine::Finish);
    }
    if (IsVehicleCell(cell) && FacingAPC(g, g.CurUnit)) OpenInfoWindow(g);

    g.KeepWalking = 1;
    if (cx == g.LastClickX && cy == g.LastClickY) {
        WalkTo(g, static_cast<int16_t>(cx), static_cast<int16_t>(cy), WalkReach);
        return;
    }
    g.LastClickX = static_cast<int16_t>(cx);
    g.LastClickY = static_cast<int16_t>(cy);
    UnitTurnTo(g, x, y);
}

// A move only tells what lies under the pointer: it is not dropped while
// an action runs.
void FieldWindow::area_MouseMove(int, int, float x, float y) {
    AreaShowCellInfo(g, *this, static_cast<int>(std::nearbyint(x)),
                     static_cast<int>(std::nearbyint(y)));
}

void FieldWindow::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (InputDropped(g)) return;
    RunAction(g, [&] { FieldKey(key, modifiers); });
}

void FieldWindow::FieldKey(int key, Qt::KeyboardModifiers modifiers) {
    const SelectionWatch watch(g);
    if (g.unit().Status != StatusActive) SelectNextUnit(g);
    if (g.GameOver) return;
    if (g.WholeMapShown != 0) {
        AreaWholeToggle();
        return;
    }

    const KeyCommand command = CommandOfKey(key, modifiers);
    // The fighter the key was meant for could not act and has passed the
    // turn on: its step, its end of turn or its Space is not carried out
    // by the fighter selected instead.
    if (watch.Moved() && ActsForTheFighter(command.action)) return;
    switch (command.action) {
    case KeyAction::Step: UnitStep(g, 1, command.direction); break;
    case KeyAction::Info: OpenInfoWindow(g); break;
    case KeyAction::EndTurn: EndUnitTurn(g); break;
    case KeyAction::NextUnit: SelectNextUnit(g); break;
    case KeyAction::Overview: AreaWholeToggle(); break;
    case KeyAction::PrevMode:
        if (g.ModeSelected > 0) HandModeSelect(g, g.ModeSelected - 1);
        break;
    case KeyAction::NextMode:
        if (g.ModeSelected < static_cast<int>(g.ModeList.size()) - 1)
            HandModeSelect(g, g.ModeSelected + 1);
        break;
    case KeyAction::None: break;
    }
}

}  // namespace bv
