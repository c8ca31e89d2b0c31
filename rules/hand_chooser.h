// The hand item chooser: steps the current fighter's right hand through
// the catalogue and through the quantities its supply offers.
#pragma once

#include <cstdint>
#include <optional>

#include "content/game.h"

namespace bv {

// What a step of the chooser did.
struct HandChoice {
    // False when the catalogue offers nothing but the bare hand: nothing
    // changed.
    bool stepped = false;
    // After a catalogue step: whether the entry now chosen comes in
    // quantities (a magazine gun or ammunition).
    std::optional<bool> variants;
};

// One step as held says: 1 previous and 2 next catalogue entry, 3 previous
// and 4 next quantity; anything else steps nothing. A catalogue step puts a
// new item of the entry into the right hand, a quantity step sets the hand
// item's capacity and rounds.
HandChoice ChooseHandItem(Game& g, int16_t held);

}  // namespace bv
