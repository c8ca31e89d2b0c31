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
// clang-format off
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
// clang-format on

// Initial strengths; surface and stone are handled apart (every column).
// clang-format off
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
// clang-format on

constexpr int StartTile = 7;  // with KindVarious: a start point

template <size_t N>
int16_t spanValue(const TileSpan (&spans)[N], int16_t kind, int16_t col) {
    for (const TileSpan& s : spans)
        if (s.kind == kind && col >= s.from && col <= s.to) return s.value;
    return 0;
}

const char* const TerrainNames[13] = {
    "surface",  "water",    "trees", "wooden",  "concrete", "stone", "roads",
    "trenches", "prickles", "ships", "various", "highways", "fence",
};

// The tile columns of the terrain sheet.
constexpr int16_t LastTile = 31;
constexpr int16_t LastKind = 12;

// A layer file: 46 lines of 76 characters, one per cell, whatever their
// line ends (CR LF as the game's own files have them, LF alone as an
// editor on Linux saves them); the last line may go without one, and
// empty lines may follow it (the line end an editor adds). Read into one
// character per cell, row after row.
struct Layer {
    std::string shown;  // the file, as errors name it
    std::string cells;

    char character(int x, int y) const { return cells[static_cast<size_t>(y * MapWidth + x)]; }
    int16_t value(int x, int y) const {
        return static_cast<int16_t>(static_cast<unsigned char>(character(x, y)) - 32);
    }
    // Names a cell in errors.
    std::string place(int x, int y) const {
        return shown + " line " + std::to_string(y + 1) + " column " + std::to_string(x + 1);
    }
    // A value the layer cannot hold, with the character that gave it.
    [[noreturn]] void outside(int x, int y, const char* what, int16_t last) const {
        throw GameError(place(x, y) + ": " + what + " " + std::to_string(value(x, y)) +
                        " is outside 0.." + std::to_string(last) + " (character '" +
                        ShownText(std::string(1, character(x, y))) + "')");
    }
};

Layer readLayer(const Game& g, const std::string& shown) {
    const std::string bytes = ReadRequiredDataFile(g, shown);
    Layer layer{shown, {}};
    layer.cells.reserve(MapWidth * MapHeight);
    int lines = 0;
    for (size_t start = 0; start < bytes.size(); ++lines) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        if (lines >= MapHeight) {
            if (length == 0) {
                start = end + 1;
                continue;
            }
            throw GameError(shown + " has more than " + std::to_string(MapHeight) + " lines");
        }
        // A carriage return left before the line's end (CR CR LF) is no cell.
        if (length > 0 && bytes[start + length - 1] == '\r')
            throw GameError(shown + " line " + std::to_string(lines + 1) + " column " +
                            std::to_string(length) +
                            ": a stray carriage return ('\\x0D') before the line's end");
        if (length != MapWidth)
            throw GameError(shown + " line " + std::to_string(lines + 1) + " has " +
                            std::to_string(length) + " cells, needs " + std::to_string(MapWidth));
        layer.cells.append(bytes, start, length);
        start = end + 1;
    }
    if (lines < MapHeight)
        throw GameError(shown + " has " + std::to_string(lines) + " lines, needs " +
                        std::to_string(MapHeight));
    return layer;
}

void paintField(Game& g) {
    g.view->SetMapBuilding(true);
    g.view->Progress(ProgressCommand::Start);
    for (int y = 0; y < MapHeight; ++y) {
        for (int x = 0; x < MapWidth; ++x) g.view->PaintCell(x, y);
        g.view->Progress(ProgressCommand::Add);
    }
    g.view->Progress(ProgressCommand::Stop);
    g.view->SetMapBuilding(false);
}

}  // namespace

void LoadMap(Game& g, const std::string& mapName) {
    const std::string base = "map/" + mapName;
    const Layer tiles = readLayer(g, base + "1.map");
    const Layer kinds = readLayer(g, base + "2.map");
    readLayer(g, base + "3.map");  // must be there and whole; its values are replaced

    for (int y = 0; y < MapHeight; ++y) {
        for (int x = 0; x < MapWidth; ++x) {
            int16_t t = tiles.value(x, y);
            int16_t k = kinds.value(x, y);
            if (t < 0 || t > LastTile) tiles.outside(x, y, "tile", LastTile);
            if (k < 0 || k > LastKind) kinds.outside(x, y, "kind", LastKind);
            if (k == KindTrees && t > LastTreesTile)
                throw GameError(tiles.place(x, y) + ": tile " + std::to_string(t) +
                                " is outside 0.." + std::to_string(LastTreesTile) +
                                ", the tiles of trees (kind 2 in " + kinds.shown + ")");
            if (k == KindVarious && t == StartTile) {
                t = 0;
                k = KindSurface;
                if (StartPointFirst + g.BlockLast[BlockStartPoints] + 1 >= g.StartPos.size())
                    throw GameError(tiles.place(x, y) + ": more than 41 start points");
                ++g.BlockLast[BlockStartPoints];
                g.StartPos[StartPointFirst + g.BlockLast[BlockStartPoints]] =
                    PosRec{static_cast<int16_t>(x), static_cast<int16_t>(y)};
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
