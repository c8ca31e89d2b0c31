// The keys of both windows: one table of the keyboard's keys the game
// takes, each with what it means on the battle window and what it means
// on the personal info window, and one lookup. Enter and the arrows up and
// down (and the keypad's 8 and 2) count on both: on the battle window they
// open the info window and step north and south; on the info window they
// close it and step the hand item chooser.
#pragma once

#include <Qt>
#include <span>

#include "rules/field_click.h"

namespace bv {

// The keys of the personal info window, by what they do.
enum class InfoKey {
    Other,     // a key the window does not take: nothing
    Close,     // the window closes
    Previous,  // the hand item chooser steps back (a modifier: its quantity)
    Next,      // the hand item chooser steps on (a modifier: its quantity)
};

// One key the windows take, and what it means on each.
struct WindowKey {
    int key = 0;              // a Qt::Key
    bool keypadOnly = false;  // taken only from the numeric keypad
    // On the battle window: the key of the battle, and for Step its
    // direction (0 E, 1 W, 2 N, 3 S, 4 NE, 5 SE, 6 SW, 7 NW).
    FieldKey field = FieldKey::Other;
    int direction = -1;
    // On the personal info window.
    InfoKey info = InfoKey::Other;
};

// Every key the windows take; any other key means nothing on either.
std::span<const WindowKey> WindowKeys();

// What key, pressed with modifiers, means on each window: its row of the
// table, or a row that means nothing for a key the windows do not take.
WindowKey WindowKeyOf(int key, Qt::KeyboardModifiers modifiers);

}  // namespace bv
