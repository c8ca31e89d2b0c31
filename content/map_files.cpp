// The battlefield's three layer files and the terrain tables.
#include "content/map_files.h"

#include "content/shared.h"

namespace bv {

namespace {

// A run of tile columns of one terrain kind and the value they share.
struct TileSpan {
    int16_t kind, from, to, value;
};

// Pass codes: 1 blocks movement, 2 blocks sight, 3 both; unlisted tiles 0.
const TileSpan PassSpans[] = {
    {1, 0, 0, 1},   {1, 13, 13, 1},
    {2, 0, 0, 2},   {2, 13, 16, 2},  {2, 19, 21, 2},
    {3, 0, 10, 3},  {3, 11, 12, 1},  {3, 16, 19, 1},
    {4, 0, 10, 3},  {4, 18, 19, 3},  {4, 11, 12, 1}, {4, 16, 17, 1},
    {5, 0, 14, 3},  {5, 17, 18, 3},
    {8, 0, 14, 1},
    {9, 0, 10, 3},  {9, 11, 12, 1},  {9, 16, 19, 1},
    {10, 18, 25, 3},
    {12, 0, 10, 3},
};

// Initial strengths; surface and stone are handled apart (every column).
const TileSpan StrengthSpans[] = {
    {3, 0, 10, 80},   {3, 11, 12, 5},    {3, 16, 19, 10},
    {4, 0, 10, 220},  {4, 11, 12, 100},  {4, 13, 15, 140}, {4, 16, 19, 220}, {4, 20, 23, 140},
    {6, 16, 16, 100}, {6, 19, 19, 100},
    {8, 0, 14, 40},
    {9, 0, 10, 80},   {9, 11, 12, 5},    {9, 16, 19, 10},
    {10, 18, 25, 140},
    {11, 0, 10, 100},
    {12, 0, 10, 30},
};

constexpr int KindSurface = 0;
constexpr int KindStone = 5;
constexpr int KindVarious = 10;
constexpr int StartTile = 7;  // with KindVarious: a start point

template <size_t N>
int16_t spanValue(const TileSpan (&spans)[N], int16_t kind, int16_t col) {
    for (const TileSpan& s : spans)
        if (s.kind == kind && col >= s.from && col <= s.to) return s.value;
    return 0;
}

const char* const TerrainNames[13] = {
    "surface", "water", "trees",   "wooden",  "concrete", "stone", "roads",
    "trenches", "prickles", "ships", "various", "highways", "fence",
};

// Layer files: 46 lines of 76 characters, each line ended by CR LF.
constexpr size_t LineLength = MapWidth + 2;
constexpr size_t LayerSize = LineLength * MapHeight;

std::string readLayer(const Game& g, const std::string& shown) {
    const std::string bytes = ReadRequiredDataFile(g, shown);
    if (bytes.size() < LayerSize)
        throw GameError(shown + " is too short: " + std::to_string(bytes.size()) + " of " +
                        std::to_string(LayerSize) + " characters");
    return bytes;
}

int16_t cellValue(const std::string& layer, int x, int y) {
    return static_cast<int16_t>(static_cast<unsigned char>(layer[static_cast<size_t>(y) * LineLength +
                                                                  static_cast<size_t>(x)]) - 32);
}

void paintField(Game& g) {
    g.MapBuilding = -1;
    g.view->Progress(ProgressCommand::Start);
    for (int y = 0; y < MapHeight; ++y) {
        for (int x = 0; x < MapWidth; ++x) g.view->PaintCell(x, y);
        g.view->Progress(ProgressCommand::Add);
    }
    g.view->Progress(ProgressCommand::Stop);
    g.MapBuilding = 0;
    g.view->AreaRefresh();
    g.view->AreaMapRefresh();
}

}  // namespace

void LoadMap(Game& g, const std::string& mapName) {
    const std::string base = "map/" + mapName;
    const std::string tiles = readLayer(g, base + "1.map");
    const std::string kinds = readLayer(g, base + "2.map");
    readLayer(g, base + "3.map");  // must be there; its values are replaced

    for (int y = 0; y < MapHeight; ++y) {
        for (int x = 0; x < MapWidth; ++x) {
            int16_t t = cellValue(tiles, x, y);
            int16_t k = cellValue(kinds, x, y);
            if (k == KindVarious && t == StartTile) {
                t = 0;
                k = KindSurface;
                if (20 + g.BlockLast[BlockStartPoints] + 1 >= g.StartPos.size())
                    throw GameError(base + "1.map line " + std::to_string(y + 1) + " column " +
                                    std::to_string(x + 1) + ": more than 41 start points");
                ++g.BlockLast[BlockStartPoints];
                g.StartPos[20 + g.BlockLast[BlockStartPoints]] = PosRec{static_cast<int16_t>(x),
                                                                       static_cast<int16_t>(y)};
            }
            CellRec& c = g.Cells(x, y);
            c.Occupant = -1;
            c.Tile = t;
            c.Kind = k;
            c.Strength = TileStrength(t, k);
            c.PassCode = TilePassCode(g, static_cast<int16_t>(x), static_cast<int16_t>(y));
        }
    }
    paintField(g);
}

uint8_t TilePassCode(const Game& g, int16_t x, int16_t y) {
    const CellRec& c = g.Cells(x, y);
    return static_cast<uint8_t>(spanValue(PassSpans, c.Kind, c.Tile));
}

int16_t TileStrength(int16_t col, int16_t row) {
    if (row == KindSurface) return 200;
    if (row == KindStone) return col >= 13 && col <= 16 ? 100 : 220;
    return spanValue(StrengthSpans, row, col);
}

std::optional<std::string> TerrainName(int16_t kind) {
    if (kind < 0 || kind > 12) return std::nullopt;
    return TerrainNames[kind];
}

}  // namespace bv
