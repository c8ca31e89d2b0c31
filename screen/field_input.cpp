// The battlefield's mouse and the window's keys: what the player meant,
// handed to the door (rules/player_input.h).
#include "screen/field_input.h"

#include <cmath>

#include "rules/player_input.h"
#include "screen/field_window.h"

namespace bv {

namespace {

// The arrows and their neighbours step; so do the keypad's digits around 5.
// The bracket keys count shifted or not: Shift turns them into braces.
constexpr FieldKeyBinding KeyTable[] = {
    {Qt::Key_6, true, FieldKey::Step, 0},
    {Qt::Key_4, true, FieldKey::Step, 1},
    {Qt::Key_8, true, FieldKey::Step, 2},
    {Qt::Key_2, true, FieldKey::Step, 3},
    {Qt::Key_9, true, FieldKey::Step, 4},
    {Qt::Key_3, true, FieldKey::Step, 5},
    {Qt::Key_1, true, FieldKey::Step, 6},
    {Qt::Key_7, true, FieldKey::Step, 7},
    {Qt::Key_Right, false, FieldKey::Step, 0},
    {Qt::Key_Left, false, FieldKey::Step, 1},
    {Qt::Key_Up, false, FieldKey::Step, 2},
    {Qt::Key_Down, false, FieldKey::Step, 3},
    {Qt::Key_PageUp, false, FieldKey::Step, 4},
    {Qt::Key_PageDown, false, FieldKey::Step, 5},
    {Qt::Key_End, false, FieldKey::Step, 6},
    {Qt::Key_Home, false, FieldKey::Step, 7},
    {Qt::Key_Return, false, FieldKey::Info},
    {Qt::Key_Enter, false, FieldKey::Info},
    {Qt::Key_Escape, false, FieldKey::EndTurn},
    {Qt::Key_Space, false, FieldKey::NextUnit},
    {Qt::Key_M, false, FieldKey::Overview},
    {Qt::Key_BracketLeft, false, FieldKey::PrevMode},
    {Qt::Key_BraceLeft, false, FieldKey::PrevMode},
    {Qt::Key_BracketRight, false, FieldKey::NextMode},
    {Qt::Key_BraceRight, false, FieldKey::NextMode},
};

FieldKeyBinding BindingOfKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    for (const FieldKeyBinding& binding : KeyTable)
        if (binding.key == key && (keypad || !binding.keypadOnly)) return binding;
    return {};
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

void FieldWindow::area_MouseDown(MouseButton button, int, float x, float y) {
    if (button != MouseButton::Left && button != MouseButton::Right) return;
    door_.Take({.kind = InputKind::FieldClick, .button = button, .x = x, .y = y});
}

// A move only tells what lies under the pointer: it is not dropped while
// an action runs.
void FieldWindow::area_MouseMove(HeldButtons, int, float x, float y) {
    AreaShowCellInfo(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

// While the whole-field overview shows, any key only closes it.
void FieldWindow::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (IsModifierKey(key)) return;
    FieldKeyBinding binding = BindingOfKey(key, modifiers);
    if (wholeMapShown_ != 0) binding = {key, false, FieldKey::Overview};
    door_.Take({.kind = InputKind::Key, .key = binding.action, .direction = binding.direction});
}

}  // namespace bv
