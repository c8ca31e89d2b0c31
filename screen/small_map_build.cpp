/*
 * Builds the small map at two pixels a cell side while the field is painted. The calls go Start,
 * then BeforeCell and AfterCell around each cell, then Built. AfterCell copies a cached 2 x 2 tile
 * square when the tile is bare, shrinks the painted cell otherwise, and marks the cell painted.
 * The drawings() value taken after each cell lets BeforeCell notice any other drawing, which
 * spoils the build until the next Start.
 */
#include "screen/small_map_build.h"

#include <algorithm>

#include "content/game.h"
#include "drawing/depot.h"
#include "platform/controls.h"
#include "platform/raster.h"

namespace bv {

namespace {

constexpr int SheetTiles = 32;  // the terrain sheet holds 32 x 32 tiles

}  // namespace

void SmallMapBuild::Start(const PictureBox& area) {
    // The surface is made once and kept, so squares of cells not painted in this pass keep older
    // pixels; that is why Built asks for every cell.
    if (squares_.isNull()) squares_ = MakeSurface(MapWidth * 2, MapHeight * 2, 0);
    painted_.assign(static_cast<size_t>(MapWidth * MapHeight), false);
    drawings_ = area.drawings();
    whole_ = true;
}

void SmallMapBuild::BeforeCell(const PictureBox& area) {
    if (area.drawings() != drawings_) whole_ = false;
}

void SmallMapBuild::AfterCell(const PictureBox& area, int x, int y, int tileX, int tileY,
                              bool tileAlone) {
    // Taken before the range check, so this cell's own drawing is never blamed on something else
    // at the next BeforeCell.
    drawings_ = area.drawings();
    if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) return;
    const bool onSheet = tileX >= 0 && tileY >= 0 && tileX < SheetTiles && tileY < SheetTiles;
    if (tileAlone && onSheet) {
        const std::array<uint32_t, 4>& square = TileSquare(tileX, tileY);
        const qsizetype stride = squares_.bytesPerLine() / 4;
        // Top-left pixel of the cell's square. stride counts 32-bit pixels a line, so the square's
        // bottom row lies at at + stride.
        uint32_t* at = reinterpret_cast<uint32_t*>(squares_.bits()) + 2 * y * stride + 2 * x;
        std::copy_n(square.begin(), 2, at);
        std::copy_n(square.begin() + 2, 2, at + stride);
    } else {
        StretchBlt(squares_, 2 * x, 2 * y, 2, 2, area.surface(), CellSize * x, CellSize * y,
                   CellSize, CellSize);
    }
    painted_[static_cast<size_t>(y * MapWidth + x)] = true;
}

QImage SmallMapBuild::Built(const PictureBox& area) const {
    const bool everyCell = std::all_of(painted_.begin(), painted_.end(), [](bool p) { return p; });
    if (!whole_ || painted_.empty() || !everyCell || area.drawings() != drawings_ ||
        area.size() != QSize(CellSize * MapWidth, CellSize * MapHeight))
        return {};
    return squares_;
}

const std::array<uint32_t, 4>& SmallMapBuild::TileSquare(int tileX, int tileY) {
    // Row-major: tile (3, 1) is entry 1 x 32 + 3 = 35.
    const int tile = tileY * SheetTiles + tileX;
    std::array<uint32_t, 4>& square = tileSquares_[static_cast<size_t>(tile)];
    // Each tile is reduced from the sheet at most once; later calls return the kept square.
    if (!tileReduced_.test(static_cast<size_t>(tile))) {
        QImage reduced = MakeSurface(2, 2, 0);
        StretchBlt(reduced, 0, 0, 2, 2, Sheets().map, CellSize * tileX, CellSize * tileY, CellSize,
                   CellSize);
        for (int i = 0; i < 4; ++i)
            square[static_cast<size_t>(i)] =
                reinterpret_cast<const uint32_t*>(reduced.constScanLine(i / 2))[i % 2];
        tileReduced_.set(static_cast<size_t>(tile));
    }
    return square;
}

}  // namespace bv
