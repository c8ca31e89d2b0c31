/*
 * Checks LoadMap against three layer files written into a scratch program folder. Layers builds
 * each file as a text grid whose characters carry a value plus 32; MapTest writes the grids under
 * map/ and loads map "49", and the tests then read the game's cells, its start points and the
 * load's errors. The terrain tables behind the cells, TileStrength, TilePassCode and TerrainName,
 * are also checked on their own. RecordingView stands in for the window so the order of painting
 * and progress calls can be checked. Tests that load more than once set
 * BlockLast[BlockStartPoints] back to -1 before the next load, as SetUp does before the first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <tuple>
#include <vector>

#include "content/map_files.h"
#include "tests/core/loader_files.h"

namespace bv {
namespace {

using testing::ScratchFolder;

// The three layer files of a map, every cell open ground until set.
struct Layers {
    // Each layer is MapHeight lines of MapWidth characters, each line ended by CR LF; a space is
    // value 0, so a fresh layer reads as tile 0 of kind 0 everywhere.
    std::string tiles = blankLayer(), kinds = blankLayer(), third = blankLayer();

    static std::string blankLayer(char fill = ' ') {
        std::string s;
        for (int y = 0; y < MapHeight; ++y) s += std::string(MapWidth, fill) + "\r\n";
        return s;
    }
    // Each line takes MapWidth cells plus the two bytes of CR LF, so with the 76 cells the errors
    // below ask for, cell (3, 2) is at 2 * 78 + 3 = 159.
    static size_t at(int x, int y) { return static_cast<size_t>(y * (MapWidth + 2) + x); }
    // A value is stored as the character 32 + value, so tile 16 is '0' and tile -1 is character
    // 31; the third layer is left as it is.
    void set(int x, int y, int tile, int kind) {
        tiles[at(x, y)] = static_cast<char>(32 + tile);
        kinds[at(x, y)] = static_cast<char>(32 + kind);
    }
    // Tile 7 of kind 10 is what the loader takes as a start point.
    void startPoint(int x, int y) { set(x, y, 7, 10); }
    // The file names are the map name "49" followed by 1, 2 and 3; tiles go to the first file and
    // kinds to the second, and the errors below name these files.
    void write(const ScratchFolder& folder) const {
        folder.write("map/491.map", tiles);
        folder.write("map/492.map", kinds);
        folder.write("map/493.map", third);
    }
};

// Records what the loader asks of the window.
struct RecordingView : FieldView {
    std::vector<std::string> calls;
    int cellsPainted = 0;
    bool building = false;
    // Starts true and turns false for good once any cell is painted while SetMapBuilding(true) is
    // not in force.
    bool paintedWhileBuilding = true;
    // The count of cells painted so far is also the expected index, so cells must come row by row:
    // (0, 0) to (75, 0), then (0, 1).
    void PaintCell(int x, int y) override {
        EXPECT_EQ(x + y * MapWidth, cellsPainted) << "cells out of order";
        ++cellsPainted;
        paintedWhileBuilding = paintedWhileBuilding && building;
    }
    void SetMapBuilding(bool on) override {
        building = on;
        calls.push_back(on ? "Building" : "Built");
    }
    void Progress(ProgressCommand command) override {
        // Indexed by the command's value, which takes Start, Add and Stop to be 0, 1 and 2; each
        // entry also records how many cells had been painted by then.
        static const char* const Words[] = {"Start", "Add", "Stop"};
        calls.push_back(Words[static_cast<int>(command)] + std::string(" after ") +
                        std::to_string(cellsPainted) + " cells");
    }
};

struct MapTest : ::testing::Test {
    ScratchFolder folder;
    std::unique_ptr<Game> g = makeGame();
    Layers layers;
    void SetUp() override {
        g->baseDir = folder.base();
        g->BlockLast[BlockStartPoints] = -1;  // as a new game leaves it
    }
    // The layers are written again before every load, so a change made after one load shows in the
    // next.
    void load() {
        layers.write(folder);
        LoadMap(*g, "49");
    }
};

// Row k holds terrain kind k, column x tile column x: one row per kind,
// with every column the layers may hold (trees: 0..21).
TEST_F(MapTest, PassCodesOfEveryKindAndColumn) {
    // One string per kind 0..12, character x being the expected PassCode of tile x; each row stops
    // at the last tile checked, so trees stop at 21.
    const char* expect[13] = {
        "00000000000000000000000000000000",  // 0 surface
        "10000000000001000000000000000000",  // 1 water
        "2000000000000222200222",            // 2 trees
        "33333333333110001111000000000000",  // 3 wooden
        "33333333333110001133000000000000",  // 4 concrete
        "33333333333333300330000000000000",  // 5 stone
        "00000000000000000000000000000000",  // 6 roads
        "00000000000000000000000000000000",  // 7 trenches
        "11111111111111100000000000000000",  // 8 prickles
        "33333333333110001111000000000000",  // 9 ships
        "00000000000000000033333333000000",  // 10 various
        "00000000000000000000000000000000",  // 11 highways
        "33333333333000000000000000000000",  // 12 fence
    };
    // Kind k goes in row k and tile x in column x, so every tested cell carries its own pair; kind
    // 10 at column 7 is a start point.
    for (int kind = 0; kind < 13; ++kind)
        for (int col = 0; col < static_cast<int>(std::strlen(expect[kind])); ++col)
            layers.set(col, kind, col, kind);
    load();
    for (int kind = 0; kind < 13; ++kind) {
        std::string got;
        for (int col = 0; col < static_cast<int>(std::strlen(expect[kind])); ++col) {
            // The loader turns that start point into tile 0 of kind 0, so the cell no longer holds
            // tile 7 and the expected '0' is taken without reading it.
            if (kind == 10 && col == 7) {  // the start-point tile: now open ground
                got += '0';
                continue;
            }
            got += static_cast<char>('0' + g->Cells(col, kind).PassCode);
            // The PassCode stored by the load must equal what TilePassCode works out for the same
            // cell.
            EXPECT_EQ(g->Cells(col, kind).PassCode, TilePassCode(*g, col, kind));
        }
        EXPECT_EQ(got, expect[kind]) << "kind " << kind;
    }
    // What a cell comes to hold in play stays inside the tables; a kind or
    // column beyond them is open.
    for (auto [tile, kind] : {std::pair{40, 3}, std::pair{0, 13}, std::pair{0, -1}}) {
        // The cell is changed after the load, so TilePassCode reads Tile and Kind as they stand:
        // tile 40 lies past every row, kinds 13 and -1 past the 13 kinds, and each gives 0.
        g->Cells(0, 0).Tile = static_cast<int16_t>(tile);
        g->Cells(0, 0).Kind = static_cast<int16_t>(kind);
        EXPECT_EQ(TilePassCode(*g, 0, 0), 0) << tile << " " << kind;
    }
}

// Cases lie at both ends of each run of equal strength in a kind's row, and past the tables:
// surface and stone keep 200 and 220 at columns -5, -1 and 40, while kinds 13 and -1 give 0.
TEST(TerrainTables, StrengthAtTheEdgesOfEachRun) {
    struct Case {
        int16_t col, kind, strength;
    } cases[] = {
        {0, 0, 200},  {31, 0, 200}, {-5, 0, 200},  // surface: full ground
        {0, 1, 0},    {0, 2, 0},    {0, 7, 0},     // water, trees, trenches
        {10, 3, 80},  {11, 3, 5},   {12, 3, 5},    {13, 3, 0},    {16, 3, 10},  {19, 3, 10},
        {20, 3, 0},   {10, 4, 220}, {11, 4, 100},  {13, 4, 140},  {15, 4, 140}, {16, 4, 220},
        {19, 4, 220}, {20, 4, 140}, {23, 4, 140},  {24, 4, 0},    {12, 5, 220}, {13, 5, 100},
        {16, 5, 100}, {17, 5, 220}, {40, 5, 220},  {-1, 5, 220},  {15, 6, 0},   {16, 6, 100},
        {17, 6, 0},   {19, 6, 100}, {14, 8, 40},   {15, 8, 0},    {10, 9, 80},  {12, 9, 5},
        {16, 9, 10},  {17, 10, 0},  {18, 10, 140}, {25, 10, 140}, {26, 10, 0},  {10, 11, 100},
        {11, 11, 0},  {10, 12, 30}, {11, 12, 0},   {0, 13, 0},    {0, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileStrength(c.col, c.kind), c.strength)
            << "column " << c.col << " kind " << c.kind;
}

TEST(TerrainTables, Names) {
    EXPECT_EQ(TerrainName(0), "surface");
    EXPECT_EQ(TerrainName(7), "trenches");
    EXPECT_EQ(TerrainName(12), "fence");
    EXPECT_FALSE(TerrainName(13).has_value());
    EXPECT_FALSE(TerrainName(-1).has_value());
}

TEST_F(MapTest, CellsTakeTileKindAndTheTablesStrength) {
    // These two cells differ only in the tile, so strength and pass code depend on the tile as
    // well as the kind.
    layers.set(0, 0, 16, 5);                 // stone 16: strength 100, open
    layers.set(1, 0, 17, 5);                 // stone 17: strength 220, blocks both
    layers.set(75, 45, 0, 2);                // trees 0: blocks sight only
    // Every character is '~', 126, which as a tile would be 94 and out of range, yet the load
    // succeeds and no cell takes it.
    layers.third = Layers::blankLayer('~');  // the third layer never counts
    load();
    const CellRec& stone = g->Cells(0, 0);
    EXPECT_EQ(stone.Tile, 16);
    EXPECT_EQ(stone.Kind, 5);
    EXPECT_EQ(stone.Strength, 100);
    EXPECT_EQ(stone.PassCode, 0);
    // Loaded cells get Occupant -1, while the column and row past the map keep the 0 they had.
    EXPECT_EQ(stone.Occupant, -1);
    EXPECT_EQ(g->Cells(1, 0).Strength, 220);
    EXPECT_EQ(g->Cells(1, 0).PassCode, 3);
    EXPECT_EQ(g->Cells(75, 45).PassCode, 2);
    EXPECT_EQ(g->Cells(5, 5).Strength, 200);
    // The spare column and row stay as they were.
    EXPECT_EQ(g->Cells(76, 0).Occupant, 0);
    EXPECT_EQ(g->Cells(0, 46).Occupant, 0);
}

TEST_F(MapTest, StartPointsBecomeOpenGroundInReadingOrder) {
    // Set out of reading order: (10, 3) lies on an earlier line than both points at y 7, and (2,
    // 7) comes before (75, 7) on its line.
    layers.startPoint(10, 3);
    layers.startPoint(2, 7);
    layers.startPoint(75, 7);
    load();
    // BlockLast holds the index of the last start point counted from 0, and the points fill
    // StartPos from index 20, so three points give 2 and fill 20 to 22.
    EXPECT_EQ(g->BlockLast[BlockStartPoints], 2);
    EXPECT_EQ(g->StartPos[20], (PosRec{10, 3}));
    EXPECT_EQ(g->StartPos[21], (PosRec{2, 7}));
    EXPECT_EQ(g->StartPos[22], (PosRec{75, 7}));
    const CellRec& c = g->Cells(10, 3);
    EXPECT_EQ(c.Tile, 0);
    EXPECT_EQ(c.Kind, 0);
    EXPECT_EQ(c.Strength, 200);
    EXPECT_EQ(c.PassCode, 0);
}

TEST_F(MapTest, StartPointLimit) {
    // Points at x 0 to 40 on row 0, 41 of them, fill StartPos[20] to StartPos[60], the most the
    // load accepts.
    for (int x = 0; x < 41; ++x) layers.startPoint(x, 0);
    load();
    EXPECT_EQ(g->BlockLast[BlockStartPoints], 40);
    EXPECT_EQ(g->StartPos[60], (PosRec{40, 0}));

    g->BlockLast[BlockStartPoints] = -1;
    layers.startPoint(3, 9);
    try {
        load();
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), "map/491.map line 10 column 4: more than 41 start points");
    }
}

TEST_F(MapTest, NoStartPointsLeaveTheCountEmpty) {
    // With no start point in the layers, the count keeps the -1 SetUp gave it.
    load();
    EXPECT_EQ(g->BlockLast[BlockStartPoints], -1);
}

TEST_F(MapTest, PaintsEveryCellRowByRowThenRefreshesOnce) {
    RecordingView view;
    // The recording view serves only this load; the old view is put back before checking, so g
    // keeps no pointer to a local of this test.
    FieldView* before = g->view;
    g->view = &view;
    load();
    g->view = before;
    EXPECT_EQ(view.cellsPainted, MapWidth * MapHeight);
    EXPECT_TRUE(view.paintedWhileBuilding);
    std::vector<std::string> expect{"Building", "Start after 0 cells"};
    // One Add per finished row, 76 cells each: 76, 152 and so on up to 46 * 76 = 3496, the count
    // Stop then reports.
    for (int row = 1; row <= MapHeight; ++row)
        expect.push_back("Add after " + std::to_string(row * MapWidth) + " cells");
    expect.insert(expect.end(), {"Stop after 3496 cells", "Built"});
    EXPECT_EQ(view.calls, expect);
}

// Lines end in CR LF as the game's files have them, or in LF alone as an
// editor on Linux saves them; the last may have no end at all, and empty
// lines may follow it: each reads the same cells.
TEST_F(MapTest, LinesEndingInLfAloneReadTheSame) {
    // A stone cell on the first line, a tree on the last cell of the last line, and a start point:
    // the CR LF load of these is what each variant must match.
    layers.set(3, 0, 16, 5);
    layers.set(75, 45, 21, 2);
    layers.startPoint(40, 20);
    load();
    const std::vector<CellRec> crlf{g->Cells(3, 0), g->Cells(75, 45), g->Cells(40, 20)};

    auto lfOnly = [](std::string s) {
        std::string out;
        for (char c : s)
            if (c != '\r') out += c;
        return out;
    };
    const std::string tiles = layers.tiles, kinds = layers.kinds;
    const std::string lfKinds = lfOnly(kinds);
    // Only the tile and kind files vary; the third keeps CR LF. Variants: both in LF alone; tiles
    // without their last CR LF and kinds without their last LF; one empty CR LF line after the
    // tiles, and two LF lines plus a CR LF line after the kinds.
    for (const auto& [what, tileFile, kindFile] :
         {std::tuple{"LF", lfOnly(tiles), lfKinds},
          std::tuple{"no end after the last line", tiles.substr(0, tiles.size() - 2),
                     lfKinds.substr(0, lfKinds.size() - 1)},
          std::tuple{"empty lines after the last", tiles + "\r\n", lfKinds + "\n\n\r\n"}}) {
        SCOPED_TRACE(what);
        // Reset as before the first load, so the start point is checked at StartPos[20] again.
        g->BlockLast[BlockStartPoints] = -1;
        layers.tiles = tileFile;
        layers.kinds = kindFile;
        load();
        EXPECT_EQ((std::vector<CellRec>{g->Cells(3, 0), g->Cells(75, 45), g->Cells(40, 20)}), crlf);
        EXPECT_EQ(g->StartPos[20], (PosRec{40, 20}));
    }
}

TEST_F(MapTest, LayerFilesOfTheWrongShapeNameTheFileAndTheLine) {
    // blank is a correct layer and lines(n) gives n correct lines, so each case breaks one file in
    // one place.
    const std::string blank = Layers::blankLayer();
    const std::string row(MapWidth, ' ');
    auto lines = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += row + "\r\n";
        return s;
    };
    // A line needs 76 cells and a file 46 lines. A CR before CR LF counts as a cell, so after 76
    // cells it is column 77 and after 75 column 76. A CR alone ends no line, so row, CR, row is 76
    // + 1 + 76 = 153 cells. Empty lines end a file only if no cell line follows them.
    struct Case {
        const char* file;
        std::string content;  // empty: the file is missing
        std::string message;
    } cases[] = {
        {"map/491.map", "", "map/491.map is missing"},
        {"map/493.map", "", "map/493.map is missing"},
        {"map/492.map", blank.substr(1), "map/492.map line 1 has 75 cells, needs 76"},
        {"map/492.map", lines(9) + row + " \r\n" + lines(36),
         "map/492.map line 10 has 77 cells, needs 76"},
        {"map/491.map", lines(45), "map/491.map has 45 lines, needs 46"},
        {"map/491.map", "\n", "map/491.map line 1 has 0 cells, needs 76"},
        {"map/493.map", blank + row + "\r\n", "map/493.map has more than 46 lines"},
        {"map/493.map", blank + "\r\n\r\n" + row, "map/493.map has more than 46 lines"},
        {"map/492.map", lines(9) + row + "\r\r\n" + lines(36),
         "map/492.map line 10 column 77: a stray carriage return ('\\x0D') before the line's end"},
        {"map/492.map", lines(9) + row.substr(1) + "\r\r\n" + lines(36),
         "map/492.map line 10 column 76: a stray carriage return ('\\x0D') before the line's end"},
        {"map/491.map",
         lines(20) + row + "\r" + row + "\r\n" + lines(25),  // a CR alone ends no line
         "map/491.map line 21 has 153 cells, needs 76"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // All three files are written correct again first, undoing the previous case, so only the
        // case's file is at fault.
        layers.write(folder);
        if (c.content.empty())
            std::filesystem::remove(folder.path(c.file));
        else
            folder.write(c.file, c.content);
        try {
            // Called directly rather than through load(), which would write the layers over the
            // case's file.
            LoadMap(*g, "49");
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The tile and the kind a cell is drawn with and the canopy of trees come
// from the terrain sheet: a value beyond it stops the load, naming the
// cell, rather than a picture missing when a fighter walks there.
TEST_F(MapTest, ACellTheTerrainSheetLacksNamesTheFileAndTheCell) {
    struct Case {
        int tile, kind;
        std::string message;  // empty: the cell loads
    } cases[] = {
        {31, 12, ""},
        {21, 2, ""},
        {31, 3, ""},
        {0, 0, ""},
        {95, 2, "map/491.map line 7 column 12: tile 95 is outside 0..31 (character '\\x7F')"},
        {32, 0, "map/491.map line 7 column 12: tile 32 is outside 0..31 (character '@')"},
        {-1, 0, "map/491.map line 7 column 12: tile -1 is outside 0..31 (character '\\x1F')"},
        {0, 13, "map/492.map line 7 column 12: kind 13 is outside 0..12 (character '-')"},
        {0, 223, "map/492.map line 7 column 12: kind 223 is outside 0..12 (character '\\xFF')"},
        {22, 2,
         "map/491.map line 7 column 12: tile 22 is outside 0..21, the tiles of trees (kind 2 in "
         "map/492.map)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        g->BlockLast[BlockStartPoints] = -1;
        layers.set(11, 6, c.tile, c.kind);
        try {
            load();
            // Reaching here means the load succeeded, which only a case with an empty message
            // allows; the cell then keeps its tile and kind.
            EXPECT_EQ(c.message, "");
            EXPECT_EQ(g->Cells(11, 6).Tile, c.tile);
            EXPECT_EQ(g->Cells(11, 6).Kind, c.kind);
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace bv
