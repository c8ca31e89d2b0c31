// The hand item chooser on the window: the keys and the arrow pictures
// step the right hand (rules/hand_chooser.h), repeating faster and faster
// while a step is held, until its key or arrow is let go, in this window
// or any other.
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
    ShowSlot(SlotHand);
    ShowHandFlag();
    return true;
}

// The step of each arrow picture, imgUpDn(0) to (3).
constexpr std::array<ChooserStep, 4> ArrowSteps = {
    ChooserStep::PreviousEntry, ChooserStep::NextEntry, ChooserStep::PreviousQuantity,
    ChooserStep::NextQuantity};

void InfoWindow::imgUpDn_MouseDown(int index) {
    HoldStep(ArrowSteps.at(static_cast<size_t>(index)), true);
}

void InfoWindow::imgUpDn_MouseUp(int) { LetGoOfStep(RepeatAfterArrow); }

// A step the door took is held until it is let go. The release may come in
// the battle window, which this window never hears of: the watch listens
// to the whole program until then.
void InfoWindow::HoldStep(ChooserStep step, bool byArrow) {
    if (!ChooseHandItem(step)) return;
    arrowHeld_ = step;
    heldByArrow_ = byArrow;
    letGo_.Start();
}

void InfoWindow::LetGoOfStep(int interval) {
    arrowHeld_ = ChooserStep::None;
    timerArrow->setInterval(interval);
    letGo_.Stop();
}

// Any key let go ends the step, as here; a mouse button ends what an arrow
// holds. A window that lost the keyboard has lost the mouse too: what held
// the step is let go.
void InfoWindow::StepLetGo(LetGoWatch::LetGo what) {
    switch (what) {
    case LetGoWatch::LetGo::Key: LetGoOfStep(RepeatAfterKey); break;
    case LetGoWatch::LetGo::Button:
        if (heldByArrow_) LetGoOfStep(RepeatAfterArrow);
        break;
    case LetGoWatch::LetGo::Keyboard:
        LetGoOfStep(heldByArrow_ ? RepeatAfterArrow : RepeatAfterKey);
        break;
    }
}

// The repeat is input too: it waits while an action runs.
void InfoWindow::timerArrow_Timer() {
    if (arrowHeld_ == ChooserStep::None || !TakesInput()) return;
    const int interval = timerArrow->interval();
    timerArrow->setInterval(static_cast<int>(RoundHalfEven(interval - interval / 10.0)));
    ChooseHandItem(arrowHeld_);
}

}  // namespace bv
