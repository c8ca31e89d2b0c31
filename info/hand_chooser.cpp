// The hand item chooser on the window: the keys and the arrow pictures
// step the right hand (rules/hand_chooser.h), repeating faster and faster
// while a step is held.
#include <QTimer>
#include <array>

#include "content/shared.h"
#include "info/info_layout.h"
#include "info/info_window.h"

namespace bv {

// Steps the hand of the window's fighter, whoever the battle acts for.
bool InfoWindow::ChooseHandItem(ChooserStep step) {
    const InputResult input = Door({.kind = InputKind::InfoChooser, .step = step});
    if (!input.taken) return false;
    const HandChoice& choice = input.choice;
    if (!choice.stepped) return true;
    if (choice.variants) {
        imgUpDn[2]->setVisible(*choice.variants);
        imgUpDn[3]->setVisible(*choice.variants);
    }
    ActingFor owner(g, owner_);
    ShowSlot(SlotHand);
    ShowHandFlag();
    return true;
}

// The step of each arrow picture, imgUpDn(0) to (3).
constexpr std::array<ChooserStep, 4> ArrowSteps = {
    ChooserStep::PreviousEntry, ChooserStep::NextEntry, ChooserStep::PreviousQuantity,
    ChooserStep::NextQuantity};

void InfoWindow::imgUpDn_MouseDown(int index) {
    const ChooserStep step = ArrowSteps.at(static_cast<size_t>(index));
    if (ChooseHandItem(step)) arrowHeld_ = step;
}

void InfoWindow::imgUpDn_MouseUp(int) {
    arrowHeld_ = ChooserStep::None;
    timerArrow->setInterval(400);
}

// The repeat is input too: it waits while an action runs.
void InfoWindow::timerArrow_Timer() {
    if (arrowHeld_ == ChooserStep::None || !TakesInput()) return;
    const int interval = timerArrow->interval();
    timerArrow->setInterval(static_cast<int>(RoundHalfEven(interval - interval / 10.0)));
    ChooseHandItem(arrowHeld_);
}

}  // namespace bv
