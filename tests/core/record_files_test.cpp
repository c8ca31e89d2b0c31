#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "content/catalogue.h"
#include "content/map_files.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "tests/core/loader_files.h"

namespace bv {
namespace {

using testing::byteAt;
using testing::int16At;
using testing::ScratchFolder;
using namespace std::string_literals;

ItemRec item(const std::string& code, int16_t extra = 0) {
    ItemRec it;
    it.Code = code;
    it.IsLong = 1;
    it.Extra = extra;
    it.Supply = "5nato";
    it.Capacity = 30;
    it.Rounds = 17;
    it.Supply2 = "40gren";
    it.Capacity2 = 1;
    it.Rounds2 = 1;
    return it;
}

UnitRec fighter(const std::string& name, uint8_t rank) {
    UnitRec u;
    u.Rank = rank;
    u.Name = name;
    u.Country = "de";
    u.FacePrefix = "fa";
    u.FaceLetter = "m";
    u.FaceNumber = 7;
    u.FaceFormat = "j";
    u.Vitality = 61;
    u.Explosives = 74;
    u.CellX = 12;
    u.CellY = 34;
    u.Facing = 5;
    u.Stance = 2;
    u.Time = -2;
    u.Health = 300;
    u.Energy = 0x1234;
    u.Accuracy = 55;
    u.Inventory[0] = item("m4", -7);
    u.Inventory[21] = item("med");
    return u;
}

// A program folder of its own and a catalogue that knows the items the
// tests store.
struct GameFixture : ::testing::Test {
    ScratchFolder folder;
    std::unique_ptr<Game> g = makeGame();
    void SetUp() override {
        g->baseDir = folder.base();
        for (const char* code : {"m4", "med", "gren", "ak47", "abcdefghij", "old", "kept"}) {
            WeaponRec w;
            w.Code = code;
            g->Weapons.push_back(w);
        }
    }
};

// --- the stored squad ---------------------------------------------------------

TEST_F(GameFixture, RosterRecordsSitAtTheirOffsets) {
    WriteRosterFile(folder.path("dat/save.dat"), {fighter("Anna Kessler", 3), fighter("B", 0)});
    const std::string bytes = folder.read("dat/save.dat");
    ASSERT_EQ(bytes.size(), 21u * RosterRecordSize);
    EXPECT_EQ(byteAt(bytes, 2), 1);  // header: index of the last fighter

    const size_t r = RosterRecordSize;  // record 2: the first fighter
    EXPECT_EQ(byteAt(bytes, r + 2), 3);
    EXPECT_EQ(bytes.substr(r + 3, 30), "Anna Kessler" + std::string(18, ' '));
    EXPECT_EQ(bytes.substr(r + 33, 7), std::string("defam\x07j", 7));
    EXPECT_EQ(byteAt(bytes, r + 40), 61);  // Vitality
    EXPECT_EQ(byteAt(bytes, r + 53), 74);  // Explosives
    EXPECT_EQ(byteAt(bytes, r + 54), 12);
    EXPECT_EQ(byteAt(bytes, r + 55), 34);
    EXPECT_EQ(byteAt(bytes, r + 56), 5);
    EXPECT_EQ(byteAt(bytes, r + 57), 2);
    EXPECT_EQ(int16At(bytes, r + 58), -2);
    EXPECT_EQ(int16At(bytes, r + 60), 300);
    EXPECT_EQ(byteAt(bytes, r + 62), 0x34);  // little-endian
    EXPECT_EQ(byteAt(bytes, r + 63), 0x12);
    EXPECT_EQ(int16At(bytes, r + 64), 55);

    const size_t slot0 = r + 66;
    EXPECT_EQ(bytes.substr(slot0, 10), "m4        ");
    EXPECT_EQ(byteAt(bytes, slot0 + 10), 1);
    EXPECT_EQ(int16At(bytes, slot0 + 11), -7);
    EXPECT_EQ(bytes.substr(slot0 + 13, 10), "5nato     ");
    EXPECT_EQ(byteAt(bytes, slot0 + 23), 30);
    EXPECT_EQ(byteAt(bytes, slot0 + 24), 17);
    EXPECT_EQ(bytes.substr(slot0 + 25, 10), "40gren    ");
    EXPECT_EQ(byteAt(bytes, slot0 + 35), 1);
    EXPECT_EQ(byteAt(bytes, slot0 + 36), 1);
    EXPECT_EQ(bytes.substr(r + 66 + 37 * 21, 3), "med");
    EXPECT_EQ(bytes.substr(r + 66 + 37 * 1, 10), std::string(10, ' '));  // empty slot
}

TEST_F(GameFixture, RosterLoadsEveryRecordWhateverTheCount) {
    for (size_t count : {1u, 3u}) {
        SCOPED_TRACE(count);
        std::vector<UnitRec> squad;
        for (size_t i = 0; i < count; ++i) squad.push_back(fighter("Fighter " + std::to_string(i), 4));
        WriteRosterFile(folder.path("dat/save.dat"), squad);
        g->Units[60].Inventory[22] = item("spare");  // beyond the file's 22 slots
        g->Units[60].Side = 7;                        // a field the file does not carry

        LoadRoster(*g);
        EXPECT_EQ(g->BlockLast[BlockRoster], static_cast<int16_t>(count - 1));
        const UnitRec& u = g->Units[60];
        EXPECT_EQ(u.Name, "Fighter 0");
        EXPECT_EQ(u.Country, "de");
        EXPECT_EQ(u.FaceNumber, 7);
        EXPECT_EQ(u.Energy, 0x1234);
        EXPECT_EQ(u.Time, -2);
        EXPECT_EQ(u.Inventory[0].Code, "m4");
        EXPECT_EQ(u.Inventory[0].Supply2, "40gren");
        EXPECT_EQ(u.Inventory[0].Rounds, 17);
        EXPECT_EQ(u.Inventory[22].Code, "spare");
        EXPECT_EQ(u.Side, 7);
        // Every slot read from the file gets Extra 270, empty ones too.
        for (int j = 0; j < 22; ++j) EXPECT_EQ(u.Inventory[j].Extra, 270) << j;
        // The records past the count are read all the same: empty ones.
        EXPECT_EQ(g->Units[60 + count].Name, "");
        EXPECT_EQ(g->Units[60 + count].Inventory[0].Code, "");
        EXPECT_EQ(g->Units[79].Country, "  ");
    }
}

TEST_F(GameFixture, RosterCountAboveNineteenIsNineteen) {
    WriteRosterFile(folder.path("dat/save.dat"), {fighter("A", 0)});
    std::string bytes = folder.read("dat/save.dat");
    bytes[2] = static_cast<char>(200);
    folder.write("dat/save.dat", bytes);
    LoadRoster(*g);
    EXPECT_EQ(g->BlockLast[BlockRoster], 19);
}

TEST_F(GameFixture, MissingOrShortRosterReadsAsOneEmptyFighterAndIsNotCreated) {
    g->Units[60].Name = "old";
    LoadRoster(*g);
    EXPECT_EQ(g->BlockLast[BlockRoster], 0);
    EXPECT_EQ(g->Units[60].Name, "");
    EXPECT_FALSE(folder.exists("dat/save.dat"));

    // Header and one whole fighter, then half a record.
    WriteRosterFile(folder.path("dat/save.dat"), {fighter("A", 0), fighter("B", 0)});
    folder.write("dat/save.dat", folder.read("dat/save.dat").substr(0, 2 * RosterRecordSize + 100));
    LoadRoster(*g);
    EXPECT_EQ(g->BlockLast[BlockRoster], 1);
    EXPECT_EQ(g->Units[60].Name, "A");
    EXPECT_EQ(g->Units[61].Name, "");
}

// A stored value the game's tables cannot take stops the load naming the
// file, the fighter and the value, before it could surface as a missing
// picture or an index far from the file.
TEST_F(GameFixture, StoredFighterOutsideTheTablesNamesFighterAndValue) {
    struct Case {
        std::function<void(UnitRec&)> spoil;
        std::string message;
    } cases[] = {
        {[](UnitRec& u) { u.Facing = 8; }, "dat/save.dat fighter 2 (Baker): facing 8 is outside 0..7"},
        {[](UnitRec& u) { u.Stance = 200; },
         "dat/save.dat fighter 2 (Baker): stance 200 is outside 0..3"},
        {[](UnitRec& u) { u.Rank = 24; }, "dat/save.dat fighter 2 (Baker): rank 24 is outside 0..23"},
        {[](UnitRec& u) { u.Inventory[21].Code = "m4m203"; },
         "dat/save.dat fighter 2 (Baker) slot 21: item 'm4m203' is not in dat/weapons.dat"},
        {[](UnitRec& u) { u.Inventory[0].Code = std::string("m\0\x1b", 3); },
         "dat/save.dat fighter 2 (Baker) slot 0: item 'm\\x00\\x1B' is not in dat/weapons.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        UnitRec baker = fighter("Baker", 0);
        c.spoil(baker);
        WriteRosterFile(folder.path("dat/save.dat"), {fighter("Able", 1), baker});
        try {
            LoadRoster(*g);
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A record past the header's count is never used, so never checked.
    UnitRec unused = fighter("Unused", 0);
    unused.Facing = 99;
    unused.Inventory[3].Code = "nothing";
    WriteRosterFile(folder.path("dat/save.dat"), {fighter("Able", 1), unused});
    std::string bytes = folder.read("dat/save.dat");
    bytes[2] = 0;
    folder.write("dat/save.dat", bytes);
    LoadRoster(*g);
    EXPECT_EQ(g->Units[61].Facing, 99);
}

TEST(RosterWriter, RefusesASquadItCannotStore) {
    ScratchFolder folder;
    EXPECT_THROW(WriteRosterFile(folder.path("dat/save.dat"), {}), GameError);
    EXPECT_THROW(WriteRosterFile(folder.path("dat/save.dat"), std::vector<UnitRec>(21)), GameError);
    EXPECT_FALSE(folder.exists("dat/save.dat"));
}

TEST_F(GameFixture, SquadAndRosterCopyWholeRecordsBothWays) {
    for (int i = 0; i < 3; ++i) g->Units[i] = fighter("Squad " + std::to_string(i), 1);
    g->Units[2].Side = 0;
    g->Units[2].Status = StatusDead;
    g->BlockLast[BlockPlayer] = 2;
    SquadToRoster(*g);
    EXPECT_EQ(g->BlockLast[BlockRoster], 2);
    EXPECT_EQ(g->Units[62].Status, StatusDead);
    EXPECT_EQ(g->Units[61].Name, "Squad 1");

    g->Units[61].Name = "Changed";
    g->BlockLast[BlockPlayer] = -1;
    RosterToSquad(*g);
    EXPECT_EQ(g->BlockLast[BlockPlayer], 2);
    EXPECT_EQ(g->Units[1].Name, "Changed");
}

// --- the vehicle's stash ------------------------------------------------------

TEST_F(GameFixture, StashRoundTripCutsTextsAndKeepsExtra) {
    g->ApcStash[0] = item("m4", 270);
    g->ApcStash[0].Supply = "averylongsupply";
    g->ApcStash[29] = item("abcdefghijKLM", -5);
    g->BlockLast[BlockMarkers] = 4;
    SaveApc(*g);

    const std::string bytes = folder.read("dat/apc.dat");
    ASSERT_EQ(bytes.size(), 2u * StashRecordSize);
    EXPECT_EQ(bytes.substr(2, 10), "apc       ");
    EXPECT_EQ(byteAt(bytes, 12), 5);  // markers on the field
    EXPECT_EQ(bytes.substr(StashRecordSize + 2 + 37, 10), std::string(10, ' '));  // empty slot 1

    const auto saved = g->ApcStash;
    g->ApcStash = {};
    LoadApc(*g);
    EXPECT_EQ(g->ApcStash[0].Supply, "averylongs");
    EXPECT_EQ(g->ApcStash[29].Code, "abcdefghij");
    EXPECT_EQ(g->ApcStash[29].Extra, -5);
    EXPECT_EQ(g->ApcStash[1], ItemRec{});
    ItemRec expect = saved[0];
    expect.Supply = "averylongs";
    EXPECT_EQ(g->ApcStash[0], expect);
}

TEST_F(GameFixture, AnItemTheCatalogueLacksStopsTheStashNamingItsSlot) {
    g->ApcStash[29] = item("m4");
    g->ApcStash[29].Code = "nosuch";
    SaveApc(*g);
    const std::string bytes = folder.read("dat/apc.dat");
    g->ApcStash = {};
    g->ApcStash[0] = item("kept");
    try {
        LoadApc(*g);
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), "dat/apc.dat slot 29: item 'nosuch' is not in dat/weapons.dat");
    }
    EXPECT_EQ(g->ApcStash[0], item("kept"));
    EXPECT_EQ(folder.read("dat/apc.dat"), bytes);
}

TEST_F(GameFixture, MissingOrEmptyStashIsEmptyAndNotCreated) {
    g->ApcStash[3] = item("m4");
    LoadApc(*g);
    EXPECT_EQ(g->ApcStash[3], ItemRec{});
    EXPECT_FALSE(folder.exists("dat/apc.dat"));

    folder.write("dat/apc.dat", "");
    g->ApcStash[3] = item("m4");
    LoadApc(*g);
    EXPECT_EQ(g->ApcStash[3], ItemRec{});
}

// A stash cut short would read as an empty vehicle and be overwritten with
// one at the end of the battle: it stops the game instead, file untouched.
TEST_F(GameFixture, AStashCutShortStopsTheGameAndIsKept) {
    g->ApcStash[0] = item("m4");
    SaveApc(*g);
    const std::string whole = folder.read("dat/apc.dat");
    for (size_t size : {size_t{1}, size_t{StashRecordSize}, size_t{StashRecordSize + 40}, whole.size() - 1}) {
        SCOPED_TRACE(size);
        folder.write("dat/apc.dat", whole.substr(0, size));
        g->ApcStash = {};
        g->ApcStash[3] = item("kept");
        try {
            LoadApc(*g);
            FAIL() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "dat/apc.dat is cut short: " + std::to_string(size) + " of 2224 bytes");
        }
        EXPECT_EQ(g->ApcStash[3], item("kept"));
        EXPECT_EQ(folder.read("dat/apc.dat"), whole.substr(0, size));
    }
}

TEST_F(GameFixture, FailedStashWriteLeavesTheOldFileWhole) {
    g->ApcStash[0] = item("old");
    SaveApc(*g);
    const std::string before = folder.read("dat/apc.dat");

    // The temporary file cannot be made: a folder is in its way.
    std::filesystem::create_directory(folder.path("dat/apc.dat.tmp"));
    g->ApcStash[0] = item("new");
    try {
        SaveApc(*g);
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("dat/apc.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(folder.read("dat/apc.dat"), before);
}

// A write killed midway leaves dat/apc.dat.tmp behind. The next write
// clears it and never writes through it, even when it links elsewhere.
TEST_F(GameFixture, AStaleTemporaryFileIsClearedNotWrittenThrough) {
    g->ApcStash[0] = item("m4");
    for (const char* stale : {"file", "link"}) {
        SCOPED_TRACE(stale);
        namespace fs = std::filesystem;
        const std::string tmp = folder.path("dat/apc.dat.tmp");
        folder.write("other.dat", "someone else's");
        fs::remove(tmp);
        if (std::string(stale) == "file") {
            folder.write("dat/apc.dat.tmp", std::string(5000, 'x'));
            fs::permissions(tmp, fs::perms::owner_read);
        } else {
            fs::create_symlink(folder.path("other.dat"), tmp);
        }
        SaveApc(*g);
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
        EXPECT_FALSE(fs::is_symlink(folder.path("dat/apc.dat")));
        EXPECT_EQ(folder.read("other.dat"), "someone else's");
        g->ApcStash = {};
        LoadApc(*g);
        EXPECT_EQ(g->ApcStash[0], item("m4"));
    }
}

TEST_F(GameFixture, StashWriterRefusesACountBeyondItsByte) {
    EXPECT_THROW(WriteStashFile(folder.path("dat/apc.dat"), g->ApcStash, 256), GameError);
    EXPECT_FALSE(folder.exists("dat/apc.dat"));
}

TEST_F(GameFixture, BadInputLeavesTheStashAlone) {
    g->ApcStash[0] = item("kept");
    SaveApc(*g);
    const std::string stash = folder.read("dat/apc.dat");

    folder.write("dat/weapons.dat", "1\tm\tm4\n");
    EXPECT_THROW(InitTables(*g), GameError);
    EXPECT_THROW(LoadCountries(*g), GameError);  // missing
    folder.write("map/491.map", "short");
    EXPECT_THROW(LoadMap(*g, "49"), GameError);
    GroundCell off;
    WriteGroundItemsFile(folder.path("map/49g.map"), {off});
    std::string ground = folder.read("map/49g.map");
    ground[StashRecordSize] = 80;
    folder.write("map/49g.map", ground);
    EXPECT_THROW(LoadGroundItems(*g, "49", nullptr), GameError);

    EXPECT_EQ(folder.read("dat/apc.dat"), stash);
    EXPECT_FALSE(folder.exists("dat/apc.dat.tmp"));
}

// --- ground items -----------------------------------------------------------------

struct GroundItemsTest : GameFixture {
    std::vector<std::pair<int, int>> markers;
    void load() {
        LoadGroundItems(*g, "49", [this](int x, int y) { markers.emplace_back(x, y); });
    }
};

TEST_F(GroundItemsTest, NoCellsPlaceNothing) {
    WriteGroundItemsFile(folder.path("map/49g.map"), {});
    EXPECT_EQ(folder.read("map/49g.map").size(), size_t(StashRecordSize));
    load();
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(g->GroundItems(0, 0, 0), ItemRec{});
}

TEST_F(GroundItemsTest, ListedCellsGetTheirItemsAndAMarkerEach) {
    GroundCell a;
    a.X = 3;
    a.Y = 4;
    a.Items[0] = item("m4", 11);
    a.Items[29] = item("gren");
    GroundCell empty;
    empty.X = 75;
    empty.Y = 45;
    GroundCell again = a;
    again.Items[0] = item("ak47");
    WriteGroundItemsFile(folder.path("map/49g.map"), {a, empty, again});
    const std::string bytes = folder.read("map/49g.map");
    EXPECT_EQ(byteAt(bytes, 12), 3);
    EXPECT_EQ(byteAt(bytes, StashRecordSize), 3);
    EXPECT_EQ(byteAt(bytes, StashRecordSize + 1), 4);

    load();
    EXPECT_EQ(g->GroundItems(0, 3, 4).Code, "ak47");  // the last record of a cell wins
    EXPECT_EQ(g->GroundItems(29, 3, 4), item("gren"));
    EXPECT_EQ(g->GroundItems(0, 75, 45), ItemRec{});
    // A marker for every record, also for a cell with no items.
    std::vector<std::pair<int, int>> expect{{3, 4}, {75, 45}, {3, 4}};
    EXPECT_EQ(markers, expect);
}

TEST_F(GroundItemsTest, ACellOffTheFieldStopsLoadingBeforeAnythingLands) {
    GroundCell a;
    a.X = 3;
    a.Y = 4;
    a.Items[0] = item("m4");
    GroundCell b = a;
    WriteGroundItemsFile(folder.path("map/49g.map"), {a, b});
    for (auto [offset, value] : {std::pair{0, 76}, std::pair{1, 46}}) {
        std::string bytes = folder.read("map/49g.map");
        bytes[2 * StashRecordSize + offset] = static_cast<char>(value);
        folder.write("map/49g.map", bytes);
        try {
            load();
            FAIL() << "no error";
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find("map/49g.map record 3"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("off the field"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(markers.empty());
        EXPECT_EQ(g->GroundItems(0, 3, 4), ItemRec{});
    }
}

TEST_F(GroundItemsTest, AnItemTheCatalogueLacksStopsLoadingBeforeAnythingLands) {
    GroundCell a;
    a.X = 3;
    a.Y = 4;
    a.Items[0] = item("m4");
    GroundCell b = a;
    b.Items[7] = item("nosuch");
    WriteGroundItemsFile(folder.path("map/49g.map"), {a, b});
    try {
        load();
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "map/49g.map record 3 slot 7: item 'nosuch' is not in dat/weapons.dat");
    }
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(g->GroundItems(0, 3, 4), ItemRec{});
}

TEST_F(GroundItemsTest, MissingFileOrMissingRecordsPlaceNothing) {
    load();
    EXPECT_TRUE(markers.empty());
    EXPECT_FALSE(folder.exists("map/49g.map"));

    // The header promises two cells, the file holds one.
    GroundCell a;
    a.X = 9;
    a.Y = 9;
    WriteGroundItemsFile(folder.path("map/49g.map"), {a, a});
    folder.write("map/49g.map", folder.read("map/49g.map").substr(0, 2 * StashRecordSize));
    load();
    EXPECT_EQ(markers, (std::vector<std::pair<int, int>>{{9, 9}}));
}

TEST(GroundItemsWriter, RefusesACellOffTheField) {
    ScratchFolder folder;
    GroundCell off;
    off.X = 76;
    EXPECT_THROW(WriteGroundItemsFile(folder.path("map/49g.map"), {off}), GameError);
    EXPECT_FALSE(folder.exists("map/49g.map"));
}

// --- fixed-width texts ----------------------------------------------------------

TEST(FixedTexts, TrimAndPad) {
    struct Case {
        std::string in, trimmed;
    } cases[] = {
        {std::string(10, ' '), ""},
        {"ab" + std::string(8, ' '), "ab"},
        {std::string(10, '\0'), std::string(10, '\0')},
        {"  lead  ", "  lead"},
        {"a\0 "s, "a\0"s},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimFixed(c.in), c.trimmed) << '"' << c.in << '"';

    const std::string field(10, 'x');
    EXPECT_EQ(PadFixed("apc", field), "apc" + std::string(9, ' '));
    EXPECT_EQ(PadFixed("", field), std::string(12, ' '));
    EXPECT_EQ(PadFixed("eleven char", field), "eleven char ");
    // Longer than the field and its two spare blanks: nothing added, nothing lost.
    EXPECT_EQ(PadFixed("fourteen chars", field), "fourteen chars");
}

}  // namespace
}  // namespace bv
