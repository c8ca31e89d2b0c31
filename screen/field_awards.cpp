// The battle window's part in a citation: the personal info window opened
// on the decorated fighter, with the new ribbon framed.
#include "info/info_window.h"
#include "screen/field_window.h"

namespace bv {

namespace {

constexpr int AwardRibbons = 25;
// Where the frame waits, hidden, between citations.
const QPoint AwardFrameParking(530, 20);

}  // namespace

void FieldWindow::InfoWindowShow(bool open) {
    if (open) {
        ShowInfoWindow(g, pen_);
        return;
    }
    if (InfoWindow* window = OpenedInfoWindow()) window->Dismiss();
}

void FieldWindow::InfoAwardFrame(int award) {
    InfoWindow* window = OpenedInfoWindow();
    if (window == nullptr) return;
    ImageControl* frame = window->imgAwardBorder;
    if (award < 0 || award >= AwardRibbons) {
        frame->hide();
        frame->move(AwardFrameParking);
        return;
    }
    frame->move(window->imgAward[static_cast<size_t>(award)]->pos());
    frame->show();
    frame->raise();
}

}  // namespace bv
