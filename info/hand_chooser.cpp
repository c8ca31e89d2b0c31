// The hand item chooser on the window: the keys and the arrow pictures
// step the right hand (rules/hand_chooser.h), repeating faster and faster
// while a step is held.
#include <QTimer>
#include <array>

#include "content/shared.h"
#include "info/info_layout.h"
#include "info/info_window.h"
#include "rules/hand_chooser.h"

namespace bv {

// Steps the hand of the window's fighter, whoever the battle acts for.
void InfoWindow::ChooseHandItem() {
    ActingFor owner(g, owner_);
    const HandChoice choice = bv::ChooseHandItem(g, arrowHeld_);
    if (!choice.stepped) return;
    if (choice.variants) {
        imgUpDn[2]->setVisible(*choice.variants);
        imgUpDn[3]->setVisible(*choice.variants);
    }
    ShowSlot(SlotHand);
    ShowHandFlag();
}

// The step of each arrow picture, imgUpDn(0) to (3).
constexpr std::array<ChooserStep, 4> ArrowSteps = {
    ChooserStep::PreviousEntry, ChooserStep::NextEntry, ChooserStep::PreviousQuantity,
    ChooserStep::NextQuantity};

void InfoWindow::imgUpDn_MouseDown(int index) {
    if (InputWaits()) return;
    arrowHeld_ = ArrowSteps.at(static_cast<size_t>(index));
    ChooseHandItem();
}

void InfoWindow::imgUpDn_MouseUp(int) {
    arrowHeld_ = ChooserStep::None;
    timerArrow->setInterval(400);
}

void InfoWindow::timerArrow_Timer() {
    if (arrowHeld_ == ChooserStep::None || InputWaits()) return;
    const int interval = timerArrow->interval();
    timerArrow->setInterval(static_cast<int>(RoundHalfEven(interval - interval / 10.0)));
    ChooseHandItem();
}

}  // namespace bv
