// Drag and drop in the info window: the slot under the pointer, the clicks
// turned into item moves (rules/item_moves.h), and the pictures of what
// they moved; the hover line that describes the item under the pointer.
#include <QLineEdit>

#include "content/catalogue.h"
#include "content/pictures.h"
#include "content/shared.h"
#include "drawing/inv_slots.h"
#include "info/info_layout.h"
#include "info/info_window.h"
#include "platform/pictures.h"
#include "rules/item_moves.h"

namespace bv {

namespace {

const QColor HoverNormal(55, 89, 140);
const QColor HoverFits(255, 255, 153);

// The slot pictures that take a long or a short shape by their item.
bool FitsShape(int16_t slot) {
    return (slot >= 0 && slot <= 3) || (slot >= SlotGroundFirst && slot != SlotDrag);
}

int16_t RoundToPixel(float v) { return static_cast<int16_t>(RoundHalfEven(v)); }

// Copies a picture into a slot picture, which keeps the shape it has.
void TakePicture(ImageControl& to, const QImage& picture) {
    const QSize shape = to.size();
    if (picture.isNull())
        to.clearPicture();
    else
        to.setPicture(picture);
    to.resize(shape);
}

void SetHoverColour(QLineEdit& line, const QColor& colour) {
    QPalette p = line.palette();
    p.setColor(QPalette::Text, colour);
    line.setPalette(p);
}

}  // namespace

int16_t InfoWindow::SlotAt(int x, int y) const {
    for (int16_t slot = 0; slot <= SlotGroundLast; ++slot) {
        const ImageControl* img = imgInv[slot];
        if (img->isHidden()) continue;
        const QRect r = img->geometry();
        if (r.x() <= x && x <= r.x() + r.width() && r.y() <= y && y <= r.y() + r.height())
            return slot;
    }
    return -1;
}

void InfoWindow::ShowDragPicture(const std::string& name) {
    if (name.empty())
        imgDrag->clearPicture();
    else
        imgDrag->setPicture(LoadPicture(g.baseDir, InvPictureNamed(name)));
}

void InfoWindow::Form_MouseDown(MouseButton button, int, float x, float y) {
    const int16_t slot = SlotAt(RoundToPixel(x), RoundToPixel(y));
    const InputResult input =
        Door({.kind = InputKind::InfoSlotClick, .button = button, .index = slot});
    if (!input.taken) return;
    ShowClick(input.click);
}

void InfoWindow::ShowClick(const ClickResult& click) {
    if (click.move) ShowMove(*click.move);
    switch (click.step) {
    case DragStep::None: break;
    case DragStep::Taken: {
        ImageControl& from = *imgInv[click.slot];
        imgDrag->move(from.pos());
        imgDrag->setPicture(from.picture());
        from.clearPicture();
        imgDrag->raise();
        break;
    }
    case DragStep::MagazineOut: {
        ShowSlot(click.slot);
        imgDrag->move(imgInv[click.slot]->pos());
        const ItemRec& magazine = Shown().Inventory[SlotDrag];
        ShowDragPicture(magazine.Code + std::to_string(magazine.Capacity));
        imgDrag->raise();
        break;
    }
    case DragStep::PutDown:
        TakePicture(*imgInv[click.slot], imgDrag->picture());
        ParkDragPicture();
        break;
    case DragStep::Exchanged:
        // The item that lay there now rides on the mouse.
        imgDragSwap->setPicture(imgInv[click.slot]->picture());
        TakePicture(*imgInv[click.slot], imgDrag->picture());
        imgDrag->setPicture(imgDragSwap->picture());
        imgDragSwap->clearPicture();
        break;
    }
}

void InfoWindow::Form_MouseMove(HeldButtons, int, float x, float y) {
    const UnitRec& u = Shown();
    const int16_t k = SlotAt(RoundToPixel(x), RoundToPixel(y));
    if (k == -1) {
        txtFullname->clear();
    } else {
        const ItemRec& item = u.Inventory[k];
        std::string line;
        if (!item.Code.empty()) {
            line = item.Code + " (";
            if (!item.Supply.empty())
                line += std::to_string(item.Rounds) + " of " + std::to_string(item.Capacity) +
                        ") " + item.Supply;
            if (!item.Supply.empty() && !item.Supply2.empty()) line += ", (";
            if (!item.Supply2.empty())
                line += std::to_string(item.Rounds2) + " of " + std::to_string(item.Capacity2) +
                        ") " + item.Supply2;
            line += " [" + std::to_string(k) + "] " + std::to_string(item.Extra);
        }
        txtFullname->setText(QString::fromStdString(line));
        // A description longer than the line shows its start and is cut
        // at the end.
        txtFullname->setCursorPosition(0);

        // Lights up when the thing on the mouse fits the weapon here.
        const bool fits = FitsWeapon(g, u.Inventory[SlotDrag], item);
        SetHoverColour(*txtFullname, fits ? HoverFits : HoverNormal);
    }
    if (flgDrag() > -1) {
        const int left = u.Inventory[SlotDrag].IsLong == 1 ? 58 : 21;
        imgDrag->move(static_cast<int>(x) - left, static_cast<int>(y) - 21);
    }
}

void InfoWindow::ShowMove(const MoveResult& move) {
    if (move.refused) return;
    if (move.dragEnded) ParkDragPicture();
    if (move.dragPicture) {
        ShowDragPicture(*move.dragPicture);
        ShowSlot(move.dst);
    }
    if (FitsShape(move.dst)) FitSlot(move.dst);
    if (FitsShape(move.src)) FitSlot(move.src);
    if (move.src == SlotBack || move.dst == SlotBack) ShowPack();
    if (move.src == SlotHand || move.dst == SlotHand) ShowHandFlag();
}

// Nothing on the mouse: the drag slot shows nothing and the drag picture
// rests in its place.
void InfoWindow::ParkDragPicture() {
    ShowSlot(SlotDrag);
    imgDrag->clearPicture();
    imgDrag->setGeometry(DragRestX, DragRestY, 42, imgDrag->height());
}

void InfoWindow::imgDel_Click() {
    if (!Door({.kind = InputKind::InfoClearHand}).taken) return;
    ShowSlot(SlotHand);
}

}  // namespace bv
