// The battle window's personal info window, as the rules open, refresh and
// close its pages, and its part in a citation: the window opened on the
// decorated fighter, with the new ribbon framed.
#include "info/info_window.h"
#include "screen/field_window.h"

namespace bv {

void FieldWindow::InfoWindowShow(bool open) { info_->Show(open); }

void FieldWindow::InfoWindowRefresh() { info_->Refresh(); }

void FieldWindow::InfoAwardFrame(int award) { info_->FrameAward(award); }

}  // namespace bv
