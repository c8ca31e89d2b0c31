// Inventory slot pictures: one slot of the current fighter shown in a
// window's slot picture, short (42 pixels) or long (117 pixels).
#pragma once

#include "content/game.h"

namespace bv {

class ImageControl;

// Shows the current fighter's inventory slot in picture: the item's
// picture from pic/inv/ and its catalogue title as the tooltip. An empty
// slot only loses its picture.
void ShowInvSlot(Game& g, int slot, ImageControl& picture);

// Gives picture the shape the item in the slot needs. The shape lives in
// the picture's tag: "base-large" (long, at home), "offset-large" (short,
// 37 pixels to the right of home) or none (a slot for short items only).
void InvSlotFit(Game& g, int slot, ImageControl& picture);

}  // namespace bv
