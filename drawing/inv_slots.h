// Inventory slot pictures: one slot of a fighter shown in a window's slot
// picture, short (42 pixels) or long (117 pixels).
#pragma once

#include "content/game.h"
#include "platform/controls.h"

namespace bv {

// The shape of a slot picture. A slot for short items only stays short at
// its home; a long slot is long at its home, or short and 37 pixels to the
// right of it while it shows a short item.
enum class SlotShape { ShortOnly, LongAtHome, ShortOffHome };

// A slot picture: an image control that keeps the shape it was last
// given. The window that owns it places it at its home with the shape its
// place starts with.
class SlotImage : public ImageControl {
    Q_OBJECT
public:
    SlotImage(QWidget* parent, const char* name, SlotShape shape)
        : ImageControl(parent, name), shape_(shape) {}

    SlotShape shape() const { return shape_; }
    void setShape(SlotShape shape) { shape_ = shape; }

private:
    SlotShape shape_;
};

// Shows inventory slot `slot` of fighter unit in picture: the item's
// picture from pic/inv/ and its catalogue title as the tooltip. An empty
// slot only loses its picture.
void ShowInvSlot(const Game& g, int16_t unit, int slot, SlotImage& picture);

// Gives picture the shape the item in slot `slot` of fighter unit needs:
// long items, and an empty long slot, take the long shape at home; a short
// item in a long slot takes the short shape beside it. A slot for short
// items only keeps its shape for a short item.
void InvSlotFit(const Game& g, int16_t unit, int slot, SlotImage& picture);

}  // namespace bv
