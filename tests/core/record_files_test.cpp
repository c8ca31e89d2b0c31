#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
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

// A program folder of its own, a catalogue that knows the items the tests
// store, a few supplies and the countries of the stored fighters.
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
        // Items whose capacity names their picture: a magazine gun (one
        // with a fixed first load too), ammunition and a back pack.
        entry("m4m203", ItemClass::MagazineGun, "5nato");
        entry("american", ItemClass::MagazineGun, "4air");
        entry("5nato", ItemClass::Ammunition, "5nato");
        entry("alice", ItemClass::Equipment, "pack");
        entry("kabar", ItemClass::RoundByRound, "knife");
        supply(0, "5nato", {10, 20, 30, 120});
        supply(1, "pack", {3, 6, 9, 12});
        supply(2, "4air", {250});
        g->Countries = {"de", "Germany", "us", "United States", ""};
    }
    void entry(const std::string& code, ItemClass cls, const std::string& supply) {
        WeaponRec w;
        w.Code = code;
        w.Class = cls;
        w.Supply = supply;
        g->Weapons.push_back(w);
    }
    void supply(int i, const std::string& code, std::initializer_list<int16_t> sizes) {
        g->Supplies[i].Code = code;
        int k = 0;
        for (int16_t size : sizes) g->Supplies[i].Sizes[k++] = size;
    }
};

// Writes the stash inside a death test: the fault it reports goes to
// standard error and the process ends with 0; a write that succeeds ends
// it with 2.
[[noreturn]] void SaveApcAndExit(Game& g) {
    try {
        SaveApc(g);
    } catch (const GameError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::_Exit(0);
    }
    std::_Exit(2);
}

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
        for (size_t i = 0; i < count; ++i)
            squad.push_back(fighter("Fighter " + std::to_string(i), 4));
        WriteRosterFile(folder.path("dat/save.dat"), squad);
        g->Units[60].Inventory[22] = item("spare");  // beyond the file's 22 slots
        g->Units[60].Side = 7;                       // a field the file does not carry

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
    WriteRosterFile(folder.path("dat/save.dat"), std::vector<UnitRec>(20, fighter("A", 0)));
    std::string bytes = folder.read("dat/save.dat");
    bytes[2] = static_cast<char>(200);
    folder.write("dat/save.dat", bytes);
    LoadRoster(*g);
    EXPECT_EQ(g->BlockLast[BlockRoster], 19);
}

// Without a stored squad there is nobody to field: a missing, empty or
// short file says so, and so does one that ends before the fighters its
// header counts. Records past the count may be missing: they read blank.
TEST_F(GameFixture, ARosterWithoutItsFightersNamesWhatIsMissing) {
    WriteRosterFile(folder.path("dat/save.dat"), {fighter("A", 0), fighter("B", 0)});
    const std::string whole = folder.read("dat/save.dat");
    const size_t r = RosterRecordSize;
    struct Case {
        std::string content;  // "missing": no file at all
        std::string message;
    } cases[] = {
        {"missing", "dat/save.dat is missing: there is no stored squad to field"},
        {"",
         "dat/save.dat holds no stored squad: it has 0 bytes, too few for a header and one fighter "
         "(1764)"},
        {"\x01",
         "dat/save.dat holds no stored squad: it has 1 bytes, too few for a header and one fighter "
         "(1764)"},
        {whole.substr(0, 2 * r - 1),
         "dat/save.dat holds no stored squad: it has 1763 bytes, too few for a header and one "
         "fighter (1764)"},
        {whole.substr(0, 2 * r + 100),
         "dat/save.dat is cut short: 1864 of 2646 bytes, too few for the 2 fighters its header "
         "counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.content == "missing")
            std::filesystem::remove(folder.path("dat/save.dat"));
        else
            folder.write("dat/save.dat", c.content);
        g->Units[60].Name = "old";
        try {
            LoadRoster(*g);
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(g->Units[60].Name, "old");
    }
    EXPECT_FALSE(folder.exists("dat/apc.dat"));

    // The counted fighters whole: what follows may be missing.
    folder.write("dat/save.dat", whole.substr(0, 3 * r + 1));
    LoadRoster(*g);
    EXPECT_EQ(g->BlockLast[BlockRoster], 1);
    EXPECT_EQ(g->Units[61].Name, "B");
    EXPECT_EQ(g->Units[62].Name, "");
}

// A stored value the game's tables cannot take, or that would leave its
// 16 bits in the rules' sums, stops the load naming the file, the fighter
// and the value, before it could surface as a missing picture or a
// wrapped number far from the file.
TEST_F(GameFixture, StoredFighterOutsideTheTablesNamesFighterAndValue) {
    struct Case {
        std::function<void(UnitRec&)> spoil;
        std::string message;
    } cases[] = {
        {[](UnitRec& u) { u.Facing = 8; },
         "dat/save.dat fighter 2 (Baker): facing 8 is outside 0..7"},
        {[](UnitRec& u) { u.Stance = 200; },
         "dat/save.dat fighter 2 (Baker): stance 200 is outside 0..3"},
        {[](UnitRec& u) { u.Rank = 24; },
         "dat/save.dat fighter 2 (Baker): rank 24 is outside 0..23"},
        {[](UnitRec& u) { u.Energy = 32767; },
         "dat/save.dat fighter 2 (Baker): energy 32767 is outside -32768..32639"},
        {[](UnitRec& u) { u.Energy = 32640; },
         "dat/save.dat fighter 2 (Baker): energy 32640 is outside -32768..32639"},
        {[](UnitRec& u) { u.Country = "zz"; },
         "dat/save.dat fighter 2 (Baker): country 'zz' is not in dat/countries.dat"},
        {[](UnitRec& u) { u.Country = "\x9f\x01"; },
         "dat/save.dat fighter 2 (Baker): country '\\x9F\\x01' is not in dat/countries.dat"},
        {[](UnitRec& u) { u.Country = "Ge"; },  // the start of a name is no code
         "dat/save.dat fighter 2 (Baker): country 'Ge' is not in dat/countries.dat"},
        {[](UnitRec& u) { u.CellX = 76; },
         "dat/save.dat fighter 2 (Baker): cell (76, 34) is off the field"},
        {[](UnitRec& u) { u.CellY = 46; },
         "dat/save.dat fighter 2 (Baker): cell (12, 46) is off the field"},
        {[](UnitRec& u) { u.Name = "B\xe4ker\x07"; },  // named as the message shows it
         "dat/save.dat fighter 2 (B\\xE4ker\\x07): facing 9 is outside 0..7"},
        {[](UnitRec& u) { u.Inventory[21].Code = "m4m20"; },
         "dat/save.dat fighter 2 (Baker) slot 21: item 'm4m20' is not in dat/weapons.dat"},
        {[](UnitRec& u) { u.Inventory[0].Code = std::string("m\0\x1b", 3); },
         "dat/save.dat fighter 2 (Baker) slot 0: item 'm\\x00\\x1B' is not in dat/weapons.dat"},
        {[](UnitRec& u) { u.Inventory[6] = item("m4"); },
         "dat/save.dat fighter 2 (Baker) slot 6: 'm4' is no back pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        UnitRec baker = fighter("Baker", 0);
        c.spoil(baker);
        if (baker.Name != "Baker") baker.Facing = 9;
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

// Every edge the rules can take is taken, and read back as stored.
TEST_F(GameFixture, StoredFighterAtTheEdgesOfEveryRangeLoads) {
    UnitRec high = fighter("High", 23);
    high.Country = "us";
    high.CellX = 75;
    high.CellY = 45;
    high.Facing = 7;
    high.Stance = 3;
    high.Time = 32767;
    high.Health = 32767;
    high.Energy = 32639;
    high.Accuracy = 32767;
    high.FaceNumber = 99;
    for (uint8_t* a :
         {&high.Vitality, &high.Strength, &high.Agility, &high.Perception, &high.Intelligence,
          &high.Mood, &high.Marksmanship, &high.Stealth, &high.Melee, &high.Sidearms, &high.Smgs,
          &high.Rifles, &high.MachineGuns, &high.Explosives})
        *a = 255;
    high.Inventory[6] = item("alice");
    high.Inventory[6].Supply = "pack";
    high.Inventory[6].Capacity = high.Inventory[6].Rounds = 12;
    UnitRec low = fighter("Low", 0);
    low.CellX = low.CellY = low.Facing = low.Stance = 0;
    low.Time = low.Health = low.Energy = low.Accuracy = -32768;
    low.Vitality = low.Strength = low.Agility = 0;
    WriteRosterFile(folder.path("dat/save.dat"), {high, low});
    LoadRoster(*g);
    for (int i = 0; i < 2; ++i) {
        UnitRec expect = i == 0 ? high : low;
        for (int j = 0; j < 22; ++j) expect.Inventory[j].Extra = 270;
        EXPECT_EQ(g->Units[60 + i], expect) << i;
    }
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
        EXPECT_EQ(std::string(e.what()),
                  "dat/apc.dat slot 29: item 'nosuch' is not in dat/weapons.dat");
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
    for (size_t size :
         {size_t{1}, size_t{StashRecordSize}, size_t{StashRecordSize + 40}, whole.size() - 1}) {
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

// A write that fails midway (the file-size limit reached) keeps the old
// stash whole and leaves no temporary file behind.
TEST_F(GameFixture, FailedStashWriteLeavesTheOldFileWhole) {
    g->ApcStash[0] = item("old");
    SaveApc(*g);
    const std::string before = folder.read("dat/apc.dat");
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 1000;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(3);
            g->ApcStash[0] = item("new");
            SaveApcAndExit(*g);
        },
        ::testing::ExitedWithCode(0), "dat/apc\\.dat: cannot be written: File too large");
    EXPECT_EQ(folder.read("dat/apc.dat"), before);
    EXPECT_EQ(folder.namesStartingWith("dat", "apc.dat"), std::vector<std::string>{"apc.dat"});
}

// Whatever stands beside the stash under the name an older write used
// (dat/apc.dat.tmp: a file, a link to another file, a folder) is left
// alone and never written through: each write makes a temporary file of
// its own. What writes killed midway left under that kind of name is
// cleared, a link among it removed and not followed.
TEST_F(GameFixture, NoStaleEntryBesideTheStashStopsItsWrite) {
    namespace fs = std::filesystem;
    const struct {
        const char* stale;
        fs::file_type type;
        const char* stored;  // the item the write stores
    } cases[] = {
        {"file", fs::file_type::regular, "m4"},
        {"link", fs::file_type::symlink, "med"},
        {"folder", fs::file_type::directory, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stale);
        const std::string tmp = folder.path("dat/apc.dat.tmp");
        fs::remove_all(tmp);
        folder.write("other.dat", "someone else's");
        if (c.type == fs::file_type::regular) {
            folder.write("dat/apc.dat.tmp", std::string(5000, 'x'));
            fs::permissions(tmp, fs::perms::owner_read);
        } else if (c.type == fs::file_type::symlink) {
            fs::create_symlink(folder.path("other.dat"), tmp);
        } else {
            fs::create_directory(tmp);
        }
        folder.write("dat/apc.dat.tmp-k1ll3d", "a write killed midway");
        fs::create_symlink(folder.path("other.dat"), folder.path("dat/apc.dat.tmp-Lnk0ut"));
        folder.write("dat/apc.dat.tmp-toolong", "not a name a write makes");

        g->ApcStash = {};
        g->ApcStash[0] = item(c.stored);
        SaveApc(*g);
        EXPECT_EQ(folder.namesStartingWith("dat", "apc.dat"),
                  (std::vector<std::string>{"apc.dat", "apc.dat.tmp", "apc.dat.tmp-toolong"}));
        EXPECT_EQ(fs::symlink_status(tmp).type(), c.type);
        EXPECT_EQ(folder.read("other.dat"), "someone else's");
        EXPECT_FALSE(fs::is_symlink(folder.path("dat/apc.dat")));
        g->ApcStash = {};
        LoadApc(*g);
        EXPECT_EQ(g->ApcStash[0], item(c.stored));
    }
}

// A player may keep the stash elsewhere behind a symbolic link: it is read
// where the link points and written there, beside its target, and the link
// stays. A link whose target is missing reads as an empty stash and makes
// the target at the end of the battle.
TEST_F(GameFixture, AStashBehindALinkIsReadAndWrittenWhereItPoints) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::string link;    // what dat/apc.dat holds
        std::string target;  // the file it comes to, under the program folder
        bool targetExists;
    } cases[] = {
        {"absolute", folder.path("keep/stash.dat"), "keep/stash.dat", true},
        {"relative", "../keep/stash.dat", "keep/stash.dat", true},
        {"link to a link", "apc-link", "keep/stash.dat", true},
        {"missing target", "../keep/new.dat", "keep/new.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.path("keep"));
        fs::create_directories(folder.path("keep"));
        fs::remove(folder.path("dat/apc.dat"));
        fs::remove(folder.path("dat/apc-link"));
        fs::create_symlink("../keep/stash.dat", folder.path("dat/apc-link"));
        g->ApcStash = {};
        g->ApcStash[0] = item("old");
        if (c.targetExists) WriteStashFile(folder.path(c.target), g->ApcStash, 0);
        fs::create_symlink(c.link, folder.path("dat/apc.dat"));

        g->ApcStash[0] = item("kept");
        LoadApc(*g);
        EXPECT_EQ(g->ApcStash[0], c.targetExists ? item("old") : ItemRec{});

        g->ApcStash[0] = item("m4");
        SaveApc(*g);
        EXPECT_TRUE(fs::is_symlink(folder.path("dat/apc.dat")));
        EXPECT_EQ(fs::read_symlink(folder.path("dat/apc.dat")).string(), c.link);
        EXPECT_EQ(folder.namesStartingWith("dat", "apc.dat"), std::vector<std::string>{"apc.dat"});
        const std::string targetName = fs::path(c.target).filename().string();
        EXPECT_EQ(folder.namesStartingWith("keep", targetName),
                  std::vector<std::string>{targetName});
        g->ApcStash = {};
        LoadApc(*g);
        EXPECT_EQ(g->ApcStash[0], item("m4"));
        EXPECT_EQ(folder.read(c.target).size(), 2u * StashRecordSize);
    }
    fs::remove(folder.path("dat/apc.dat"));
}

// A link into a folder that is not there is refused when the start checks
// the stash, for the end of the battle could not write it there, and named when
// the stash is written (a folder taken away while the battle runs).
TEST_F(GameFixture, AStashLinkIntoAMissingFolderNamesTheFolder) {
    namespace fs = std::filesystem;
    fs::remove(folder.path("dat/apc.dat"));
    fs::create_symlink("../keep/stash.dat", folder.path("dat/apc.dat"));
    const std::string message =
        "dat/apc.dat: cannot be written: the folder " + folder.base() + "dat/../keep is missing";
    for (const auto& [what, step] :
         {std::pair<const char*, std::function<void()>>{"checked", [&] { CheckStashWritable(*g); }},
          {"written", [&] { SaveApc(*g); }}}) {
        SCOPED_TRACE(what);
        try {
            step();
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_FALSE(fs::exists(folder.path("keep")));
    }
}

// A stash that cannot be written keeps the old one and says why: a folder
// that takes no new file is named as such, whatever stale file stands
// beside the stash.
TEST_F(GameFixture, AStashFolderThatCannotBeWrittenIsNamed) {
    namespace fs = std::filesystem;
    g->ApcStash[0] = item("old");
    SaveApc(*g);
    const std::string before = folder.read("dat/apc.dat");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.base(), readOnly | fs::perms::owner_write);
    for (const char* stale : {"none", "a stale temporary file"}) {
        SCOPED_TRACE(stale);
        fs::permissions(folder.path("dat"), fs::perms::owner_all);
        if (std::string(stale) != "none") {
            folder.write("dat/apc.dat.tmp", "stale");
            folder.write("dat/apc.dat.tmp-k1ll3d", "stale");
        }
        fs::permissions(folder.path("dat"), readOnly);
        const std::string message =
            "dat/apc\\.dat: cannot be written: the folder dat cannot be written: Permission denied";
        // Root writes anywhere: the write is made as an ordinary user.
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                    std::_Exit(3);
                g->ApcStash[0] = item("new");
                SaveApcAndExit(*g);
            },
            ::testing::ExitedWithCode(0), message);
        EXPECT_EQ(folder.read("dat/apc.dat"), before);
    }
    fs::permissions(folder.path("dat"), fs::perms::owner_all);
    EXPECT_EQ(folder.read("dat/apc.dat.tmp"), "stale");
    EXPECT_EQ(folder.read("dat/apc.dat.tmp-k1ll3d"), "stale");
}

TEST_F(GameFixture, StashWriterRefusesACountBeyondItsByte) {
    EXPECT_THROW(WriteStashFile(folder.path("dat/apc.dat"), g->ApcStash, 256), GameError);
    EXPECT_FALSE(folder.exists("dat/apc.dat"));
}

// An item whose capacity names a picture the game has not got, or that
// holds more than its capacity, stops the load of any of the three files
// naming the file, the record and the slot. Empty slots are not read.
TEST_F(GameFixture, ItemsTheGameCannotShowOrCountNameTheFileAndTheSlot) {
    auto with = [](const std::string& code, const std::string& supply, int capacity, int rounds,
                   int capacity2 = 0, int rounds2 = 0) {
        ItemRec it;
        it.Code = code;
        it.Supply = supply;
        it.Capacity = static_cast<uint8_t>(capacity);
        it.Rounds = static_cast<uint8_t>(rounds);
        it.Capacity2 = static_cast<uint8_t>(capacity2);
        it.Rounds2 = static_cast<uint8_t>(rounds2);
        return it;
    };
    struct Case {
        ItemRec item;
        std::string fault;  // empty: the item loads
    } cases[] = {
        {with("m4m203", "5nato", 30, 30, 1, 1), ""},
        {with("m4m203", "5nato", 0, 0), ""},               // no magazine
        {with("m4m203", "5nato", 250, 250), ""},           // the hand-item chooser can set any size
        {with("american", "4air", 220, 0), ""},            // the load a new one starts with
        {with("5nato", "5nato", 120, 120, 255, 255), ""},  // a second load is no picture's name
        {with("kabar", "knife", 2, 2), ""},  // nor the capacity of a thing loaded round by round
        {with("alice", "pack", 12, 12), ""},
        {with("", "", 255, 255, 7, 9), ""},  // an empty slot: never counted
        {with("m4m203", "5nato", 255, 255),
         "'m4m203' has a capacity of 255, a size no supply comes in"},
        {with("american", "4air", 221, 0),
         "'american' has a capacity of 221, a size no supply comes in"},
        {with("5nato", "5nato", 31, 31), "'5nato' has a capacity of 31, a size no supply comes in"},
        {with("alice", "pack", 13, 0), "'alice' has a capacity of 13, a size no supply comes in"},
        {with("m4m203", "5nato", 30, 31), "'m4m203' holds 31 rounds, more than its capacity of 30"},
        {with("kabar", "knife", 0, 1), "'kabar' holds 1 rounds, more than its capacity of 0"},
        {with("m4m203", "5nato", 30, 30, 1, 2),
         "'m4m203' holds 2 rounds in its second load, more than its capacity of 1"},
        {with("kabar", "pack", 1, 1), "'kabar' carries the supply of a back pack but is none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.Code + " " + c.fault);
        std::string message;
        // The roster: fighter 1, slot 9.
        UnitRec u = fighter("Able", 1);
        u.Inventory[9] = c.item;
        WriteRosterFile(folder.path("dat/save.dat"), {u});
        // The stash: slot 17.
        CheckedArray<ItemRec, GroundSlots> stash{};
        stash[17] = c.item;
        stash[17].Extra = -3;
        WriteStashFile(folder.path("dat/apc.dat"), stash, 0);
        const std::string stashBytes = folder.read("dat/apc.dat");
        // The ground: the second record, slot 29.
        GroundCell plain, cell;
        cell.X = 4;
        cell.Y = 5;
        cell.Items[29] = c.item;
        WriteGroundItemsFile(folder.path("map/49g.map"), {plain, cell});

        const struct {
            std::string where;
            std::function<void()> load;
            std::function<bool()> readBack;
        } files[] = {
            {"dat/save.dat fighter 1 (Able) slot 9", [&] { LoadRoster(*g); },
             [&] { return g->Units[60].Inventory[9].Code == c.item.Code; }},
            {"dat/apc.dat slot 17", [&] { LoadApc(*g); },
             [&] {
                 return g->ApcStash[17].Extra == -3 && g->ApcStash[17].Capacity == c.item.Capacity;
             }},
            {"map/49g.map record 3 slot 29", [&] { LoadGroundItems(*g, "49", nullptr); },
             [&] { return g->GroundItems(29, 4, 5).Rounds2 == c.item.Rounds2; }},
        };
        for (const auto& file : files) {
            SCOPED_TRACE(file.where);
            try {
                file.load();
                EXPECT_EQ(c.fault, "");
                EXPECT_TRUE(file.readBack());
            } catch (const GameError& e) {
                EXPECT_EQ(std::string(e.what()), file.where + ": " + c.fault);
            }
        }
        EXPECT_EQ(folder.read("dat/apc.dat"), stashBytes);
    }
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
    EXPECT_EQ(folder.namesStartingWith("dat", "apc.dat"), std::vector<std::string>{"apc.dat"});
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
            EXPECT_NE(std::string(e.what()).find("map/49g.map record 3"), std::string::npos)
                << e.what();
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
