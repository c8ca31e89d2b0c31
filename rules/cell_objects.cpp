/*
 * Each block keeps its things packed from FirstEntryOf(block) through BlockLast[block]: adding
 * appends, finding scans from the first entry, and removing shifts the later entries down a place.
 */
#include "rules/cell_objects.h"

namespace bv {

int AddCellObject(Game& g, int block, int capacity, const char* name, int16_t x, int16_t y) {
    // Full when the next index would reach capacity: with capacity 20 and BlockLast 19 nothing is
    // added.
    if (g.BlockLast[block] + 1 >= capacity) return -1;
    g.BlockLast[block] = static_cast<int16_t>(g.BlockLast[block] + 1);
    const int entry = FirstEntryOf(block) + g.BlockLast[block];
    UnitRec& thing = g.Units[entry];
    thing.Name = name;
    thing.CellX = static_cast<uint8_t>(x);
    thing.CellY = static_cast<uint8_t>(y);
    return entry;
}

int FirstCellObject(const Game& g, int block, int16_t x, int16_t y) {
    const int first = FirstEntryOf(block);
    for (int i = first; i <= first + g.BlockLast[block]; ++i)
        if (g.Units[i].CellX == x && g.Units[i].CellY == y) return i;
    return -1;
}

UnitRec& RemoveCellObject(Game& g, int block, int entry) {
    const int last = FirstEntryOf(block) + g.BlockLast[block];
    for (int i = entry; i < last; ++i) g.Units[i] = g.Units[i + 1];
    g.BlockLast[block] = static_cast<int16_t>(g.BlockLast[block] - 1);
    // The vacated last place still holds a copy of the entry now one below it.
    return g.Units[last];
}

}  // namespace bv
