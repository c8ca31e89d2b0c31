// What the battle window's bottom panel shows of the game: the facts live
// in Game and the rules say when to show them; these only draw.
#include <QComboBox>

#include "content/pictures.h"
#include "content/shared.h"
#include "drawing/font.h"
#include "drawing/inv_slots.h"
#include "platform/pictures.h"
#include "screen/field_window.h"

namespace bv {

// The hand item, slot 0, on the weapon bar.
void FieldWindow::ShowInvSlot(int slot) {
    if (slot == SlotHand) bv::ShowInvSlot(g, g.CurUnit, slot, *imgInv0);
}

void FieldWindow::ShowWeaponBarRounds(int rounds) {
    picBarWeapon->clear();
    picBarWeapon->setPicture(LoadPicture(g.baseDir, WeaponBarPicture()));
    if (rounds > 0) PrintText(pen_, std::to_string(rounds), 1, picBarWeapon->surface(), 90, 24);
    picBarWeapon->update();
}

void FieldWindow::ShowHandFlag(const std::string& country, const std::string& name) {
    imgFlag->setPicture(LoadPicture(g.baseDir, FlagPicture(country)));
    imgFlag->setToolTip(QString::fromStdString(name));
}

// Setting the list from code raises no choice of the player (that is the
// list's activated signal only).
void FieldWindow::ShowModeList(const std::vector<std::string>& entries, int selected) {
    comboMode->clear();
    for (const std::string& entry : entries) comboMode->addItem(QString::fromStdString(entry));
    comboMode->setCurrentIndex(selected);
}

void FieldWindow::ShowModeSelected(int index) { comboMode->setCurrentIndex(index); }

void FieldWindow::ShowStance(int n) {
    for (int i = 0; i < 4; ++i)
        imgStance[i]->setPicture(LoadPicture(g.baseDir, StancePicture(i, i == n)));
}

void FieldWindow::ShowStopState(bool fireInMotion) {
    imgStop->setToolTip(fireInMotion ? "fire in motion" : "stop for fire");
    imgStop->setPicture(LoadPicture(g.baseDir, StancePicture(StopForFireButton, fireInMotion)));
}

// The count's own picture (03.bmp for three) and a tooltip that names it.
void FieldWindow::ShowEnemyCounter(int count) {
    if (count < 1) {
        imgEnemyCount->hide();
        return;
    }
    imgEnemyCount->setPicture(LoadPicture(g.baseDir, CounterPicture(count)));
    imgEnemyCount->show();
    imgEnemyCount->setToolTip(QString::fromStdString(
        std::to_string(count) + (count == 1 ? " enemy" : " enemies") + " sighted"));
}

void FieldWindow::ShowLastSeenEnemy(int index) {
    imgEnemyCount->setToolTip(QString("last seen enemy #%1").arg(index));
}

}  // namespace bv
