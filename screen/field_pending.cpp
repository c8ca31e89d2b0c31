// Handlers of the battle window whose bodies come with the player's
// input, the overlays and the fighter panel. Each moves to its own file
// as it is written.
#include "screen/field_window.h"

namespace bv {

void FieldWindow::area_MouseDown(int, int, float, float) {}
void FieldWindow::area_MouseMove(int, int, float, float) {}
void FieldWindow::Form_KeyDown(int, Qt::KeyboardModifiers) {}
void FieldWindow::cmdNextTurn_Click() {}
void FieldWindow::comboMode_Click() {}
void FieldWindow::imgEnemyCount_Click() {}
void FieldWindow::picBarWeapon_Click() {}
void FieldWindow::imgInv_Click() {}
void FieldWindow::imgStance_Click(int) {}
void FieldWindow::imgStop_Click() {}
void FieldWindow::mnuInfo_Click() {}
void FieldWindow::mnuExit_Click() {}

void FieldWindow::ForestCover(int, int, int) {}
void FieldWindow::PlaceMarks() {}
void FieldWindow::CenterOnUnit(int) {}
void FieldWindow::ShowBlowup(int, int, int) {}
void FieldWindow::ShowTarget(int, int, int) {}
void FieldWindow::PanelRefresh(const std::string&) {}
void FieldWindow::ShowInvSlot(int) {}

}  // namespace bv
