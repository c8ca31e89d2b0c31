#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "content/shared.h"
#include "tests/core/loader_files.h"

namespace bv {
namespace {

using testing::ScratchFolder;

// The fixture catalogue: tab runs, comments, "_" columns and every class.
struct CatalogueTest : ::testing::Test {
    std::unique_ptr<Game> g = makeGame();
    void SetUp() override {
        g->baseDir = BV_FIXTURES "loaders/";
        InitTables(*g);
    }
};

TEST_F(CatalogueTest, KeepsEveryEntryLineInOrder) {
    std::vector<std::string> codes;
    for (const WeaponRec& w : g->Weapons) codes.push_back(w.Code);
    std::vector<std::string> expect{"m4",     "grenade", "bigm", "m4",       "sling",
                                    "medkit", "helmet1", "m203", "crossbow", "clip"};
    // The file ends with the entries the game needs, one line each.
    ASSERT_EQ(codes.size(), expect.size() + 31);
    codes.resize(expect.size());
    EXPECT_EQ(codes, expect);
}

TEST_F(CatalogueTest, ReadsAWeaponEntry) {
    const WeaponRec& m4 = g->Weapons[0];
    EXPECT_EQ(m4.Class, ItemClass::MagazineGun);
    EXPECT_EQ(m4.Sound, "rifle");
    EXPECT_EQ(m4.Power, 40);  // three tabs before it count as one
    EXPECT_EQ(m4.Accuracy, 70);
    EXPECT_EQ(m4.TimeCost, 12);
    EXPECT_EQ(m4.Range, 30);
    EXPECT_EQ(m4.Durability, 1000);
    EXPECT_EQ(m4.Modes.items, (std::array<int16_t, 7>{1, 1, 3, 0, 0, 0, 0}));
    EXPECT_EQ(m4.Supply, "5nato");
    EXPECT_EQ(m4.Supply2, "40gren");
    EXPECT_EQ(m4.IsLong, 1);
    EXPECT_EQ(m4.Country, "us");
    EXPECT_EQ(m4.Model, "Colt0M4");  // every "_" is a "0"
    EXPECT_EQ(m4.Title, "Colt0M4");  // "_" title: the model
}

TEST_F(CatalogueTest, FieldRulesOfTheOtherLines) {
    const WeaponRec& grenade = g->Weapons[1];  // 65 tabs leave one empty field
    EXPECT_EQ(grenade.Supply, "gren");
    EXPECT_EQ(grenade.Country, "void");
    EXPECT_EQ(grenade.Title, "M67");  // "0" title: the model

    const WeaponRec& bigm = g->Weapons[2];  // "M" is not a weapon class
    EXPECT_EQ(bigm.Sound, "");
    EXPECT_EQ(bigm.Power, 0);
    EXPECT_EQ(bigm.Modes.items, (std::array<int16_t, 7>{}));

    const WeaponRec& sling = g->Weapons[4];
    EXPECT_EQ(sling.Power, 12);     // 12.5: halves go to even
    EXPECT_EQ(sling.Accuracy, 14);  // 13.5
    EXPECT_EQ(sling.TimeCost, 3);
    EXPECT_EQ(sling.Durability, -500);  // a worn-out weapon: durability may be negative
    EXPECT_EQ(sling.Supply, "");        // "0" is empty
    EXPECT_EQ(sling.Title, "A sling");  // no CR left from the line end
}

// Exactly the lower-case letters m, w, a and i have classes of their own.
TEST_F(CatalogueTest, ReadsEachClassLetterOnce) {
    struct Case {
        size_t entry;
        const char* letter;
        ItemClass cls;
    } cases[] = {{0, "m", ItemClass::MagazineGun}, {1, "a", ItemClass::Ammunition},
                 {2, "M", ItemClass::Other},       {4, "w", ItemClass::RoundByRound},
                 {5, "i", ItemClass::Equipment},   {6, "s", ItemClass::Other}};
    for (const Case& c : cases) EXPECT_EQ(g->Weapons.at(c.entry).Class, c.cls) << c.letter;
}

TEST_F(CatalogueTest, LookupsTakeTheFirstExactMatch) {
    EXPECT_EQ(WeaponLookup(*g, "m4").Power, 40);
    EXPECT_EQ(WeaponLookup(*g, "M4"), WeaponRec{});
    EXPECT_EQ(WeaponIndex(*g, "m4"), 0);
    EXPECT_EQ(WeaponIndex(*g, "nothing"), 0);
    EXPECT_EQ(WeaponIndex(*g, "clip"), 9);

    struct Case {
        const char* code;
        Category category;
    } cases[] = {{"m4", Category::Weapon},
                 {"sling", Category::Weapon},
                 {"bigm", Category::Thing},
                 {"grenade", Category::Thing},
                 {"unknown", Category::Unlisted}};
    for (const Case& c : cases) EXPECT_EQ(ItemCategory(*g, c.code), c.category) << c.code;

    EXPECT_EQ(SupplyLookup(*g, "gren").Sizes[0], 1);
    EXPECT_EQ(SupplyLookup(*g, "none").Code, "");
}

TEST_F(CatalogueTest, FixedTables) {
    EXPECT_EQ(g->Supplies[16].Title,
              "5.45\u0445"
              "39mm Kalashnikov");
    EXPECT_EQ(g->Supplies[12].Sizes.items, (std::array<int16_t, 6>{12, 6, 0, 0, 0, 0}));
    EXPECT_EQ(g->Supplies[23].Code, "7brit");
    EXPECT_EQ(g->Supplies[19].Title, g->Supplies[20].Title);
    EXPECT_EQ(g->Ranks[0].Title, "Private");
    EXPECT_EQ(g->Ranks[23].Abbr, "GEN");
    EXPECT_EQ(g->Awards[6].Title, "Soldier's Medal");
    EXPECT_EQ(g->Awards[24].Abbr, "DISR");
    EXPECT_FALSE(g->Awards[0].Repeatable);
    EXPECT_TRUE(g->Awards[0].Cascade);
    EXPECT_FALSE(g->Awards[8].Cascade);
    EXPECT_EQ(g->Awards[25].Abbr, "");
}

TEST_F(CatalogueTest, NewItemsStartByCodeThenByClass) {
    struct Case {
        const char* code;
        uint8_t capacity, rounds, capacity2;
    } cases[] = {
        {"m203", 0, 0, 1},                             // fixed load: only the launcher's capacity
        {"crossbow", 0, 0, 1},                         // fixed load beats class "a"
        {"clip", 10, 10, 0},                           // class "a": first size of its supply, full
        {"grenade", 1, 1, 0},  {"medkit", 40, 40, 0},  // class "i"
        {"sling", 1, 1, 0},                            // class "w"
        {"helmet1", 0, 0, 0},                          // class "s"
        {"m4", 0, 0, 0},                               // class "m"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemRec item;
        item.Extra = 270;
        item.Rounds2 = 9;
        ItemFromWeapon(*g, item, WeaponIndex(*g, c.code));
        EXPECT_EQ(item.Code, c.code);
        EXPECT_EQ(item.Capacity, c.capacity);
        EXPECT_EQ(item.Rounds, c.rounds);
        EXPECT_EQ(item.Capacity2, c.capacity2);
        EXPECT_EQ(item.Rounds2, 0);
        EXPECT_EQ(item.Extra, 270);
    }
    ItemRec m203;
    ItemFromWeapon(*g, m203, WeaponIndex(*g, "m203"));
    EXPECT_EQ(m203.IsLong, 1);
    EXPECT_EQ(m203.Supply2, "40gren");
    EXPECT_THROW(ItemFromWeapon(*g, m203, static_cast<int16_t>(g->Weapons.size())), GameError);
}

// Every code of the fixed table starts with the table's loads, whatever its
// catalogue class (mostly "s" here, which alone would leave every counter
// at 0): launchers, shotguns and dart guns their second load's capacity,
// empty; throwing knives and stars full; the other guns a capacity, empty.
TEST_F(CatalogueTest, NewItemsOfTheFixedTableStartWithItsLoads) {
    struct Case {
        const char* code;
        uint8_t capacity, rounds, capacity2;
    } cases[] = {
        {"mm1", 0, 0, 12},      {"m203", 0, 0, 1},       {"m4m203", 0, 0, 1},
        {"steyrm203", 0, 0, 1}, {"xm8xm320", 0, 0, 1},   {"famasm203", 0, 0, 1},
        {"xm8lss", 0, 0, 6},    {"mkey", 0, 0, 5},       {"nova", 0, 0, 6},
        {"spas", 0, 0, 6},      {"super90", 0, 0, 7},    {"jackham", 0, 0, 10},
        {"rem870l", 0, 0, 8},   {"rem870gs", 0, 0, 8},   {"rem870m", 0, 0, 7},
        {"rem870s", 0, 0, 5},   {"thronives", 3, 3, 0},  {"shuriken", 4, 4, 0},
        {"shaken", 4, 4, 0},    {"crossbow", 0, 0, 1},   {"airpipe", 0, 0, 1},
        {"anschutz", 25, 0, 0}, {"anslgw", 1, 0, 0},     {"anslgg", 1, 0, 0},
        {"anslgs", 1, 0, 0},    {"american", 220, 0, 0}, {"luger", 8, 0, 0},
        {"lahti", 8, 0, 0},     {"smle", 10, 0, 0},      {"smlet", 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemRec item;
        item.Rounds2 = 9;
        ItemFromWeapon(*g, item, WeaponIndex(*g, c.code));
        ASSERT_EQ(item.Code, c.code);
        EXPECT_EQ(item.Capacity, c.capacity);
        EXPECT_EQ(item.Rounds, c.rounds);
        EXPECT_EQ(item.Capacity2, c.capacity2);
        EXPECT_EQ(item.Rounds2, 0);
    }
}

// --- bad catalogues -----------------------------------------------------------

std::string line(std::vector<std::string> fields) {
    std::string s;
    for (size_t i = 0; i < fields.size(); ++i) s += (i ? "\t" : "") + fields[i];
    return s;
}

std::vector<std::string> goodWeapon() {
    return {"1",       "m",     "m4", "rifle", "40", "70", "12", "30", "1000", "0",
            "1130000", "5nato", "0",  "0",     "0",  "1",  "0",  "us", "M4",   "0"};
}

// The codes a catalogue must hold: the bare hand, the charge, the preset
// team's rifle and every code with a fixed load of a new item.
const std::vector<std::string> NeededCodes{
    "hand",     "c4",        "ak",       "mm1",      "m203",    "m4m203",    "steyrm203",
    "xm8xm320", "famasm203", "xm8lss",   "mkey",     "nova",    "spas",      "super90",
    "jackham",  "rem870l",   "rem870gs", "rem870m",  "rem870s", "thronives", "shuriken",
    "shaken",   "crossbow",  "airpipe",  "anschutz", "anslgw",  "anslgg",    "anslgs",
    "american", "luger",     "lahti",    "smle",     "smlet"};

// One plain entry for each needed code but `leftOut`.
std::string neededEntries(const std::string& leftOut = "") {
    std::string lines;
    for (const std::string& code : NeededCodes)
        if (code != leftOut)
            lines += line({"0", "s", code, "_", "_", "_", "_", "_", "_", "_",
                           "_", "0", "0",  "0", "0", "0", "0", "0", "0", "0"}) +
                     "\r\n";
    return lines;
}

std::vector<std::string> with(int field, const std::string& value) {
    auto f = goodWeapon();
    f[static_cast<size_t>(field)] = value;
    return f;
}

// 65 tabs after field `before` leave the next field empty and move every
// later one up a place.
std::string emptyFieldAfter(size_t before, std::vector<std::string> fields = goodWeapon()) {
    const auto cut = fields.begin() + static_cast<long>(before) + 1;
    return line({fields.begin(), cut}) + std::string(65, '\t') + line({cut, fields.end()});
}

std::vector<std::string> handEntry() {
    return {"0",       "w",     "hand", "blade", "12", "90", "12", "1", "1000",      "0",
            "0000010", "knife", "0",    "0",     "0",  "0",  "0",  "0", "Bare hand", "Bare hand"};
}

TEST(CatalogueErrors, NameTheFileTheLineAndTheFault) {
    auto tooFew = goodWeapon();
    tooFew.pop_back();
    auto field9Dropped = goodWeapon();
    field9Dropped.erase(field9Dropped.begin() + 9);
    const std::string runOfTabs =
        " is empty: a run of more than 64 tabs before it leaves an empty field";
    struct Case {
        std::string content, message;
    } cases[] = {
        {" #\tnot a comment\n", "dat/weapons.dat line 1: has 2 fields, needs 20"},
        {"# comment\n\n   \n", "dat/weapons.dat line 3: has 1 fields, needs 20"},
        {line(goodWeapon()) + "\n" + line(tooFew) + "\n", "dat/weapons.dat line 2: has 19 fields"},
        {line(with(10, "113000")), "line 1: field 10 has fewer than 7 fire-mode digits: '113000'"},
        {line(with(10, "11-3000")), "line 1: field 10 character 3 is not a digit"},
        {line(with(5, "x1")), "dat/weapons.dat line 1: field 5 is not a number: 'x1'"},
        {emptyFieldAfter(8, field9Dropped), "dat/weapons.dat line 1: field 9" + runOfTabs},
        // The bare hand's line with a long run of tabs: its code moves out
        // of place, and the line says so rather than the catalogue missing it.
        {emptyFieldAfter(0, handEntry()), "dat/weapons.dat line 1: field 1 (class)" + runOfTabs},
        {emptyFieldAfter(1, handEntry()), "dat/weapons.dat line 1: field 2 (code)" + runOfTabs},
        {line(with(16, "1e3")), "line 1: field 16 is not a number: '1e3'"},
        {line(with(15, "40000")), "line 1: field 15 ('40000') is outside -32768..32767"},
        {line(with(4, "32767.5")), "line 1: field 4 ('32767.5') is outside -32768..32767"},
        {line(with(5, "x\x80\xff")), "line 1: field 5 is not a number: 'x\\x80\\xFF'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ScratchFolder folder;
        folder.write("dat/weapons.dat", c.content);
        auto g = makeGame();
        g->baseDir = folder.base();
        try {
            LoadWeapons(*g);
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The numbers of a weapon the rules compute with, at the edges of what
// their sums can take: the first value outside is an error naming the
// line, the field and the range.
TEST(CatalogueErrors, WeaponNumbersInsideTheirRanges) {
    struct Case {
        int field;
        const char* name;
        const char *lo, *hi, *below, *above;  // nullptr: nothing outside within 16 bits
        int16_t WeaponRec::*value;
        int16_t loValue, hiValue;
    } cases[] = {
        {4, "power", "0", "32766.5", "-1", "32767", &WeaponRec::Power, 0, 32766},
        {5, "accuracy", "-0.5", "32767", "-0.51", nullptr, &WeaponRec::Accuracy, 0, 32767},
        {6, "time per use", "0", "32740", "-32768", "32741", &WeaponRec::TimeCost, 0, 32740},
        {7, "range", "0", "1638", "-1", "1639", &WeaponRec::Range, 0, 1638},
        {8, "durability", "-32768", "32767", nullptr, nullptr, &WeaponRec::Durability, -32768,
         32767},
        {15, "long-item flag", "0", "255", "-1", "256", &WeaponRec::IsLong, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.write("dat/weapons.dat", line(with(c.field, c.lo)) + "\n" +
                                            line(with(c.field, c.hi)) + "\n" + neededEntries());
        auto g = makeGame();
        g->baseDir = folder.base();
        LoadWeapons(*g);
        EXPECT_EQ(g->Weapons[0].*c.value, c.loValue);
        EXPECT_EQ(g->Weapons[1].*c.value, c.hiValue);

        for (const char* outside : {c.below, c.above}) {
            if (!outside) continue;
            folder.write("dat/weapons.dat",
                         line(goodWeapon()) + "\r\n" + line(with(c.field, outside)) + "\r\n");
            const int shown = static_cast<int>(RoundHalfEven(std::stod(outside)));
            try {
                LoadWeapons(*g);
                ADD_FAILURE() << outside << ": no error";
            } catch (const GameError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "dat/weapons.dat line 2: field " + std::to_string(c.field) + " (" +
                              c.name + ") " + std::to_string(shown) + " is outside " +
                              std::to_string(c.loValue) + ".." + std::to_string(c.hiValue));
            }
        }
    }
    // A thing's weapon columns are not read, whatever they hold.
    ScratchFolder folder;
    auto thing = with(1, "a");
    thing[4] = "-5";
    thing[6] = "40000";
    folder.write("dat/weapons.dat", line(thing) + "\n" + neededEntries());
    auto g = makeGame();
    g->baseDir = folder.base();
    LoadWeapons(*g);
    EXPECT_EQ(g->Weapons[0].Power, 0);
    EXPECT_EQ(g->Weapons[0].TimeCost, 0);
}

// The weapon bar shows the flag of the maker's country: "void" or a code
// the countries file lists.
TEST(CatalogueErrors, AMakersCountryTheCountriesFileDoesNotListIsNamed) {
    struct Case {
        std::string country, message;
    } cases[] = {
        {"us", ""},
        {"0", ""},  // "void"
        {"zz", "dat/weapons.dat entry 'm4': country 'zz' is not in dat/countries.dat"},
        {"United States",
         "dat/weapons.dat entry 'm4': country 'United States' is not in dat/countries.dat"},
        {"\x1b\xc3",
         "dat/weapons.dat entry 'm4': country '\\x1B\\xC3' is not in dat/countries.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        ScratchFolder folder;
        folder.write("dat/weapons.dat", line(with(17, c.country)) + "\r\n" + neededEntries());
        folder.write("dat/countries.dat", "us|United States\r\nde|Germany\r\n");
        auto g = makeGame();
        g->baseDir = folder.base();
        InitTables(*g);
        LoadCountries(*g);
        try {
            CheckCatalogueCountries(*g);
            EXPECT_EQ(c.message, "");
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(CatalogueErrors, AnEntryTheGameNeedsIsMissing) {
    struct Case {
        std::string content, missing;
    };
    std::vector<Case> cases{{"", "hand"}, {"# only comments\r\n", "hand"}};
    for (const std::string& code : NeededCodes) cases.push_back({neededEntries(code), code});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        ScratchFolder folder;
        folder.write("dat/weapons.dat", c.content);
        auto g = makeGame();
        g->baseDir = folder.base();
        g->Weapons = {WeaponRec{}};
        try {
            LoadWeapons(*g);
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "dat/weapons.dat has no entry for '" + c.missing + "', which the game needs");
        }
        EXPECT_EQ(g->Weapons.size(), 1u);  // the old catalogue stays
    }
    // With every needed entry the catalogue loads, whatever their class.
    ScratchFolder folder;
    folder.write("dat/weapons.dat", neededEntries());
    auto g = makeGame();
    g->baseDir = folder.base();
    LoadWeapons(*g);
    EXPECT_EQ(g->Weapons.size(), NeededCodes.size());
}

// A run of tabs folds as six passes of "two tabs become one" fold it:
// up to 64 tabs are one separator, 65 to 128 two, 129 three. A run before
// the country moves the later fields along by the empty fields it leaves.
TEST(CatalogueErrors, RunsOfTabsFoldToOneSeparatorPerSixtyFour) {
    const std::vector<std::string> fields = goodWeapon();
    const std::string head = line({fields.begin(), fields.begin() + 17});
    const struct {
        size_t tabs;
        const char* country;
        const char* model;
        const char* title;
    } cases[] = {
        {1, "us", "M4", "T"}, {2, "us", "M4", "T"},  {64, "us", "M4", "T"},
        {65, "", "us", "M4"}, {128, "", "us", "M4"}, {129, "", "", "us"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        ScratchFolder folder;
        folder.write("dat/weapons.dat",
                     head + std::string(c.tabs, '\t') + "us\tM4\tT\r\n" + neededEntries());
        auto g = makeGame();
        g->baseDir = folder.base();
        LoadWeapons(*g);
        EXPECT_EQ(g->Weapons[0].Country, c.country);
        EXPECT_EQ(g->Weapons[0].Model, c.model);
        EXPECT_EQ(g->Weapons[0].Title, c.title);
    }
}

// A UTF-8 byte-order mark an editor puts before the first line sits in
// field 0 of an entry, which nothing reads: the catalogue loads. Where it
// keeps the first line from reading (a comment, an empty line, any fault
// of that line), the mark is named; a fault of a later line is its own.
TEST(CatalogueErrors, AByteOrderMarkIsNamedOnlyWhereTheFirstLineFailsToRead) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string marked =
        "dat/weapons.dat starts with a UTF-8 byte-order mark ('\\xEF\\xBB\\xBF'): save it "
        "without one";
    struct Case {
        std::string content, message;  // message empty: the catalogue loads
    } cases[] = {
        {mark + line(goodWeapon()) + "\r\n" + neededEntries(), ""},
        {mark + "# a comment\r\n" + neededEntries(), marked},
        {mark + "\r\n" + neededEntries(), marked},
        {mark + line(with(5, "x1")) + "\r\n" + neededEntries(), marked},
        {mark + line(goodWeapon()) + "\r\n" + line(with(5, "x1")) + "\r\n" + neededEntries(),
         "dat/weapons.dat line 2: field 5 is not a number: 'x1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 40));
        ScratchFolder folder;
        folder.write("dat/weapons.dat", c.content);
        auto g = makeGame();
        g->baseDir = folder.base();
        try {
            LoadWeapons(*g);
            EXPECT_EQ(c.message, "");
            ASSERT_EQ(g->Weapons.size(), NeededCodes.size() + 1);
            EXPECT_EQ(g->Weapons[0].Code, "m4");
            EXPECT_EQ(g->Weapons[0].Class, ItemClass::MagazineGun);
            EXPECT_EQ(g->Weapons[0].Power, 40);
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(CatalogueErrors, MissingFile) {
    ScratchFolder folder;
    auto g = makeGame();
    g->baseDir = folder.base();
    try {
        InitTables(*g);
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), "dat/weapons.dat is missing");
    }
}

// Qt takes up the player's locale at start; a German one writes 13,5.
TEST(CatalogueLocale, DecimalPointsReadTheSameUnderACommaDecimalLocale) {
    ScratchFolder folder;
    folder.write("dat/weapons.dat", line(with(4, "13.5")) + "\r\n" + line(with(8, "-1.5")) +
                                        "\r\n" + line(with(6, "0.51")) + "\r\n" + neededEntries());
    auto g = makeGame();
    g->baseDir = folder.base();
    testing::CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no de_DE locale here; scripts/deps.sh makes one";
    LoadWeapons(*g);
    EXPECT_EQ(g->Weapons[0].Power, 14);       // not 13, the "13" before the point
    EXPECT_EQ(g->Weapons[1].Durability, -2);  // halves to even, not -1
    EXPECT_EQ(g->Weapons[2].TimeCost, 1);

    folder.write("dat/weapons.dat", line(with(4, "32767.5")));
    try {
        LoadWeapons(*g);
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "dat/weapons.dat line 1: field 4 ('32767.5') is outside -32768..32767: 32767.5");
    }
}

}  // namespace
}  // namespace bv
