// The hand item chooser: steps the current fighter's right hand through
// the catalogue and through the quantities its supply offers.
#pragma once

#include <cstdint>
#include <optional>

#include "content/game.h"

namespace bv {

// A step of the chooser, as a key or an arrow picture holds it.
enum class ChooserStep { None, PreviousEntry, NextEntry, PreviousQuantity, NextQuantity };

// What a step of the chooser did.
struct HandChoice {
    // False when the catalogue offers nothing but the bare hand: nothing
    // changed.
    bool stepped = false;
    // After a catalogue step: whether the entry now chosen comes in
    // quantities (a magazine gun or ammunition).
    std::optional<bool> variants;
};

// One step as held says; None steps nothing. A catalogue step (previous or
// next entry) puts a new item of the entry into the right hand, a quantity
// step sets the hand item's capacity and rounds.
HandChoice ChooseHandItem(Game& g, ChooserStep held);

}  // namespace bv
