// The battle window's buttons, panel pictures, fire-mode list and menus.
#include <QComboBox>

#include "info/info_window.h"
#include "rules/end_game.h"
#include "rules/hand.h"
#include "rules/movement.h"
#include "rules/sight.h"
#include "rules/turns.h"
#include "screen/field_input.h"
#include "screen/field_window.h"

namespace bv {

void FieldWindow::cmdNextTurn_Click() {
    if (InputDropped(g)) return;
    RunAction(g, [&] { NewTurn(g); });
}

// The player's choice in the list: the rounds of the hand item follow the
// chosen mode.
void FieldWindow::comboMode_Click() {
    if (comboMode->currentIndex() >= 0) HandModeSelect(g, comboMode->currentIndex());
}

// Centres the view on the next enemy the current fighter has sighted after
// the one centred last, wrapping to the first.
void FieldWindow::imgEnemyCount_Click() {
    if (InputDropped(g)) return;
    const int16_t enemy = NextSightedEnemy(g);
    if (enemy < 0) return;
    imgEnemyCount->setToolTip(QString("last seen enemy #%1").arg(g.LastSeenIdx));

    BusyScope busy(g);
    CenterOnUnit(enemy);
}

void FieldWindow::picBarWeapon_Click() {
    if (InputDropped(g)) return;
    OpenInfoWindow(g, pen_, infoGroundPage_);
}

void FieldWindow::imgInv_Click() {
    if (InputDropped(g)) return;
    OpenInfoWindow(g, pen_, infoGroundPage_);
}

void FieldWindow::mnuInfo_Click() {
    if (InputDropped(g)) return;
    OpenInfoWindow(g, pen_, infoGroundPage_);
}

// The four stance buttons pass their place from the left: 0 prone,
// 1 crouch, 2 walk, 3 run.
void FieldWindow::imgStance_Click(int index) {
    if (InputDropped(g)) return;
    RunAction(g, [&] { SetStance(g, index); });
}

// Stop for fire or fire in motion: one choice for the whole squad, paid
// with 4 time points by the fighter who makes it.
void FieldWindow::imgStop_Click() {
    if (InputDropped(g)) return;
    RunAction(g, [&] { StopToggle(g); });
}

void FieldWindow::mnuExit_Click() {
    if (InputDropped(g)) return;
    RunAction(g, [&] { EndGame(g); });
}

}  // namespace bv
