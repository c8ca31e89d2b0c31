// The battlefield's three layer files and the terrain tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/game.h"

namespace bv {

// The terrain kinds the game itself names: a cell's Kind, which is also its
// row on the terrain sheet (TerrainName gives every kind's name).
constexpr int16_t KindSurface = 0;
constexpr int16_t KindTrees = 2;
constexpr int16_t KindWooden = 3;
constexpr int16_t KindStone = 5;
constexpr int16_t KindTrenches = 7;
constexpr int16_t KindVarious = 10;

// The trees row of the terrain sheet has a canopy for its first 22 tiles
// only, and no other tiles.
constexpr int16_t LastTreesTile = 21;

// Reads map/<name>1.map, 2.map, 3.map into g.Cells and the start points
// into g.StartPos, then paints every cell through g.view with the
// progress window counting the rows. Throws GameError on a bad file.
void LoadMap(Game& g, const std::string& mapName);

// Pass code 0..3 for the tile and kind cell (x, y) holds now.
uint8_t TilePassCode(const Game& g, int16_t x, int16_t y);
// Initial strength of the tile in column col of terrain row row.
int16_t TileStrength(int16_t col, int16_t row);
// Name of a terrain kind 0..12; no name at all for any other kind.
std::optional<std::string> TerrainName(int16_t kind);

}  // namespace bv
