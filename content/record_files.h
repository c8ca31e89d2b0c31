// The fixed-record files: the stored squad (dat/save.dat), the vehicle's
// stash (dat/apc.dat) and a map's ground items (map/<name>g.map).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/game.h"

namespace bv {

constexpr int ItemRecordSize = 37;
constexpr int RosterRecordSize = 882;
constexpr int StashRecordSize = 1112;

void LoadRoster(Game& g);
void RosterToSquad(Game& g);
void SquadToRoster(Game& g);
void LoadApc(Game& g);
// Refuses, before the battle is played, a stash the end of the battle
// could not write: its real folder (after its links) must take the
// write's own temporary file, made and removed again here as the write
// makes it.
void CheckStashWritable(const Game& g);
// Rewrites dat/apc.dat from g.ApcStash, atomically.
void SaveApc(Game& g);
// Reads map/<name>g.map into g.GroundItems and calls weaponAdd(x, y) for
// every listed cell.
void LoadGroundItems(Game& g, const std::string& mapName,
                     const std::function<void(int x, int y)>& weaponAdd);

std::string PadFixed(const std::string& s, const std::string& field);
std::string TrimFixed(const std::string& s);

// Writers the content builder uses to produce the shipped files.
// The stored squad: header count = fighters.size() - 1, then 20 records.
void WriteRosterFile(const std::string& path, const std::vector<UnitRec>& fighters);
// A stash file: header (count byte = markerCount) and one record.
void WriteStashFile(const std::string& path, const CheckedArray<ItemRec, GroundSlots>& slots,
                    int markerCount);
struct GroundCell {
    uint8_t X = 0, Y = 0;
    CheckedArray<ItemRec, GroundSlots> Items{};
};
void WriteGroundItemsFile(const std::string& path, const std::vector<GroundCell>& cells);

}  // namespace bv
