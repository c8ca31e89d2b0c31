/*
 * Maps a pressed key to what it means on the battle window and on the personal info window, from
 * one fixed table with one row per key. The lookup walks the table and takes the row whose key
 * matches, but a row marked keypad-only matches only when the press came from the numeric keypad.
 * A key no row takes gets a default row that means nothing on either window. So the top row's
 * digits step nowhere, while the arrows and Home, End, Page Up and Page Down step from either
 * keyboard.
 */
#include "info/window_keys.h"

namespace bv {

namespace {

// The arrows and their neighbours step on the battle window; so do the
// keypad's digits around 5. The bracket keys count shifted or not: Shift
// turns them into braces.
constexpr WindowKey KeyTable[] = {
    {Qt::Key_6, true, FieldKey::Step, 0, InfoKey::Other},
    {Qt::Key_4, true, FieldKey::Step, 1, InfoKey::Other},
    {Qt::Key_8, true, FieldKey::Step, 2, InfoKey::Previous},
    {Qt::Key_2, true, FieldKey::Step, 3, InfoKey::Next},
    {Qt::Key_9, true, FieldKey::Step, 4, InfoKey::Other},
    {Qt::Key_3, true, FieldKey::Step, 5, InfoKey::Other},
    {Qt::Key_1, true, FieldKey::Step, 6, InfoKey::Other},
    {Qt::Key_7, true, FieldKey::Step, 7, InfoKey::Other},
    {Qt::Key_Right, false, FieldKey::Step, 0, InfoKey::Other},
    {Qt::Key_Left, false, FieldKey::Step, 1, InfoKey::Other},
    {Qt::Key_Up, false, FieldKey::Step, 2, InfoKey::Previous},
    {Qt::Key_Down, false, FieldKey::Step, 3, InfoKey::Next},
    {Qt::Key_PageUp, false, FieldKey::Step, 4, InfoKey::Other},
    {Qt::Key_PageDown, false, FieldKey::Step, 5, InfoKey::Other},
    {Qt::Key_End, false, FieldKey::Step, 6, InfoKey::Other},
    {Qt::Key_Home, false, FieldKey::Step, 7, InfoKey::Other},
    {Qt::Key_Return, false, FieldKey::Info, -1, InfoKey::Close},
    {Qt::Key_Enter, false, FieldKey::Info, -1, InfoKey::Close},
    {Qt::Key_Escape, false, FieldKey::EndTurn, -1, InfoKey::Other},
    {Qt::Key_Space, false, FieldKey::NextUnit, -1, InfoKey::Other},
    {Qt::Key_M, false, FieldKey::Overview, -1, InfoKey::Other},
    {Qt::Key_BracketLeft, false, FieldKey::PrevMode, -1, InfoKey::Other},
    {Qt::Key_BraceLeft, false, FieldKey::PrevMode, -1, InfoKey::Other},
    {Qt::Key_BracketRight, false, FieldKey::NextMode, -1, InfoKey::Other},
    {Qt::Key_BraceRight, false, FieldKey::NextMode, -1, InfoKey::Other},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const WindowKey> WindowKeys() { return KeyTable; }

WindowKey WindowKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // Qt sets this modifier for keys of the numeric keypad: keypad 8 matches its row, and the 8
    // above the letters does not.
    const bool keypad = modifiers & Qt::KeypadModifier;
    for (const WindowKey& row : KeyTable)
        if (row.key == key && (keypad || !row.keypadOnly)) return row;
    // A default row: key 0, FieldKey::Other with direction -1, and InfoKey::Other.
    return {};
}

}  // namespace bv
