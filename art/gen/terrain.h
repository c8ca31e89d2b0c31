// The terrain sheet: 32 tiles of 20 x 20 for each of the 13 terrain kinds.
#pragma once

#include <QImage>

namespace bv::art {

QImage TerrainSheet();
// One tile of the sheet on its own (kind row, tile column).
QImage TerrainTile(int kind, int tile);
// The crown of a trees tile, on transparency, for the canopy pictures.
QImage TreeCrown(int tile);

}  // namespace bv::art
