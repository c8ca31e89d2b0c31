#include "content/game.h"

#include <cstdlib>
#include <new>

#include "content/huge_pages.h"

namespace bv {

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

CellRec& CellGrid::at(long x, long y) {
    if (x < 0 || x >= Columns) throwIndexError("cell columns", x, Columns);
    if (y < 0 || y >= Rows) throwIndexError("cell rows", y, Rows);
    return cells_[static_cast<size_t>(y * Columns + x)];
}

const CellRec& CellGrid::at(long x, long y) const {
    return const_cast<CellGrid*>(this)->at(x, y);
}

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

void* Game::operator new(std::size_t size) {
    void* block = AllocateInHugePages(size);
    if (!block) throw std::bad_alloc();
    return block;
}

void Game::operator delete(void* p) noexcept { std::free(p); }

std::unique_ptr<Game> makeGame() { return std::make_unique<Game>(); }

}  // namespace bv
