// The battle window's key table: which key of the keyboard means which key
// of the battle (rules/field_click.h).
#pragma once

#include <span>

#include "rules/field_click.h"

namespace bv {

// One key the battle window takes.
struct FieldKeyBinding {
    int key = 0;              // a Qt::Key
    bool keypadOnly = false;  // taken only from the numeric keypad
    FieldKey action = FieldKey::Other;
    int direction = -1;  // for Step: 0 E, 1 W, 2 N, 3 S, 4 NE, 5 SE, 6 SW, 7 NW
};

// Every key the battle window takes, as its key handler reads them; any
// other key is FieldKey::Other.
std::span<const FieldKeyBinding> FieldWindowKeys();

}  // namespace bv
