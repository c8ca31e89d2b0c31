#include "drawing/inv_slots.h"

#include "content/catalogue.h"
#include "content/pictures.h"
#include "platform/controls.h"
#include "platform/pictures.h"

namespace bv {

namespace {

constexpr int ShortWidth = 42;
constexpr int LongWidth = 117;
// A short picture sits this far right of a long slot's home.
constexpr int ShortShift = 37;

}  // namespace

void ShowInvSlot(const Game& g, int16_t unit, int slot, SlotImage& picture) {
    const ItemRec& item = g.Units[unit].Inventory[slot];
    if (item.Code.empty()) {
        picture.clearPicture();
        return;
    }
    InvSlotFit(g, unit, slot, picture);
    const WeaponRec entry = WeaponLookup(g, item.Code);
    picture.setToolTip(QString::fromStdString(entry.Title));
    // The control keeps the size its shape gave it, whatever the picture's.
    const QSize shape = picture.size();
    picture.setPicture(LoadPicture(g.baseDir, InvPicture(item, entry)));
    picture.resize(shape);
}

void InvSlotFit(const Game& g, int16_t unit, int slot, SlotImage& picture) {
    const ItemRec& item = g.Units[unit].Inventory[slot];
    const bool longAtHome = picture.shape() == SlotShape::LongAtHome;
    const bool longSlot = picture.shape() != SlotShape::ShortOnly;
    int isLong = item.IsLong;
    if (item.Code.empty() && longSlot) isLong = 1;

    // A long picture starts 37 pixels left of a short one.
    if (isLong == 1) {
        if (!longAtHome) picture.move(picture.x() - ShortShift, picture.y());
        picture.resize(LongWidth, picture.height());
        picture.setShape(SlotShape::LongAtHome);
    } else if (isLong == 0 && longSlot) {
        if (longAtHome) picture.move(picture.x() + ShortShift, picture.y());
        picture.resize(ShortWidth, picture.height());
        picture.setShape(SlotShape::ShortOffHome);
    }
}

}  // namespace bv
