#include "drawing/inv_slots.h"

#include "content/catalogue.h"
#include "platform/controls.h"
#include "platform/pictures.h"

namespace bv {

namespace {

constexpr int ShortWidth = 42;
constexpr int LongWidth = 117;
// A short picture sits this far right of a long slot's home.
constexpr int ShortShift = 37;

// The picture of an item: its code, then the magazine's capacity for
// ammunition and magazine guns; the launcher grenade has one picture.
std::string InvPictureName(const ItemRec& item, const WeaponRec& entry) {
    std::string suffix;
    if (ComesInSizes(entry.Class)) suffix = std::to_string(item.Capacity);
    if (item.Code == "40gren") suffix = "he";
    return "pic/inv/" + item.Code + suffix + ".gif";
}

}  // namespace

void ShowInvSlot(Game& g, int slot, ImageControl& picture) {
    const ItemRec& item = g.unit().Inventory[slot];
    if (item.Code.empty()) {
        picture.clearPicture();
        return;
    }
    InvSlotFit(g, slot, picture);
    const WeaponRec entry = WeaponLookup(g, item.Code);
    picture.setToolTip(QString::fromStdString(entry.Title));
    // The control keeps the size its shape gave it, whatever the picture's.
    const QSize shape = picture.size();
    picture.setPicture(LoadPicture(g.baseDir, InvPictureName(item, entry)));
    picture.resize(shape);
}

void InvSlotFit(Game& g, int slot, ImageControl& picture) {
    const ItemRec& item = g.unit().Inventory[slot];
    const std::string tag = Tag(&picture);
    const bool hasBase = tag.find("base") != std::string::npos;
    const bool hasLarge = tag.find("large") != std::string::npos;
    int isLong = item.IsLong;
    if (item.Code.empty() && hasLarge) isLong = 1;

    if (isLong == 1) {
        if (!hasBase) picture.move(picture.x() - ShortShift, picture.y());
        picture.resize(LongWidth, picture.height());
        SetTag(&picture, "base-large");
    } else if (isLong == 0 && hasLarge) {
        if (hasBase) picture.move(picture.x() + ShortShift, picture.y());
        picture.resize(ShortWidth, picture.height());
        SetTag(&picture, "offset-large");
    }
}

}  // namespace bv
