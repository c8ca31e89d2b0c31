// The hand item chooser on the window: the keys and the arrow pictures
// step the right hand (rules/hand_chooser.h), repeating faster and faster
// while a step is held.
#include <QTimer>

#include "content/shared.h"
#include "info/info_layout.h"
#include "info/info_window.h"
#include "rules/hand_chooser.h"

namespace bv {

// Steps the hand of the window's fighter, whoever the battle acts for.
void InfoWindow::ChooseHandItem() {
    ActingFor owner(g, owner_);
    const HandChoice choice = bv::ChooseHandItem(g, ArrowHeld);
    if (!choice.stepped) return;
    if (choice.variants) {
        imgUpDn[2]->setVisible(*choice.variants);
        imgUpDn[3]->setVisible(*choice.variants);
    }
    ShowSlot(SlotHand);
    ShowHandFlag();
}

void InfoWindow::imgUpDn_MouseDown(int index) {
    if (InputWaits()) return;
    ArrowHeld = static_cast<int16_t>(index + 1);
    ChooseHandItem();
}

void InfoWindow::imgUpDn_MouseUp(int) {
    ArrowHeld = 0;
    timerArrow->setInterval(400);
}

void InfoWindow::timerArrow_Timer() {
    if (ArrowHeld <= 0 || InputWaits()) return;
    const int interval = timerArrow->interval();
    timerArrow->setInterval(static_cast<int>(RoundHalfEven(interval - interval / 10.0)));
    ChooseHandItem();
}

}  // namespace bv
