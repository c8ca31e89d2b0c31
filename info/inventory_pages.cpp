// The info window's inventory: body slots, the back pack sized by the pack
// worn, and the ground page, which holds the items on the fighter's cell
// (or the vehicle's stash when the fighter faces it) while the window is
// open.
#include <QPushButton>
#include <QLineEdit>

#include "info/info_layout.h"
#include "info/info_window.h"
#include "platform/pictures.h"
#include "rules/geometry.h"
#include "rules/charges.h"
#include "rules/markers.h"
#include "screen/inv_slots.h"

namespace bv {

void InfoWindow::ShowSlot(int16_t slot) { ShowInvSlot(g, slot, *imgInv[slot]); }

void InfoWindow::FitSlot(int16_t slot) { InvSlotFit(g, slot, *imgInv[slot]); }

void InfoWindow::ShowBodySlots() {
    for (int16_t slot = 0; slot <= 9; ++slot) ShowSlot(slot);
}

// The small spare slots along the bottom edge show what they hold too: a
// drop onto a slot that looks empty would otherwise throw its item away.
void InfoWindow::ShowSpareSlots() {
    for (int16_t slot = SlotSpareFirst; slot < SlotGroundFirst; ++slot) ShowSlot(slot);
}

void InfoWindow::ShowPack() {
    const ItemRec& pack = g.unit().Inventory[SlotBack];
    const int cap = pack.Capacity;
    if (cap >= 3) {
        imgPack->setPicture(LoadPicture(
            g.baseDir, "pic/inv/infoP" + pack.Code.substr(pack.Code.empty() ? 0 : 1) +
                           std::to_string(cap) + ".bmp"));
    } else {
        imgPack->clearPicture();
    }
    // Slot pictures go no further than the pack's last row.
    const int shown = std::min(cap, SlotPackLast - SlotPackFirst + 1);
    for (int16_t k = SlotPackFirst; k < SlotPackFirst + shown; ++k) {
        imgInv[k]->show();
        ShowSlot(k);
    }
    for (int16_t k = static_cast<int16_t>(SlotPackFirst + shown); k <= SlotPackLast; ++k)
        imgInv[k]->hide();
}

void InfoWindow::ShowGroundPage() {
    for (QPushButton* button : cmdGndPage) button->setEnabled(true);
    cmdGndPage[g.GroundPage]->setEnabled(false);
    for (int16_t k = SlotGroundFirst; k <= SlotGroundLast; ++k) imgInv[k]->hide();
    const int16_t first = static_cast<int16_t>(SlotGroundFirst + 10 * g.GroundPage);
    for (int16_t k = 0; k < 10; ++k) imgInv[first + k]->show();
    for (int16_t k = 0; k < 10; ++k) ShowSlot(static_cast<int16_t>(first + k));
}

void InfoWindow::cmdGndPage_Click(int index) {
    ActingFor owner(g, owner_);
    g.GroundPage = static_cast<int16_t>(index);
    ShowGroundPage();
}

// The page belongs to where it was read from: it goes back there, whatever
// the fighter did meanwhile, and only once.
void InfoWindow::SyncGround(bool load) {
    UnitRec& u = g.unit();
    if (load) {
        u.ApcAhead = FacingAPC(g, g.CurUnit) ? -1 : 0;
        txtAPC->setVisible(u.ApcAhead != 0);
        page_ = {true, u.ApcAhead != 0, u.CellX, u.CellY};
        for (int i = 0; i < GroundSlots; ++i)
            u.Inventory[SlotGroundFirst + i] = page_.vehicle ? g.ApcStash[i] : g.GroundItems(i, page_.x, page_.y);
        ShowGroundPage();
        return;
    }

    if (!page_.held) return;
    page_.held = false;
    if (page_.vehicle) {
        // The stash takes the page; the fighter's own cell keeps its items
        // and its markers as they are.
        for (int i = 0; i < GroundSlots; ++i) g.ApcStash[i] = u.Inventory[SlotGroundFirst + i];
        return;
    }
    const int16_t x = page_.x, y = page_.y;
    int n = 0, c4 = 0;
    for (int i = 0; i < GroundSlots; ++i) {
        const ItemRec& item = u.Inventory[SlotGroundFirst + i];
        g.GroundItems(i, x, y) = item;
        if (!item.Code.empty()) ++n;
        if (item.Code == "c4") ++c4;
    }
    // A charge set on a cell lies there as a "c4" item too: the weapon
    // marker counts only what lies beyond the charges, and taking the last
    // "c4" item away disarms a charge.
    const int charges = ObjectsAt(g, x, y, ChargeBase);
    if (n - charges > 0)
        WeaponAdd(g, x, y);
    else
        WeaponRemove(g, x, y);
    if (charges > 0 && c4 == 0) ChargeRemove(g, x, y);
}

}  // namespace bv
