// Moving the current fighter's items with the mouse: taking one onto the
// mouse, putting it down, exchanging it, the reloads when the two items
// belong together (a magazine into its gun, a grenade into the launcher,
// rounds into a gun loaded round by round, one stack into another), taking
// a magazine out, and putting back what rides on the mouse when the window
// must let go of it.
//
// The moves change only the records: the fighter's slots and the drag
// record. What the window must show afterwards comes back in the results;
// the reload sound goes through the view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/game.h"
#include "content/mouse_button.h"

namespace bv {

// How an item dropped on another is handled.
enum class MoveMode {
    Exchange,          // the two items change places
    MagazineExchange,  // a magazine onto its gun
    LauncherLoading,   // a grenade into the launcher under the barrel
    StackMerge,        // rounds from one stack or magazine into another
    RoundFilling,      // loose rounds into a gun loaded round by round
};

// Whether something rides on the mouse (the drag record, content/game.h).
bool Dragging(const DragRec& drag);

// What MoveItem did.
struct MoveResult {
    int16_t dst = -1;
    int16_t src = -1;
    // Nothing changed: the slot does not take the item.
    bool refused = false;
    // The two records changed places whole: their pictures change places.
    bool ok = false;
    MoveMode mode = MoveMode::Exchange;
    // The item on the mouse was used up (EndDrag ran).
    bool dragEnded = false;
    // After a magazine exchange, a launcher loading or a round filling:
    // the picture the mouse shows now (a name under pic/inv/, empty for
    // none); dst has changed.
    std::optional<std::string> dragPicture;
};

// Moves the item of slot src onto slot dst by the rules of what may go
// where and what the two items make of each other.
MoveResult MoveItem(Game& g, DragRec& drag, int16_t dst, int16_t src);

// Whether slot may hold item: long items only in the hands, the sides and
// the ground page; head, body and back only their own kind.
bool SlotTakes(int16_t slot, const ItemRec& item);

// Whether fighter u has the place `slot` while the info window is open:
// the hands, body slots and pockets, as many pack places as the back
// slot offers (PackSlotsOpen), the spare slots, the ground page and the
// drag slot. A pack place beyond them takes nothing and gives nothing; the
// items left there wait for a pack large enough.
bool SlotExists(const UnitRec& u, int16_t slot);

// Whether the item on the mouse fits the weapon `target`: a thing whose
// supply, neither empty nor "knife", is the weapon's supply or second
// supply (a magazine of its gun, a grenade of its launcher, its rounds).
// The hover line lights up then, even where MoveItem, putting a vest,
// helmet, pack or medical kit down, would only exchange.
bool FitsWeapon(const Game& g, const ItemRec& onMouse, const ItemRec& target);

// The capacity of the pack on fighter u's back: 0 when the back slot is
// empty, whatever counters the empty slot carries.
int PackCapacity(const UnitRec& u);
// How many pack slots, from SlotPackFirst on, the back slot offers: as
// many as the pack's capacity, or one or two for an empty back slot whose
// capacity says so (none for a larger one: without a pack there is no
// grid).
int PackSlotsOpen(const UnitRec& u);

// Ends the drag: the drag slot emptied, nothing on the mouse.
void EndDrag(Game& g, DragRec& drag);

// What a click on the inventory did.
enum class DragStep {
    None,         // nothing moved, or MoveItem showed what it did
    Taken,        // the item of the slot is on the mouse
    MagazineOut,  // the magazine of the gun in the slot is on the mouse
    PutDown,      // the item on the mouse lies in the empty slot; the drag ended
    Exchanged,    // the item on the mouse lies in the slot, the one from there is on the mouse
};
struct ClickResult {
    DragStep step = DragStep::None;
    int16_t slot = -1;
    // When MoveItem ran.
    std::optional<MoveResult> move;
};

// A click on slot, or beside every slot (slot -1): takes an item or (the
// right button) a magazine onto the mouse, puts the item on the mouse down,
// exchanges it or reloads with it, or returns it to its empty slot of
// origin. A place the fighter does not have does nothing.
ClickResult ClickSlot(Game& g, DragRec& drag, MouseButton button, int16_t slot);

// The slots whose items a put-back changed, in order, and whether the drag
// ended.
struct PutBack {
    std::vector<int16_t> changed;
    bool dragEnded = false;
};

// The item on the mouse back into its slot of origin, or the first free
// slot of that page that takes it, or else of the other page; when no free
// slot takes it, the drag is undone.
PutBack PutDownDraggedItem(Game& g, DragRec& drag);
// Every exchange of the drag undone, latest first, and what was taken at
// its start back in its slot (a magazine back into its gun).
PutBack UndoDrag(Game& g, DragRec& drag);

}  // namespace bv
