// Builds the game's content in the runtime folder from the text sources in
// data/: the catalogue, the countries and the facing table (copied with
// CR LF line ends), battlefield "49" (three layer files from a legend map),
// its ground items, the stored squad and the vehicle's stash (written with
// the game's own record writers).
//
//   brakvane_content_builder <data folder> <runtime folder>
//   brakvane_content_builder --stash-only <data folder> <runtime folder>
//
// A file is only rewritten when its bytes change, so what depends on it is
// not rebuilt for nothing. The stash is only written when it is absent:
// the game rewrites it after each battle and a rebuild must keep it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/game.h"
#include "content/map_files.h"
#include "content/record_files.h"

namespace fs = std::filesystem;
using namespace bv;

namespace {

// ---------------------------------------------------------------- files

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GameError(path.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes bytes to path unless the file already holds exactly them.
void writeIfChanged(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec) && readFile(path) == bytes) return;
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw GameError(path.string() + ": cannot be written");
    }
    fs::rename(tmp, path);
}

// Runs one of the game's record writers into a scratch file and keeps the
// result only when it differs from what is there.
template <typename Writer>
void writeRecordsIfChanged(const fs::path& path, Writer write) {
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".new";
    write(tmp.string());
    writeIfChanged(path, readFile(tmp));
    fs::remove(tmp);
}

// The game's text files end their lines with CR LF.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// --------------------------------------------------------- source lines

// One meaningful line of a source file: its words, where it came from.
struct SourceLine {
    std::string file;  // as named in messages, e.g. "data/squad.txt"
    int number = 0;
    std::string text;
    std::vector<std::string> words;

    [[noreturn]] void fail(const std::string& what) const {
        throw GameError(file + " line " + std::to_string(number) + ": " + what);
    }
    int numberAt(size_t i, int lo, int hi) const {
        if (i >= words.size()) fail("a number is missing");
        size_t used = 0;
        int v = 0;
        try {
            v = std::stoi(words[i], &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != words[i].size()) fail("\"" + words[i] + "\" is not a number");
        if (v < lo || v > hi)
            fail(words[i] + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return v;
    }
    // Everything after the first word, as written.
    std::string rest() const {
        size_t p = text.find_first_of(" \t");
        if (p == std::string::npos) return "";
        p = text.find_first_not_of(" \t", p);
        return p == std::string::npos ? "" : text.substr(p);
    }
};

// The lines of a source file without blank lines and "#" comments.
std::vector<SourceLine> readSource(const fs::path& dataDir, const std::string& name) {
    std::istringstream in(readFile(dataDir / name));
    std::vector<SourceLine> lines;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        SourceLine line{"data/" + name, n, text, {}};
        for (std::string w; words >> w;) line.words.push_back(w);
        if (line.words.empty() || line.words[0][0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

// ---------------------------------------------------------------- items

// "capacity/rounds" of an item line.
void readLoad(const SourceLine& line, size_t i, uint8_t& capacity, uint8_t& rounds) {
    const std::string& w = line.words[i];
    size_t slash = w.find('/');
    if (slash == std::string::npos) line.fail("\"" + w + "\" is not capacity/rounds");
    SourceLine parts = line;
    parts.words = {w.substr(0, slash), w.substr(slash + 1)};
    capacity = static_cast<uint8_t>(parts.numberAt(0, 0, 255));
    rounds = static_cast<uint8_t>(parts.numberAt(1, 0, capacity));
}

// Every item of the shipped files carries this value.
constexpr int16_t ItemExtra = 270;

// An item from "code [capacity/rounds [capacity2/rounds2]]" starting at
// word `first`: a new item of that catalogue entry, with the loads given.
ItemRec readItem(const Game& g, const SourceLine& line, size_t first) {
    if (first >= line.words.size()) line.fail("an item code is missing");
    const std::string& code = line.words[first];
    if (ItemCategory(g, code) == Category::Unlisted)
        line.fail("\"" + code + "\" is not in the catalogue");
    ItemRec item;
    item.Extra = ItemExtra;
    ItemFromWeapon(g, item, WeaponIndex(g, code));
    if (line.words.size() > first + 1) readLoad(line, first + 1, item.Capacity, item.Rounds);
    if (line.words.size() > first + 2) readLoad(line, first + 2, item.Capacity2, item.Rounds2);
    if (line.words.size() > first + 3) line.fail("too many words");
    return item;
}

// ------------------------------------------------------------------ map

// A legend entry: a fixed tile column, or a piece ("wall", "road", ...)
// whose column follows from which neighbours it joins.
struct LegendEntry {
    int tile = 0;
    int kind = 0;
    std::string piece;  // empty for a fixed tile
};

// Sides of a cell, as bits.
enum Side { North = 1, East = 2, South = 4, West = 8 };

// The terrain sheet's columns for joining pieces, indexed by the sides
// that join: walls (also fences, wire and a boat's sides), roads and
// trench lines each have their straight pieces, corners, junctions and
// ends; a lone piece stands as a block, a full road or a pit.
int pieceTile(const std::string& piece, int sides) {
    static const int wall[16] = {10, 1, 0, 4, 1, 1, 2, 8, 0, 5, 0, 7, 3, 9, 6, 10};
    static const int road[16] = {0, 14, 12, 5, 15, 2, 3, 9, 13, 6, 1, 8, 4, 10, 7, 11};
    static const int trench[16] = {16, 13, 11, 4, 14, 1, 2, 8, 12, 5, 0, 7, 3, 9, 6, 10};
    const bool across = (sides & (North | South)) && !(sides & (East | West));
    if (piece == "wall") return wall[sides];
    if (piece == "road") return road[sides];
    if (piece == "trench") return trench[sides];
    if (piece == "pane") return across ? 12 : 11;
    if (piece == "slit") return across ? 14 : 13;
    if (piece == "gap") return across ? 11 : 12;
    return -1;
}

// Whether a piece joins the cell beside it: pieces of one kind join each
// other, and a road joins every road and highway cell.
bool joins(const LegendEntry& piece, const LegendEntry& beside) {
    if (piece.piece == "road") return beside.kind == piece.kind || beside.kind == 11;
    return beside.kind == piece.kind && !beside.piece.empty();
}

// The tile columns of the map: fixed ones as given, pieces joined.
std::vector<std::vector<int>> mapTiles(const std::vector<std::string>& rows,
                                       std::map<char, LegendEntry>& legend) {
    std::vector<std::vector<int>> tiles(MapHeight, std::vector<int>(MapWidth));
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            const LegendEntry& e = legend[rows[y][x]];
            if (e.piece.empty()) {
                tiles[y][x] = e.tile;
                continue;
            }
            int sides = 0;
            for (int d = 0; d < 4; ++d) {
                int nx = x + dx[d], ny = y + dy[d];
                if (nx >= 0 && nx < MapWidth && ny >= 0 && ny < MapHeight &&
                    joins(e, legend[rows[ny][nx]]))
                    sides |= 1 << d;
            }
            tiles[y][x] = pieceTile(e.piece, sides);
        }
    return tiles;
}

// The three layer files of a map from its legend source: 46 lines of 76
// characters, each a value plus 32, ended by CR LF.
void buildMap(const fs::path& dataDir, const std::string& source, const fs::path& outDir,
              const std::string& mapName) {
    const std::string file = "data/" + source;
    std::istringstream in(readFile(dataDir / source));
    std::map<char, LegendEntry> legend;
    std::vector<std::string> rows;
    bool inMap = false;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        SourceLine line{file, n, text, {}};
        if (inMap) {
            if (text.empty()) continue;
            if (static_cast<int>(text.size()) != MapWidth)
                line.fail("a map row must be " + std::to_string(MapWidth) + " characters long");
            for (char c : text)
                if (!legend.count(c)) line.fail(std::string("\"") + c + "\" is not in the legend");
            rows.push_back(text);
            continue;
        }
        std::istringstream words(text);
        for (std::string w; words >> w;) line.words.push_back(w);
        if (line.words.empty() || line.words[0][0] == '#') continue;
        if (line.words[0] == "map") {
            inMap = true;
        } else if (line.words[0] == "legend") {
            if (line.words.size() < 4 || line.words[1].size() != 1)
                line.fail("a legend line is: legend <character> <tile or piece> <kind> <note>");
            LegendEntry e;
            if (pieceTile(line.words[2], 0) >= 0)
                e.piece = line.words[2];
            else
                e.tile = line.numberAt(2, 0, 31);
            e.kind = line.numberAt(3, 0, 12);
            legend[line.words[1][0]] = e;
        } else {
            line.fail("\"" + line.words[0] + "\" is neither a legend line nor the map");
        }
    }
    if (static_cast<int>(rows.size()) != MapHeight)
        throw GameError(file + ": the map has " + std::to_string(rows.size()) + " rows, not " +
                        std::to_string(MapHeight));

    const auto tileColumns = mapTiles(rows, legend);
    std::string tiles, kinds, third;
    for (int y = 0; y < MapHeight; ++y) {
        for (int x = 0; x < MapWidth; ++x) {
            tiles += static_cast<char>(32 + tileColumns[y][x]);
            kinds += static_cast<char>(32 + legend[rows[y][x]].kind);
            third += ' ';  // the game takes strengths from the tiles
        }
        tiles += "\r\n";
        kinds += "\r\n";
        third += "\r\n";
    }
    writeIfChanged(outDir / "map" / (mapName + "1.map"), tiles);
    writeIfChanged(outDir / "map" / (mapName + "2.map"), kinds);
    writeIfChanged(outDir / "map" / (mapName + "3.map"), third);
}

// --------------------------------------------------------------- ground

void buildGroundItems(const Game& g, const fs::path& dataDir, const fs::path& outPath) {
    std::vector<GroundCell> cells;
    int used = 0;
    for (const SourceLine& line : readSource(dataDir, "ground49.txt")) {
        if (line.words[0] == "cell") {
            GroundCell cell;
            cell.X = static_cast<uint8_t>(line.numberAt(1, 0, MapWidth - 1));
            cell.Y = static_cast<uint8_t>(line.numberAt(2, 0, MapHeight - 1));
            cells.push_back(cell);
            used = 0;
        } else if (line.words[0] == "item") {
            if (cells.empty()) line.fail("an item before the first cell");
            if (used == GroundSlots) line.fail("a cell holds at most 30 items");
            cells.back().Items[used++] = readItem(g, line, 1);
        } else {
            line.fail("\"" + line.words[0] + "\" is neither a cell nor an item");
        }
    }
    if (cells.size() > 255) throw GameError("data/ground49.txt: more than 255 cells");
    writeRecordsIfChanged(outPath, [&](const std::string& p) { WriteGroundItemsFile(p, cells); });
}

// ---------------------------------------------------------------- stash

void buildStash(const Game& g, const fs::path& dataDir, const fs::path& outPath) {
    CheckedArray<ItemRec, GroundSlots> slots{};
    int used = 0;
    for (const SourceLine& line : readSource(dataDir, "apc.txt")) {
        if (line.words[0] != "item") line.fail("\"" + line.words[0] + "\" is not an item");
        if (used == GroundSlots) line.fail("the stash holds at most 30 items");
        slots[used++] = readItem(g, line, 1);
    }
    fs::create_directories(outPath.parent_path());
    WriteStashFile(outPath.string(), slots, 0);
}

// ---------------------------------------------------------------- squad

int rankIndex(const Game& g, const SourceLine& line) {
    for (int i = 0; i < g.Ranks.size(); ++i)
        if (line.words.size() > 1 && g.Ranks[i].Abbr == line.words[1]) return i;
    line.fail("unknown rank");
}

// One "key value..." line of a fighter.
void readFighterLine(const Game& g, const SourceLine& line, UnitRec& u) {
    const std::string& key = line.words[0];
    if (key == "rank") {
        u.Rank = static_cast<uint8_t>(rankIndex(g, line));
    } else if (key == "country") {
        if (line.words.size() != 2 || line.words[1].size() != 2)
            line.fail("a country is two letters");
        u.Country = line.words[1];
    } else if (key == "face") {
        if (line.words.size() != 5 || line.words[1].size() != 2 || line.words[2].size() != 1 ||
            line.words[4].size() != 1)
            line.fail("a face is: face <prefix of 2> <letter> <number> <b|j|g>");
        u.FacePrefix = line.words[1];
        u.FaceLetter = line.words[2];
        u.FaceNumber = static_cast<uint8_t>(line.numberAt(3, 0, 255));
        u.FaceFormat = line.words[4];
    } else if (key == "attributes") {
        if (line.words.size() != 15) line.fail("fourteen attributes are needed");
        uint8_t* values[] = {&u.Vitality,     &u.Strength,  &u.Agility,      &u.Perception,
                             &u.Intelligence, &u.Mood,      &u.Marksmanship, &u.Stealth,
                             &u.Melee,        &u.Sidearms,  &u.Smgs,         &u.Rifles,
                             &u.MachineGuns,  &u.Explosives};
        for (size_t i = 0; i < 14; ++i)
            *values[i] = static_cast<uint8_t>(line.numberAt(i + 1, 1, 100));
    } else if (key == "facing") {
        u.Facing = static_cast<uint8_t>(line.numberAt(1, 0, 7));
    } else if (key == "stance") {
        u.Stance = static_cast<uint8_t>(line.numberAt(1, 0, 3));
    } else if (key == "slot") {
        int slot = line.numberAt(1, 0, SlotPackLast);
        if (!u.Inventory[slot].Code.empty())
            line.fail("slot " + line.words[1] + " is filled twice");
        u.Inventory[slot] = readItem(g, line, 2);
    } else {
        line.fail("\"" + key + "\" is not a fighter's field");
    }
}

void buildSquad(const Game& g, const fs::path& dataDir, const fs::path& outPath) {
    std::vector<UnitRec> fighters;
    for (const SourceLine& line : readSource(dataDir, "squad.txt")) {
        if (line.words[0] == "fighter") {
            if (fighters.size() == 20) line.fail("the squad holds at most 20 fighters");
            fighters.emplace_back();
            fighters.back().Name = line.rest();
            continue;
        }
        if (fighters.empty()) line.fail("a field before the first fighter");
        readFighterLine(g, line, fighters.back());
    }
    if (fighters.empty()) throw GameError("data/squad.txt: no fighter");
    for (UnitRec& u : fighters) {
        u.Health = u.Vitality;
        u.Time = static_cast<int16_t>(2 * u.Agility);
        u.Energy = u.Strength;
    }
    writeRecordsIfChanged(outPath, [&](const std::string& p) { WriteRosterFile(p, fighters); });
}

// ----------------------------------------------------------------- main

// The catalogue and the fixed tables, read from the runtime folder the
// way the game reads them.
std::unique_ptr<Game> loadTables(const fs::path& outDir) {
    auto g = makeGame();
    g->baseDir = outDir.string() + "/";
    InitTables(*g);
    return g;
}

void copyTextFile(const fs::path& dataDir, const std::string& name, const fs::path& outPath) {
    writeIfChanged(outPath, withCrLf(readFile(dataDir / name)));
}

void buildAll(const fs::path& dataDir, const fs::path& outDir) {
    copyTextFile(dataDir, "weapons.dat", outDir / "dat/weapons.dat");
    copyTextFile(dataDir, "countries.dat", outDir / "dat/countries.dat");
    copyTextFile(dataDir, "ori.dat", outDir / "dat/ori.dat");
    buildMap(dataDir, "map49.txt", outDir, "49");
    auto g = loadTables(outDir);
    buildGroundItems(*g, dataDir, outDir / "map/49g.map");
    buildSquad(*g, dataDir, outDir / "dat/save.dat");
}

void buildStashIfAbsent(const fs::path& dataDir, const fs::path& outDir) {
    const fs::path stash = outDir / "dat/apc.dat";
    if (fs::exists(stash)) return;
    auto g = loadTables(outDir);
    buildStash(*g, dataDir, stash);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool stashOnly = !args.empty() && args[0] == "--stash-only";
    if (stashOnly) args.erase(args.begin());
    if (args.size() != 2) {
        std::cerr
            << "usage: brakvane_content_builder [--stash-only] <data folder> <runtime folder>\n";
        return 2;
    }
    try {
        if (!stashOnly) buildAll(args[0], args[1]);
        buildStashIfAbsent(args[0], args[1]);
    } catch (const std::exception& e) {
        std::cerr << "brakvane_content_builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
