// The battlefield's mouse and the window's keys: what the player meant,
// handed to the rules.
#include "screen/field_input.h"

#include <cmath>

#include "info/info_window.h"
#include "rules/field_click.h"
#include "rules/geometry.h"
#include "rules/hand.h"
#include "rules/movement.h"
#include "rules/path.h"
#include "rules/turns.h"
#include "screen/field_window.h"

namespace bv {

namespace {

struct KeyCommand {
    KeyAction action = KeyAction::None;
    int direction = -1;  // for Step: 0 E, 1 W, 2 N, 3 S, 4 NE, 5 SE, 6 SW, 7 NW
};

// The arrows and their neighbours step; so do the keypad's digits around 5.
// The bracket keys count shifted or not: Shift turns them into braces.
constexpr FieldKeyBinding KeyTable[] = {
    {Qt::Key_6, true, KeyAction::Step, 0},
    {Qt::Key_4, true, KeyAction::Step, 1},
    {Qt::Key_8, true, KeyAction::Step, 2},
    {Qt::Key_2, true, KeyAction::Step, 3},
    {Qt::Key_9, true, KeyAction::Step, 4},
    {Qt::Key_3, true, KeyAction::Step, 5},
    {Qt::Key_1, true, KeyAction::Step, 6},
    {Qt::Key_7, true, KeyAction::Step, 7},
    {Qt::Key_Right, false, KeyAction::Step, 0},
    {Qt::Key_Left, false, KeyAction::Step, 1},
    {Qt::Key_Up, false, KeyAction::Step, 2},
    {Qt::Key_Down, false, KeyAction::Step, 3},
    {Qt::Key_PageUp, false, KeyAction::Step, 4},
    {Qt::Key_PageDown, false, KeyAction::Step, 5},
    {Qt::Key_End, false, KeyAction::Step, 6},
    {Qt::Key_Home, false, KeyAction::Step, 7},
    {Qt::Key_Return, false, KeyAction::Info},
    {Qt::Key_Enter, false, KeyAction::Info},
    {Qt::Key_Escape, false, KeyAction::EndTurn},
    {Qt::Key_Space, false, KeyAction::NextUnit},
    {Qt::Key_M, false, KeyAction::Overview},
    {Qt::Key_BracketLeft, false, KeyAction::PrevMode},
    {Qt::Key_BraceLeft, false, KeyAction::PrevMode},
    {Qt::Key_BracketRight, false, KeyAction::NextMode},
    {Qt::Key_BraceRight, false, KeyAction::NextMode},
};

KeyCommand CommandOfKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    for (const FieldKeyBinding& binding : KeyTable)
        if (binding.key == key && (keypad || !binding.keypadOnly))
            return {binding.action, binding.direction};
    return {};
}

// Keys that a fighter carries out, or that end or pass its turn.
bool ActsForTheFighter(KeyAction action) {
    return action == KeyAction::Step || action == KeyAction::EndTurn ||
           action == KeyAction::NextUnit;
}

// A modifier pressed alone is part of a combination (the menu's Alt+X,
// Shift on the keypad), not a key of the game.
bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return true;
    default: return false;
    }
}

}  // namespace

std::span<const FieldKeyBinding> FieldWindowKeys() { return KeyTable; }

void RunAction(Game& g, const std::function<void()>& action) {
    BusyScope busy(g);
    if (InfoWindow* info = OpenedInfoWindow()) info->GivePagesBack();
    PlayerAction(g, action);
    if (InfoWindow* info = OpenedInfoWindow()) info->TakePagesAgain();
}

void FieldWindow::area_MouseDown(int button, int, float x, float y) {
    if (InputDropped(g)) return;
    if (button != 1 && button != 2) return;
    RunAction(g, [&] { ClickOnField(g, button, x, y); });
}

// A move only tells what lies under the pointer: it is not dropped while
// an action runs.
void FieldWindow::area_MouseMove(int, int, float x, float y) {
    AreaShowCellInfo(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

void FieldWindow::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (InputDropped(g)) return;
    if (IsModifierKey(key)) return;
    RunAction(g, [&] { FieldKey(key, modifiers); });
}

void FieldWindow::FieldKey(int key, Qt::KeyboardModifiers modifiers) {
    const SelectionWatch watch(g);
    if (g.unit().Status != StatusActive) SelectNextUnit(g);
    if (g.GameOver) return;
    if (wholeMapShown_ != 0) {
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
    case KeyAction::Info: OpenInfoWindow(g, pen_, infoGroundPage_); break;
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
