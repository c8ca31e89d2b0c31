// The battle window's part in a citation: the personal info window opened
// on the decorated fighter, with the new ribbon framed.
#include "info/info_window.h"
#include "screen/field_window.h"

namespace bv {

void FieldWindow::InfoWindowShow(bool open) {
    if (open) {
        ShowInfoWindow(g, pen_, infoGroundPage_);
        return;
    }
    if (InfoWindow* window = OpenedInfoWindow()) window->Dismiss();
}

void FieldWindow::InfoAwardFrame(int award) {
    if (InfoWindow* window = OpenedInfoWindow()) window->FrameAward(award);
}

}  // namespace bv
