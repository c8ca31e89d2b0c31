#include "rules/item_moves.h"

#include <algorithm>

#include "content/catalogue.h"
#include "content/pictures.h"
#include "content/shared.h"

namespace bv {

namespace {

const char* ReloadSound = "weapons\\reload";

MoveMode ChooseMode(const Game& g, const ItemRec& s, const ItemRec& d) {
    const std::string& sup = s.Supply;
    MoveMode mode = MoveMode::Exchange;
    if (d.Supply == sup) mode = MoveMode::MagazineExchange;
    if (d.Supply2 == sup) mode = MoveMode::LauncherLoading;
    const Category sCat = ItemCategory(g, s.Code);
    const Category dCat = ItemCategory(g, d.Code);
    if (mode != MoveMode::Exchange && dCat == Category::Weapon && sup == "knife")
        mode = MoveMode::Exchange;
    if (mode != MoveMode::Exchange && sCat == Category::Thing && dCat == Category::Thing)
        mode = MoveMode::StackMerge;
    if (sCat == Category::Weapon) mode = MoveMode::Exchange;
    if (OneOf(sup, {"vest", "helmet", "pack", "med"})) mode = MoveMode::Exchange;
    if (mode == MoveMode::MagazineExchange &&
        WeaponLookup(g, d.Code).Class == ItemClass::RoundByRound)
        mode = MoveMode::RoundFilling;
    return mode;
}

// Fills to at most capacity from the source; what does not fit stays
// there.
struct Fill {
    bool changed;  // false: the destination was full already
    bool usedUp;   // the source gave everything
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

// Pours as Pour does, with the reload sound when any rounds went over.
Fill Reload(Game& g, uint8_t& destRounds, uint8_t destCapacity, uint8_t& srcRounds) {
    const Fill fill = Pour(destRounds, destCapacity, srcRounds);
    if (fill.changed) g.view->PlaySound(ReloadSound, SoundAtCentre);
    return fill;
}

// The item on the mouse is used up: the drag ends, the mouse shows nothing.
void UseUp(Game& g, DragRec& drag, MoveResult& result, std::string& pic) {
    pic.clear();
    EndDrag(g, drag);
    result.dragEnded = true;
}

// Puts item into slot.
void LayDown(Game& g, PutBack& back, int16_t slot, const ItemRec& item) {
    g.unit().Inventory[slot] = item;
    back.changed.push_back(slot);
}

ClickResult ReturnItem(Game& g, DragRec& drag) {
    // Beside every slot: the item goes back where it came from, when that
    // place is still free.
    ClickResult click;
    if (drag.flgDrag == -1 || !g.unit().Inventory[drag.flgDrag].Code.empty()) return click;
    click.slot = drag.flgDrag;
    click.move = MoveItem(g, drag, drag.flgDrag, SlotDrag);
    if (click.move->ok) {
        EndDrag(g, drag);
        click.step = DragStep::PutDown;
    }
    return click;
}

ClickResult TakeMagazine(Game& g, DragRec& drag, int16_t slot) {
    ClickResult click;
    UnitRec& u = g.unit();
    ItemRec& gun = u.Inventory[slot];
    ItemRec& mag = u.Inventory[SlotDrag];
    if (!mag.Code.empty() || WeaponLookup(g, gun.Code).Class != ItemClass::MagazineGun ||
        gun.Capacity == 0)
        return click;
    g.view->PlaySound(ReloadSound, SoundAtCentre);
    mag.IsLong = 0;
    mag.Code = gun.Supply;
    mag.Supply = gun.Supply;
    mag.Capacity = gun.Capacity;
    mag.Rounds = gun.Rounds;
    gun.Capacity = 0;
    gun.Rounds = 0;
    drag.flgDrag = slot;
    drag.startSlot = slot;
    drag.startMagazine = true;
    drag.swaps.clear();
    click.step = DragStep::MagazineOut;
    click.slot = slot;
    return click;
}

ClickResult TakeItem(Game& g, DragRec& drag, int16_t slot) {
    ClickResult click;
    click.slot = slot;
    if (g.unit().Inventory[slot].Code.empty()) return click;
    click.move = MoveItem(g, drag, SlotDrag, slot);
    if (!click.move->ok) return click;
    drag.flgDrag = slot;
    drag.startSlot = slot;
    drag.startMagazine = false;
    drag.swaps.clear();
    click.step = DragStep::Taken;
    return click;
}

ClickResult PutItem(Game& g, DragRec& drag, int16_t slot) {
    ClickResult click;
    click.slot = slot;
    const bool occupied = !g.unit().Inventory[slot].Code.empty();
    click.move = MoveItem(g, drag, slot, SlotDrag);
    if (!click.move->ok) return click;
    if (!occupied) {
        EndDrag(g, drag);
        click.step = DragStep::PutDown;
    } else {
        // The item that lay there now rides on the mouse.
        drag.flgDrag = slot;
        drag.swaps.push_back(slot);
        click.step = DragStep::Exchanged;
    }
    return click;
}

}  // namespace

bool Dragging(const DragRec& drag) { return drag.flgDrag != -1; }

MoveResult MoveItem(Game& g, DragRec& drag, int16_t dst, int16_t src) {
    UnitRec& u = g.unit();
    ItemRec& s = u.Inventory[src];
    ItemRec& d = u.Inventory[dst];
    const std::string sup = s.Supply;

    MoveResult result;
    result.dst = dst;
    result.src = src;
    if (!SlotExists(u, dst) || !SlotExists(u, src) || !SlotTakes(dst, s)) {
        result.refused = true;
        return result;
    }

    result.ok = true;
    std::string pic = sup;
    result.mode = ChooseMode(g, s, d);
    switch (result.mode) {
    case MoveMode::Exchange:
        u.Inventory[SlotScratch] = d;
        d = s;
        s = u.Inventory[SlotScratch];
        break;
    case MoveMode::MagazineExchange:
        g.view->PlaySound(ReloadSound, SoundAtCentre);
        std::swap(s.Capacity, d.Capacity);
        std::swap(s.Rounds, d.Rounds);
        if (s.Capacity != 0)
            pic = sup + std::to_string(s.Capacity);  // the magazine taken out
        else
            UseUp(g, drag, result, pic);
        break;
    case MoveMode::LauncherLoading:
        pic = SecondLoadLeftName(sup);
        if (Reload(g, d.Rounds2, d.Capacity2, s.Rounds).usedUp) UseUp(g, drag, result, pic);
        break;
    case MoveMode::StackMerge:
        result.ok = false;
        if (Reload(g, d.Rounds, d.Capacity, s.Rounds).usedUp) {
            // Single pieces all go over; a magazine or box stays, empty.
            if (OneOf(sup, {"40gren", "knife", "12gauge", "arrows", "darts"}))
                UseUp(g, drag, result, pic);
            else
                s.Rounds = 0;
        }
        break;
    case MoveMode::RoundFilling:
        pic =
            RoundsLeftName(sup, WeaponLookup(g, s.Code).Class == ItemClass::Ammunition, s.Capacity);
        if (Reload(g, d.Rounds, d.Capacity, s.Rounds).usedUp) UseUp(g, drag, result, pic);
        break;
    }

    // These show their own pictures: the mouse's and the destination's.
    if (result.mode == MoveMode::MagazineExchange || result.mode == MoveMode::LauncherLoading ||
        result.mode == MoveMode::RoundFilling) {
        result.dragPicture = pic;
        result.ok = false;
    }
    return result;
}

bool SlotExists(const UnitRec& u, int16_t slot) {
    if (slot == SlotDrag) return true;
    if (slot < 0 || slot > SlotGroundLast) return false;
    if (slot >= SlotPackFirst && slot <= SlotPackLast)
        return slot < SlotPackFirst + PackSlotsOpen(u);
    return true;
}

bool FitsWeapon(const Game& g, const ItemRec& onMouse, const ItemRec& target) {
    const std::string& sup = onMouse.Supply;
    if (sup.empty() || sup == "knife") return false;
    if (ItemCategory(g, target.Code) != Category::Weapon ||
        ItemCategory(g, onMouse.Code) != Category::Thing)
        return false;
    return sup == target.Supply || sup == target.Supply2;
}

bool SlotTakes(int16_t slot, const ItemRec& item) {
    if (item.IsLong == 1 && slot >= SlotHead && slot < SlotGroundFirst) return false;
    if (slot == SlotHead) return item.Supply == "helmet";
    if (slot == SlotBody) return item.Supply == "vest";
    if (slot == SlotBack) return item.Supply == "pack";
    return true;
}

int PackCapacity(const UnitRec& u) {
    const ItemRec& back = u.Inventory[SlotBack];
    return back.Code.empty() ? 0 : back.Capacity;
}

// Slots go no further than the pack grid's last row. The one or two
// places of an empty back slot's capacity show without a grid, and the
// items kept there can be reached; a grid of three places or more is a
// pack's own.
int PackSlotsOpen(const UnitRec& u) {
    const ItemRec& back = u.Inventory[SlotBack];
    const int places = back.Capacity < 3 ? back.Capacity : PackCapacity(u);
    return std::min(places, SlotPackLast - SlotPackFirst + 1);
}

void EndDrag(Game& g, DragRec& drag) {
    InvSlotClear(g, SlotDrag, SecondLoad::Emptied);
    drag = DragRec{};
}

ClickResult ClickSlot(Game& g, DragRec& drag, MouseButton button, int16_t slot) {
    if (slot == -1) return ReturnItem(g, drag);
    if (!SlotExists(g.unit(), slot)) return {};
    if (button == MouseButton::Right) return TakeMagazine(g, drag, slot);
    if (!Dragging(drag)) return TakeItem(g, drag, slot);
    return PutItem(g, drag, slot);
}

PutBack PutDownDraggedItem(Game& g, DragRec& drag) {
    UnitRec& u = g.unit();
    const ItemRec item = u.Inventory[SlotDrag];
    if (item.Code.empty()) return {};

    // Where it came from first, then its own page, then the other one. A
    // pack slot the worn pack does not offer is no free slot.
    std::vector<int16_t> order;
    if (drag.flgDrag >= 0 && drag.flgDrag <= SlotGroundLast) order.push_back(drag.flgDrag);
    const bool fromGround = drag.flgDrag >= SlotGroundFirst;
    for (int pass = 0; pass < 2; ++pass) {
        const bool ground = (pass == 0) == fromGround;
        const int16_t first = ground ? SlotGroundFirst : SlotHand;
        const int16_t last = ground ? SlotGroundLast : SlotGroundFirst - 1;
        for (int16_t slot = first; slot <= last; ++slot)
            if (SlotExists(u, slot)) order.push_back(slot);
    }
    for (int16_t slot : order) {
        if (!u.Inventory[slot].Code.empty() || !SlotTakes(slot, item)) continue;
        PutBack back;
        LayDown(g, back, slot, item);
        EndDrag(g, drag);
        back.dragEnded = true;
        return back;
    }
    // A long gun with every long place full, or a magazine with every slot
    // full.
    return UndoDrag(g, drag);
}

// Each exchange put the item then on the mouse into a slot that had taken
// the one taken back now, and the start slot has stayed empty (a drop
// into an empty slot ends the drag), so every item finds its place.
PutBack UndoDrag(Game& g, DragRec& drag) {
    UnitRec& u = g.unit();
    PutBack back;
    for (auto slot = drag.swaps.rbegin(); slot != drag.swaps.rend(); ++slot) {
        const ItemRec put = u.Inventory[SlotDrag];
        u.Inventory[SlotDrag] = u.Inventory[*slot];
        LayDown(g, back, *slot, put);
    }
    drag.swaps.clear();
    const int16_t start = drag.startSlot;
    if (start < 0 || start > SlotGroundLast) return back;
    ItemRec& item = u.Inventory[SlotDrag];
    ItemRec& there = u.Inventory[start];
    if (drag.startMagazine) {
        if (there.Capacity != 0 || there.Supply != item.Supply) return back;
        there.Capacity = item.Capacity;
        there.Rounds = item.Rounds;
        back.changed.push_back(start);
    } else {
        if (!there.Code.empty()) return back;
        LayDown(g, back, start, item);
    }
    EndDrag(g, drag);
    back.dragEnded = true;
    return back;
}

}  // namespace bv
