/*
 * Out-of-line members of the game's containers: each bounds check throws a GameError naming the
 * index and the range, inventories and ground cells make their storage only on the first write,
 * while reads of unmade storage return a shared empty value. The file also draws random floats and
 * makes games on the heap.
 */
#include "content/game.h"

namespace bv {

// Every bounds check here ends in this throw, e.g. "index 80 outside cell columns of 77".
void throwIndexError(const char* what, long index, long size) {
    throw GameError(std::string("index ") + std::to_string(index) + " outside " + what + " of " +
                    std::to_string(size));
}

bool WeaponRec::operator==(const WeaponRec& o) const {
    return Code == o.Code && Range == o.Range && Sound == o.Sound && Power == o.Power &&
           Accuracy == o.Accuracy && TimeCost == o.TimeCost && Durability == o.Durability &&
           Class == o.Class && Modes.items == o.Modes.items && Supply == o.Supply &&
           Supply2 == o.Supply2 && IsLong == o.IsLong && Model == o.Model && Title == o.Title &&
           Country == o.Country;
}

namespace {

// Lets Read answer for an inventory whose slots were never made, without making them.
const InventorySlots::Slots& EmptySlots() {
    static const InventorySlots::Slots empty{};
    return empty;
}

}  // namespace

InventorySlots::InventorySlots(const InventorySlots& other)
    : slots_(other.slots_ ? std::make_unique<Slots>(*other.slots_) : nullptr) {}

// If this side holds slots, the other's are copied in place (an unmade other copies as empty
// slots); if neither holds any, nothing is made.
InventorySlots& InventorySlots::operator=(const InventorySlots& other) {
    if (this == &other) return *this;
    if (slots_)
        *slots_ = other.Read();
    else if (other.slots_)
        slots_ = std::make_unique<Slots>(*other.slots_);
    return *this;
}

// Writing access makes the slots; the const overload reads the shared empty set instead.
ItemRec& InventorySlots::operator[](long slot) {
    if (slot < 0 || slot >= size()) throwIndexError("array", slot, size());
    return Made()[static_cast<size_t>(slot)];
}

const ItemRec& InventorySlots::operator[](long slot) const {
    if (slot < 0 || slot >= size()) throwIndexError("array", slot, size());
    return Read()[static_cast<size_t>(slot)];
}

bool InventorySlots::operator==(const InventorySlots& other) const {
    return Read() == other.Read();
}

InventorySlots::Slots& InventorySlots::Made() {
    if (!slots_) slots_ = std::make_unique<Slots>();
    return *slots_;
}

const InventorySlots::Slots& InventorySlots::Read() const {
    return slots_ ? *slots_ : EmptySlots();
}

CellRec& CellGrid::at(long x, long y) {
    if (x < 0 || x >= Columns) throwIndexError("cell columns", x, Columns);
    if (y < 0 || y >= Rows) throwIndexError("cell rows", y, Rows);
    // Row after row: cell (2, 1) is entry 1 * 77 + 2 = 79.
    return cells_[static_cast<size_t>(y * Columns + x)];
}

// Reuses the checked lookup of the writable overload; that overload only indexes and does not
// change the grid.
const CellRec& CellGrid::at(long x, long y) const { return const_cast<CellGrid*>(this)->at(x, y); }

// The slot is checked here, but the index depends only on the cell: (3, 2) is 2 * 76 + 3 = 155.
long GroundGrid::CellIndex(long slot, long x, long y) {
    if (slot < 0 || slot >= GroundSlots) throwIndexError("ground slots", slot, GroundSlots);
    if (x < 0 || x >= MapWidth) throwIndexError("ground columns", x, MapWidth);
    if (y < 0 || y >= MapHeight) throwIndexError("ground rows", y, MapHeight);
    return y * MapWidth + x;
}

ItemRec& GroundGrid::at(long slot, long x, long y) {
    std::unique_ptr<CellItems>& cell = cells_[static_cast<size_t>(CellIndex(slot, x, y))];
    if (!cell) cell = std::make_unique<CellItems>();
    return (*cell)[static_cast<size_t>(slot)];
}

// Reading an unwritten cell returns one static empty item and makes nothing.
const ItemRec& GroundGrid::at(long slot, long x, long y) const {
    static const ItemRec empty{};
    const std::unique_ptr<CellItems>& cell = cells_[static_cast<size_t>(CellIndex(slot, x, y))];
    return cell ? (*cell)[static_cast<size_t>(slot)] : empty;
}

long GroundGrid::HeldCells() const {
    long held = 0;
    for (const auto& cell : cells_)
        if (cell) ++held;
    return held;
}

float Random::next() {
    // 24 random bits: every value is exact in single precision and below 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

std::unique_ptr<Game> makeGame() { return std::make_unique<Game>(); }

}  // namespace bv
