// The info window's inventory: body slots, the back pack sized by the pack
// worn, and the ground page, which holds the items on the fighter's cell
// (or the vehicle's stash when the fighter faces it) while the window is
// open.
#include <QLineEdit>
#include <QPushButton>

#include "content/pictures.h"
#include "drawing/inv_slots.h"
#include "info/info_layout.h"
#include "info/info_window.h"
#include "platform/pictures.h"
#include "rules/item_moves.h"

namespace bv {

void InfoWindow::ShowSlot(int16_t slot) { ShowInvSlot(g, owner_, slot, *imgInv[slot]); }

void InfoWindow::FitSlot(int16_t slot) { InvSlotFit(g, owner_, slot, *imgInv[slot]); }

void InfoWindow::ShowBodySlots() {
    for (int16_t slot = 0; slot <= 9; ++slot) ShowSlot(slot);
}

// The small spare slots along the bottom edge show what they hold too: a
// drop onto a slot that looks empty would otherwise throw its item away.
void InfoWindow::ShowSpareSlots() {
    for (int16_t slot = SlotSpareFirst; slot < SlotGroundFirst; ++slot) ShowSlot(slot);
}

void InfoWindow::ShowPack() {
    const std::string grid = PackPicture(Shown().Inventory[SlotBack]);
    if (!grid.empty())
        imgPack->setPicture(LoadPicture(g.baseDir, grid));
    else
        imgPack->clearPicture();
    for (int16_t k = SlotPackFirst; k <= SlotPackLast; ++k) {
        imgInv[k]->setVisible(SlotExists(Shown(), k));
        if (SlotExists(Shown(), k)) ShowSlot(k);
    }
}

void InfoWindow::ShowGroundPage() {
    for (QPushButton* button : cmdGndPage) button->setEnabled(true);
    cmdGndPage[groundPage_]->setEnabled(false);
    for (int16_t k = SlotGroundFirst; k <= SlotGroundLast; ++k) imgInv[k]->hide();
    const int16_t first = static_cast<int16_t>(SlotGroundFirst + 10 * groundPage_);
    for (int16_t k = 0; k < 10; ++k) imgInv[first + k]->show();
    for (int16_t k = 0; k < 10; ++k) ShowSlot(static_cast<int16_t>(first + k));
}

// Which ten places of the ground page show is the window's own choice; it
// waits, like the door, while an input runs.
void InfoWindow::cmdGndPage_Click(int index) {
    if (!TakesInput()) return;
    groundPage_ = static_cast<int16_t>(index);
    ShowGroundPage();
}

// The rules read the page in (rules/info_pages.h); the window shows where
// it came from and the page chosen.
void InfoWindow::ShowGroundSource() {
    txtAPC->setVisible(g.InfoPages.page.vehicle);
    ShowGroundPage();
}

}  // namespace bv
