// The battle window's buttons, panel pictures, fire-mode list and menus:
// each hands the player's request to the door (rules/player_input.h).
#include <QComboBox>

#include "rules/player_input.h"
#include "screen/field_window.h"

namespace bv {

void FieldWindow::cmdNextTurn_Click() { door_.Take({.kind = InputKind::EndTurn}); }

// The player's choice in the list: the rounds of the hand item follow the
// chosen mode.
void FieldWindow::comboMode_Click() {
    const int index = comboMode->currentIndex();
    if (index >= 0) door_.Take({.kind = InputKind::ModeChoice, .index = index});
}

// Centres the view on the next enemy the current fighter has sighted after
// the one centred last, wrapping to the first.
void FieldWindow::imgEnemyCount_Click() { door_.Take({.kind = InputKind::EnemyCounter}); }

void FieldWindow::picBarWeapon_Click() { door_.Take({.kind = InputKind::OpenInfo}); }

void FieldWindow::imgInv_Click() { door_.Take({.kind = InputKind::OpenInfo}); }

void FieldWindow::mnuInfo_Click() { door_.Take({.kind = InputKind::OpenInfo}); }

// The four stance buttons pass their place from the left: 0 prone,
// 1 crouch, 2 walk, 3 run.
void FieldWindow::imgStance_Click(int index) {
    door_.Take({.kind = InputKind::Stance, .index = index});
}

// Stop for fire or fire in motion: one choice for the whole squad, paid
// with 4 time points by the fighter who makes it.
void FieldWindow::imgStop_Click() { door_.Take({.kind = InputKind::StopForFire}); }

void FieldWindow::mnuExit_Click() { door_.Take({.kind = InputKind::Exit}); }

}  // namespace bv
