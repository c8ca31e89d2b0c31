// The small map built during the map loader's pass over the whole field,
// a cell at a time: a cell that shows its ground tile alone takes the
// tile's 2 x 2 square, reduced once from the terrain sheet and kept; any
// other cell is reduced from the battlefield. Each square pixel is the
// average of a 10 x 10 quarter of its cell, as the reduction of the whole
// battlefield to a tenth makes it, so the picture is the same, for a
// fraction of the work.
#pragma once

#include <QImage>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace bv {

class PictureBox;

class SmallMapBuild {
public:
    // The pass over the whole field begins on the battlefield area.
    void Start(const PictureBox& area);
    // A cell of the pass is about to be painted.
    void BeforeCell(const PictureBox& area);
    // Cell (x, y) was painted with the tile at sheet column tileX, row
    // tileY; tileAlone: nothing was drawn over the tile.
    void AfterCell(const PictureBox& area, int x, int y, int tileX, int tileY, bool tileAlone);
    // The small map of the battlefield, when the pass painted every cell
    // and nothing but the pass drew on the battlefield since it began; a
    // null picture otherwise.
    QImage Built(const PictureBox& area) const;

private:
    // The square of a tile that lies whole on the terrain sheet.
    const std::array<uint32_t, 4>& TileSquare(int tileX, int tileY);

    QImage squares_;
    std::vector<bool> painted_;
    uint64_t drawings_ = 0;  // the battlefield's drawings after the last cell of the pass
    bool whole_ = false;     // nothing but the pass drew on the battlefield
    std::array<std::array<uint32_t, 4>, 32 * 32> tileSquares_{};
    std::bitset<32 * 32> tileReduced_;
};

}  // namespace bv
