// Drag and drop in the info window: taking an item onto the mouse, putting
// it down, exchanging it, and the reloads when the two items belong
// together (a magazine into its gun, a grenade into the launcher, rounds
// into a gun loaded round by round, one stack into another).
#include <QLineEdit>
#include <cmath>
#include <vector>

#include "content/catalogue.h"
#include "content/shared.h"
#include "info/info_layout.h"
#include "info/info_window.h"
#include "platform/pictures.h"
#include "screen/inv_slots.h"

namespace bv {

namespace {

// How an item dropped on another is handled.
enum MoveMode {
    Exchange = 0,         // the two items change places
    MagazineExchange = 1, // a magazine onto its gun
    LauncherLoading = 2,  // a grenade into the launcher under the barrel
    StackMerge = 3,       // rounds from one stack or magazine into another
    RoundFilling = 4,     // loose rounds into a gun loaded round by round
};

const QColor HoverNormal(55, 89, 140);
const QColor HoverFits(255, 255, 153);
const char* ReloadSound = "weapons\\reload";

bool OneOf(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s == w) return true;
    return false;
}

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

MoveMode ChooseMode(const Game& g, const ItemRec& s, const ItemRec& d) {
    const std::string& sup = s.Supply;
    int mode = Exchange;
    if (d.Supply == sup) mode = MagazineExchange;
    if (d.Supply2 == sup) mode = LauncherLoading;
    const std::string sCat = ItemCategory(g, s.Code);
    const std::string dCat = ItemCategory(g, d.Code);
    if (mode > 0 && dCat == "Weapon" && sup == "knife") mode = Exchange;
    if (mode > 0 && sCat == "Thing" && dCat == "Thing") mode = StackMerge;
    if (sCat == "Weapon") mode = Exchange;
    if (OneOf(sup, {"vest", "helmet", "pack", "med"})) mode = Exchange;
    if (mode == MagazineExchange && WeaponLookup(g, d.Code).Class == "w") mode = RoundFilling;
    return static_cast<MoveMode>(mode);
}

// Fills to at most capacity from the source; what does not fit stays
// there. Returns false when the destination was full already.
struct Fill {
    bool changed;
    bool usedUp;
};
Fill Pour(uint8_t& destRounds, uint8_t destCapacity, uint8_t& srcRounds) {
    const int sum = destRounds + srcRounds;
    const int rest = sum - destCapacity;
    if (rest == srcRounds) return {false, false};
    if (rest > 0) {
        destRounds = destCapacity;
        srcRounds = static_cast<uint8_t>(rest);
        return {true, false};
    }
    destRounds = static_cast<uint8_t>(sum);
    return {true, true};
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
        imgDrag->setPicture(LoadPicture(g.baseDir, "pic/inv/" + name + ".gif"));
}

void InfoWindow::Form_MouseDown(int button, int, float x, float y) {
    if (InputWaits()) return;
    ActingFor owner(g, owner_);
    DragAt(button, SlotAt(RoundToPixel(x), RoundToPixel(y)));
}

void InfoWindow::DragAt(int button, int16_t slot) {
    UnitRec& u = g.unit();

    if (slot == -1) {
        // Beside every slot: the item goes back where it came from, when
        // that place is still free.
        if (flgDrag != -1 && imgInv[flgDrag]->picture().isNull() && MoveItem(flgDrag, SlotDrag)) {
            TakePicture(*imgInv[flgDrag], imgDrag->picture());
            EndDrag();
        }
        return;
    }

    if (button == 2) {
        // Takes the magazine out of a magazine gun.
        ItemRec& gun = u.Inventory[slot];
        ItemRec& drag = u.Inventory[SlotDrag];
        if (!drag.Code.empty() || WeaponLookup(g, gun.Code).Class != "m" || gun.Capacity == 0) return;
        g.view->PlaySound(ReloadSound, 20);
        drag.IsLong = 0;
        drag.Code = gun.Supply;
        drag.Supply = gun.Supply;
        drag.Capacity = gun.Capacity;
        drag.Rounds = gun.Rounds;
        gun.Capacity = 0;
        gun.Rounds = 0;
        ShowSlot(slot);
        imgDrag->move(imgInv[slot]->pos());
        flgDrag = slot;
        dragStart_ = {slot, true};
        dragSwaps_.clear();
        ShowDragPicture(drag.Code + std::to_string(drag.Capacity));
        imgDrag->raise();
        return;
    }

    if (flgDrag == -1) {
        // Takes the item onto the mouse.
        if (imgInv[slot]->picture().isNull()) return;
        if (!MoveItem(SlotDrag, slot)) return;
        imgDrag->move(imgInv[slot]->pos());
        imgDrag->setPicture(imgInv[slot]->picture());
        imgInv[slot]->clearPicture();
        imgDrag->raise();
        flgDrag = slot;
        dragStart_ = {slot, false};
        dragSwaps_.clear();
        return;
    }

    // Puts the item on the mouse down.
    const bool occupied = !imgInv[slot]->picture().isNull();
    if (!MoveItem(slot, SlotDrag)) return;
    if (!occupied) {
        TakePicture(*imgInv[slot], imgDrag->picture());
        EndDrag();
    } else {
        // The item that lay there now rides on the mouse.
        imgDragSwap->setPicture(imgInv[slot]->picture());
        TakePicture(*imgInv[slot], imgDrag->picture());
        imgDrag->setPicture(imgDragSwap->picture());
        imgDragSwap->clearPicture();
        flgDrag = slot;
        dragSwaps_.push_back(slot);
    }
}

void InfoWindow::Form_MouseMove(int, int, float x, float y) {
    ActingFor owner(g, owner_);
    const UnitRec& u = g.unit();
    const int16_t k = SlotAt(RoundToPixel(x), RoundToPixel(y));
    if (k == -1) {
        txtFullname->clear();
    } else {
        const ItemRec& item = u.Inventory[k];
        std::string line;
        if (!item.Code.empty()) {
            line = item.Code + " (";
            if (!item.Supply.empty())
                line += std::to_string(item.Rounds) + " of " + std::to_string(item.Capacity) + ") " +
                        item.Supply;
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

        // Lights up when the thing on the mouse would load the weapon here.
        const ItemRec& drag = u.Inventory[SlotDrag];
        const bool fits = ItemCategory(g, item.Code) == "Weapon" &&
                          ItemCategory(g, drag.Code) == "Thing" && drag.Supply != "knife" &&
                          !drag.Supply.empty() &&
                          (drag.Supply == item.Supply || drag.Supply == item.Supply2);
        SetHoverColour(*txtFullname, fits ? HoverFits : HoverNormal);
    }
    if (flgDrag > -1) {
        const int left = u.Inventory[SlotDrag].IsLong == 1 ? 58 : 21;
        imgDrag->move(static_cast<int>(x) - left, static_cast<int>(y) - 21);
    }
}

bool InfoWindow::MoveItem(int16_t dst, int16_t src) {
    UnitRec& u = g.unit();
    ItemRec& s = u.Inventory[src];
    ItemRec& d = u.Inventory[dst];
    const std::string sup = s.Supply;

    if (!SlotTakes(dst, s)) return false;

    bool ok = true;
    std::string pic = sup;
    const MoveMode mode = ChooseMode(g, s, d);
    switch (mode) {
    case Exchange:
        u.Inventory[SlotScratch] = d;
        d = s;
        s = u.Inventory[SlotScratch];
        break;
    case MagazineExchange:
        g.view->PlaySound(ReloadSound, 20);
        std::swap(s.Capacity, d.Capacity);
        std::swap(s.Rounds, d.Rounds);
        if (s.Capacity != 0) {
            pic = sup + std::to_string(s.Capacity);  // the magazine taken out
        } else {
            pic.clear();
            EndDrag();
        }
        break;
    case LauncherLoading: {
        if (pic.substr(0, 6) == "40gren") pic += "he";
        const Fill fill = Pour(d.Rounds2, d.Capacity2, s.Rounds);
        if (fill.changed) g.view->PlaySound(ReloadSound, 20);
        if (fill.usedUp) {
            pic.clear();
            EndDrag();
        }
        break;
    }
    case StackMerge: {
        ok = false;
        const Fill fill = Pour(d.Rounds, d.Capacity, s.Rounds);
        if (fill.changed) g.view->PlaySound(ReloadSound, 20);
        if (fill.usedUp) {
            // Single pieces all go over; a magazine or box stays, empty.
            if (OneOf(sup, {"40gren", "knife", "12gauge", "arrows", "darts"})) {
                pic.clear();
                EndDrag();
            } else {
                s.Rounds = 0;
            }
        }
        break;
    }
    case RoundFilling: {
        const Fill fill = Pour(d.Rounds, d.Capacity, s.Rounds);
        if (fill.changed) g.view->PlaySound(ReloadSound, 20);
        if (fill.usedUp) {
            pic.clear();
            EndDrag();
        }
        if (WeaponLookup(g, s.Code).Class == "a") pic += std::to_string(s.Capacity);
        break;
    }
    }

    if (mode == MagazineExchange || mode == LauncherLoading || mode == RoundFilling) {
        ShowDragPicture(pic);
        ShowSlot(dst);
        ok = false;
    }

    if (FitsShape(dst)) FitSlot(dst);
    if (FitsShape(src)) FitSlot(src);
    if (src == SlotBack || dst == SlotBack) ShowPack();
    if (src == SlotHand || dst == SlotHand) ShowHandFlag();
    return ok;
}

bool InfoWindow::SlotTakes(int16_t slot, const ItemRec& item) {
    if (item.IsLong == 1 && slot >= SlotHead && slot < SlotGroundFirst) return false;
    if (slot == SlotHead) return item.Supply == "helmet";
    if (slot == SlotBody) return item.Supply == "vest";
    if (slot == SlotBack) return item.Supply == "pack";
    return true;
}

void InfoWindow::PutDownDraggedItem() {
    UnitRec& u = g.unit();
    const ItemRec item = u.Inventory[SlotDrag];
    if (item.Code.empty()) return;

    // Where it came from first, then its own page, then the other one. A
    // pack slot the worn pack does not offer is no free slot.
    std::vector<int16_t> order;
    if (flgDrag >= 0 && flgDrag <= SlotGroundLast) order.push_back(flgDrag);
    const bool fromGround = flgDrag >= SlotGroundFirst;
    for (int pass = 0; pass < 2; ++pass) {
        const bool ground = (pass == 0) == fromGround;
        const int16_t first = ground ? SlotGroundFirst : SlotHand;
        const int16_t last = ground ? SlotGroundLast : SlotGroundFirst - 1;
        for (int16_t slot = first; slot <= last; ++slot)
            if (ground || !imgInv[slot]->isHidden()) order.push_back(slot);
    }
    for (int16_t slot : order) {
        if (!u.Inventory[slot].Code.empty() || !SlotTakes(slot, item)) continue;
        LayDown(slot, item);
        EndDrag();
        return;
    }
    // A long gun with every long place full, or a magazine with every slot
    // full.
    UndoDrag();
}

// Each exchange put the item then on the mouse into a slot that had taken
// the one taken back now, and the start slot has stayed empty (a drop
// into an empty slot ends the drag), so every item finds its place.
void InfoWindow::UndoDrag() {
    UnitRec& u = g.unit();
    for (auto slot = dragSwaps_.rbegin(); slot != dragSwaps_.rend(); ++slot) {
        const ItemRec put = u.Inventory[SlotDrag];
        u.Inventory[SlotDrag] = u.Inventory[*slot];
        LayDown(*slot, put);
    }
    dragSwaps_.clear();
    const int16_t start = dragStart_.slot;
    if (start < 0 || start > SlotGroundLast) return;
    ItemRec& item = u.Inventory[SlotDrag];
    ItemRec& there = u.Inventory[start];
    if (dragStart_.magazine) {
        if (there.Capacity != 0 || there.Supply != item.Supply) return;
        there.Capacity = item.Capacity;
        there.Rounds = item.Rounds;
        ShowSlot(start);
    } else {
        if (!there.Code.empty()) return;
        LayDown(start, item);
    }
    EndDrag();
}

void InfoWindow::LayDown(int16_t slot, const ItemRec& item) {
    g.unit().Inventory[slot] = item;
    if (FitsShape(slot)) FitSlot(slot);
    ShowSlot(slot);
    if (slot == SlotBack) ShowPack();
    if (slot == SlotHand) ShowHandFlag();
}

void InfoWindow::EndDrag() {
    ClearSlot(SlotDrag);
    imgDrag->clearPicture();
    imgDrag->setGeometry(DragRestX, DragRestY, 42, imgDrag->height());
    g.unit().Inventory[SlotDrag].IsLong = 0;
    flgDrag = -1;
    dragStart_ = {};
    dragSwaps_.clear();
}

void InfoWindow::ClearSlot(int16_t slot) {
    ItemRec& item = g.unit().Inventory[slot];
    item.Code.clear();
    item.Supply.clear();
    item.Supply2.clear();
    item.IsLong = 0;
    item.Capacity = item.Rounds = item.Capacity2 = item.Rounds2 = 0;
    ShowSlot(slot);
}

void InfoWindow::imgDel_Click() {
    if (InputWaits()) return;
    ActingFor owner(g, owner_);
    ClearSlot(SlotHand);
}

}  // namespace bv
