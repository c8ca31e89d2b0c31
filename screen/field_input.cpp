// The battlefield's mouse and the window's keys: what the player meant,
// handed to the door (rules/player_input.h).
#include <cmath>

#include "info/window_keys.h"
#include "rules/player_input.h"
#include "screen/field_window.h"

namespace bv {

namespace {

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
    if (wholeMapShown_ != 0) {
        door_.Take({.kind = InputKind::Key, .key = FieldKey::Overview});
        return;
    }
    const WindowKey pressed = WindowKeyOf(key, modifiers);
    door_.Take({.kind = InputKind::Key, .key = pressed.field, .direction = pressed.direction});
}

}  // namespace bv
