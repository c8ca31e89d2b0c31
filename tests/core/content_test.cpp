// The shipped content, loaded from the runtime folder through the game's
// own loaders: the properties a slip in data/ would break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/map_files.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "rules/battle_setup.h"
#include "rules/geometry.h"
#include "rules/hand.h"
#include "tests/core/loader_files.h"
#include "tests/scratch_folder.h"

namespace bv {
namespace {

// Each test gets a fresh Game that reads from the runtime folder, with pace 0, a FieldView as its
// window, and the catalogue and country table already loaded.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = makeGame();
        g->baseDir = BV_RUNTIME;
        g->pace = 0;
        g->view = &view;
        // Every block starts with last index -1, so a block no loader fills counts zero members;
        // squadSize reads 0 until loadSquad runs.
        for (int k = 0; k < g->BlockLast.size(); ++k) g->BlockLast[k] = -1;
        InitTables(*g);
        LoadCountries(*g);
    }

    void loadSquad() {
        LoadRoster(*g);
        RosterToSquad(*g);
    }
    // BlockLast holds the last index, not a count: a last index of 4 is a squad of five.
    int squadSize() const { return g->BlockLast[BlockPlayer] + 1; }
    const WeaponRec& entry(const std::string& code) const {
        // at() turns an index outside the catalogue into an exception that fails the test, instead
        // of a read past the end.
        return g->Weapons.at(static_cast<size_t>(WeaponIndex(*g, code)));
    }
    // A code is known when ItemCategory files it under any category but Unlisted.
    bool known(const std::string& code) const {
        return ItemCategory(*g, code) != Category::Unlisted;
    }

    std::unique_ptr<Game> g;
    FieldView view;
};

// Every code the rules look up by name.
const char* const NamedCodes[] = {
    "hand",    "c4",        "ak",       "med",       "40gren",    "m203",     "mm1",
    "m4m203",  "steyrm203", "xm8xm320", "famasm203", "xm8lss",    "mkey",     "m67",
    "m67a2",   "m367",      "nova",     "spas",      "super90",   "jackham",  "rem870l",
    "rem870m", "rem870s",   "rem870gs", "crossbow",  "airpipe",   "anschutz", "american",
    "etool",   "etoolfold", "bsl",      "mpl",       "thronives", "shuriken", "shaken",
    "anslgw",  "anslgg",    "anslgs",   "luger",     "lahti",     "smle",     "smlet",
};

// The supplies that are not fired from a gun.
const std::set<std::string> NonGunSupplies = {"gren", "knife", "helmet", "vest", "pack", "med"};

// The weapon sounds the art generator makes.
const std::set<std::string> WeaponSounds = {
    "pistol",   "revolver", "smg",   "rifle", "sniper", "mg",  "shotgun",
    "launcher", "grenade",  "blade", "bow",   "airgun", "dig", "medkit",
};

TEST(RuntimeFolder, HoldsNothingButTheGameAndItsFolders) {
    namespace fs = std::filesystem;
    // Each top-level entry of the runtime folder must bear one of these names; a stray file or
    // folder fails with its path.
    const std::set<std::string> allowed = {"brakvane", "dat", "map", "pic", "site", "wav"};
    ASSERT_TRUE(fs::exists(BV_RUNTIME));
    for (const fs::directory_entry& e : fs::directory_iterator(BV_RUNTIME))
        EXPECT_TRUE(allowed.count(e.path().filename().string()))
            << e.path() << " does not belong to the game";
}

TEST_F(ContentTest, CatalogueHoldsEveryNamedCodeAndStartsWithTheBareHand) {
    ASSERT_FALSE(g->Weapons.empty());
    EXPECT_EQ(g->Weapons[0].Code, "hand");
    for (const char* code : NamedCodes) EXPECT_TRUE(known(code)) << code;
    // Codes are unique: a lookup finds the first entry only.
    std::set<std::string> seen;
    // set::insert reports false for a code already seen, and the message names the duplicate.
    for (const WeaponRec& w : g->Weapons) EXPECT_TRUE(seen.insert(w.Code).second) << w.Code;
}

TEST_F(ContentTest, CatalogueReferencesResolve) {
    for (const WeaponRec& w : g->Weapons) {
        SCOPED_TRACE(w.Code);
        // The test takes a returned record carrying the asked code as proof that the supply
        // exists; both supply fields are checked, and empty ones are skipped.
        for (const std::string& s : {w.Supply, w.Supply2})
            if (!s.empty()) {
                EXPECT_EQ(SupplyLookup(*g, s).Code, s);
            }
        if (w.Country != "void") {
            EXPECT_FALSE(CountryName(*g, w.Country).empty()) << w.Country;
        }
        EXPECT_FALSE(w.Title.empty());
        EXPECT_LE(w.Durability, 1000);
        // Only entries whose class falls in the Weapon category need a sound from WeaponSounds,
        // positive durability and positive time cost.
        if (CategoryOf(w.Class) == Category::Weapon) {
            EXPECT_TRUE(WeaponSounds.count(w.Sound)) << w.Sound;
            EXPECT_GT(w.Durability, 0);
            EXPECT_GT(w.TimeCost, 0);
        }
        if (w.Class == ItemClass::MagazineGun) {
            EXPECT_FALSE(w.Supply.empty()) << "a magazine gun needs its supply";
        }
    }
}

TEST_F(ContentTest, EveryGunSupplyHasAGunAndAnAmmunitionEntry) {
    // Apart from NonGunSupplies, each supply must also be a catalogue entry of class Ammunition
    // that names itself as its supply, and at least one weapon must take it as first or second
    // supply.
    for (const SupplyRec& s : g->Supplies) {
        if (NonGunSupplies.count(s.Code)) continue;
        SCOPED_TRACE(s.Code);
        EXPECT_EQ(WeaponLookup(*g, s.Code).Class, ItemClass::Ammunition);
        EXPECT_EQ(WeaponLookup(*g, s.Code).Supply, s.Code);
        bool fired = std::any_of(g->Weapons.begin(), g->Weapons.end(), [&](const WeaponRec& w) {
            return CategoryOf(w.Class) == Category::Weapon &&
                   (w.Supply == s.Code || w.Supply2 == s.Code);
        });
        EXPECT_TRUE(fired);
    }
}

TEST_F(ContentTest, WeaponValuesReadLikeAnArmoury) {
    // Only orderings are checked, not values, so the numbers may change as long as awm stays above
    // m9 in range, time cost and accuracy.
    const WeaponRec& pistol = entry("m9");
    const WeaponRec& sniper = entry("awm");
    EXPECT_GT(sniper.Range, pistol.Range);
    EXPECT_GT(sniper.TimeCost, pistol.TimeCost);
    EXPECT_GT(sniper.Accuracy, pistol.Accuracy);
    for (const char* mg : {"m249", "m240", "m60", "rpk74"})
        EXPECT_GT(entry(mg).Modes[ModeAuto], 0) << mg;
    // Every entry with knife supply, except the bare hand, must offer a throw mode.
    for (const WeaponRec& w : g->Weapons)
        if (w.Supply == "knife" && w.Code != "hand") {
            EXPECT_GT(w.Modes[ModeThrow], 0) << w.Code;
        }
    for (const char* knife : {"kabar", "m9bayonet", "thronives"})
        EXPECT_GT(entry(knife).Modes[ModeHit], 0);
    for (const WeaponRec& w : g->Weapons)
        if (w.Supply == "pack") {
            EXPECT_GE(w.Code.size(), 2u) << "a pack is a letter and a tail";
        }
}

TEST_F(ContentTest, CountriesAreCodeNamePairs) {
    // A final line break leaves one empty text at the end.
    ASSERT_EQ(g->Countries.size() % 2, 1u);
    EXPECT_EQ(g->Countries.back(), "");
    // Three countries make six texts plus the empty one, seven in all; i takes 0, 2 and 4 and
    // stops at 6, since 6 + 1 is not below 7.
    for (size_t i = 0; i + 1 < g->Countries.size(); i += 2) {
        EXPECT_EQ(g->Countries[i].size(), 2u) << g->Countries[i];
        EXPECT_FALSE(g->Countries[i + 1].empty()) << g->Countries[i];
    }
}

TEST_F(ContentTest, BattlefieldHasItsFeaturesStartPointsAndVehicle) {
    LoadMap(*g, "49");
    int starts = g->BlockLast[BlockStartPoints] + 1;
    EXPECT_GE(starts, 8);
    std::set<int> kinds;
    int vehicleCells = 0, targets = 0;
    // Kind 2 cells are further held to tile 21 or below; a kind 10 cell counts as vehicle at tiles
    // 18 to 25 and as a target board at tile 10, the values CombatBattle::board writes.
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            const CellRec& c = g->Cells(x, y);
            kinds.insert(c.Kind);
            ASSERT_LE(c.Kind, 12) << x << "," << y;
            ASSERT_LE(c.Tile, 31) << x << "," << y;
            if (c.Kind == 2) {
                EXPECT_LE(c.Tile, 21) << "no canopy for trees at " << x << "," << y;
            }
            if (c.Kind == 10 && c.Tile >= 18 && c.Tile <= 25) ++vehicleCells;
            if (c.Kind == 10 && c.Tile == 10) ++targets;
        }
    EXPECT_EQ(kinds.size(), 13u) << "every terrain kind appears";
    EXPECT_EQ(vehicleCells, 8);
    EXPECT_GE(targets, 1);
    for (int k = 0; k < starts; ++k) {
        // Start points are read from StartPos beginning at index 20, one per start point counted
        // above.
        const PosRec& p = g->StartPos[20 + k];
        EXPECT_TRUE(CanStepTo(*g, p.X, p.Y)) << "start point " << p.X << "," << p.Y;
    }
}

TEST_F(ContentTest, SquadLandsOnAFreeColumnBesideItsVehicle) {
    LoadMap(*g, "49");
    loadSquad();
    // Every row must be walkable, since fighter u lands on row u.
    for (int y = 0; y < MapHeight; ++y)
        EXPECT_TRUE(CanStepTo(*g, 0, y)) << "landing column, row " << y;
    // The squad lands down column 0 in its stored facing; one of them
    // stands facing the vehicle and can open its stash.
    bool facesVehicle = false;
    // The || short-circuits, so once one fighter faces the vehicle FacingAPC is not called for the
    // rest.
    for (int u = 0; u < squadSize(); ++u) {
        g->Units[u].CellX = 0;
        g->Units[u].CellY = static_cast<uint8_t>(u);
        facesVehicle = facesVehicle || FacingAPC(*g, static_cast<int16_t>(u));
    }
    EXPECT_TRUE(facesVehicle);
}

TEST_F(ContentTest, GroundItemsLieOnReachableCells) {
    LoadMap(*g, "49");
    std::vector<PosRec> cells;
    // The callback runs once for each cell the ground file lists, with its coordinates; the items
    // themselves are read back from GroundItems.
    LoadGroundItems(*g, "49", [&](int x, int y) {
        cells.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    });
    ASSERT_FALSE(cells.empty());
    bool nearLanding = false;
    for (const PosRec& p : cells) {
        SCOPED_TRACE(std::to_string(p.X) + "," + std::to_string(p.Y));
        ASSERT_TRUE(InMap(p.X, p.Y));
        EXPECT_TRUE(CanStepTo(*g, p.X, p.Y));
        // At least one item cell must lie within x 5 and y 8, near the landing column.
        nearLanding = nearLanding || (p.X <= 5 && p.Y <= 8);
        // A listed cell fills from slot 0, so slot 0 is never empty there; every filled slot must
        // name a known code.
        EXPECT_FALSE(g->GroundItems(0, p.X, p.Y).Code.empty());
        for (int s = 0; s < GroundSlots; ++s) {
            const ItemRec& it = g->GroundItems(s, p.X, p.Y);
            if (!it.Code.empty()) {
                EXPECT_TRUE(known(it.Code)) << it.Code;
            }
        }
    }
    EXPECT_TRUE(nearLanding);
}

// What a stored item must agree on with its catalogue entry.
void expectItemMatchesCatalogue(const Game& g, const ItemRec& it) {
    // An empty slot has nothing to match; a failing ASSERT below ends only this helper, so the
    // calling test goes on to the next item.
    if (it.Code.empty()) return;
    SCOPED_TRACE(it.Code);
    // A returned entry with a different code is taken as a code missing from the catalogue.
    const WeaponRec w = WeaponLookup(g, it.Code);
    ASSERT_EQ(w.Code, it.Code) << "not in the catalogue";
    EXPECT_EQ(it.IsLong, w.IsLong);
    EXPECT_EQ(it.Supply, w.Supply);
    EXPECT_EQ(it.Supply2, w.Supply2);
    EXPECT_LE(it.Rounds, it.Capacity);
    EXPECT_LE(it.Rounds2, it.Capacity2);
}

TEST_F(ContentTest, SquadFightersAreDistinctAndFitToFight) {
    loadSquad();
    ASSERT_GE(squadSize(), 4);
    ASSERT_LE(squadSize(), 6);
    std::set<std::string> names;
    for (int u = 0; u < squadSize(); ++u) {
        const UnitRec& f = g->Units[u];
        SCOPED_TRACE(f.Name);
        EXPECT_TRUE(names.insert(f.Name).second);
        EXPECT_LT(f.Rank, 24);
        EXPECT_FALSE(CountryName(*g, f.Country).empty()) << f.Country.str();
        EXPECT_NE(std::string("bjg").find(f.FaceFormat.str()), std::string::npos);
        EXPECT_GE(f.Agility, 30);
        EXPECT_EQ(f.Health, f.Vitality);
        EXPECT_LT(f.Facing, 8);
        EXPECT_LT(f.Stance, 4);
    }
}

TEST_F(ContentTest, SquadSlotsHoldWhatTheyMayHold) {
    loadSquad();
    for (int u = 0; u < squadSize(); ++u) {
        const UnitRec& f = g->Units[u];
        SCOPED_TRACE(f.Name);
        // Slots 0 to SlotPackLast are checked; slots above 3 may hold no long item, and head, body
        // and back each take only their own supply.
        for (int s = 0; s <= SlotPackLast; ++s) {
            const ItemRec& it = f.Inventory[s];
            expectItemMatchesCatalogue(*g, it);
            if (it.Code.empty()) continue;
            if (s > 3) {
                EXPECT_EQ(it.IsLong, 0) << "long item in slot " << s;
            }
            if (s == SlotHead) {
                EXPECT_EQ(it.Supply, "helmet");
            }
            if (s == SlotBody) {
                EXPECT_EQ(it.Supply, "vest");
            }
            if (s == SlotBack) {
                EXPECT_EQ(it.Supply, "pack");
            }
            // Pack slots count from SlotPackFirst and must stay below the back item's capacity:
            // with capacity 6, SlotPackFirst to SlotPackFirst + 5 may be filled.
            if (s >= SlotPackFirst) {
                EXPECT_LT(s - SlotPackFirst, f.Inventory[SlotBack].Capacity)
                    << "outside the pack, slot " << s;
            }
        }
        const ItemRec& pack = f.Inventory[SlotBack];
        if (!pack.Code.empty()) {
            // A pack's capacity must be a multiple of 3, such as 6 or 12.
            EXPECT_EQ(pack.Capacity % 3, 0) << pack.Capacity;
        }
    }
}

// Every action class the rules know is reachable with what the squad
// carries: each item held in the hand, in each mode its list offers.
TEST_F(ContentTest, SquadCarriesEveryActionClass) {
    loadSquad();
    std::set<ActionClass> classes;
    for (int u = 0; u < squadSize(); ++u) {
        // The hand calls act on the fighter that CurUnit names, so each fighter is made current
        // before its items are tried.
        g->CurUnit = static_cast<int16_t>(u);
        for (int s = 0; s <= SlotPackLast; ++s) {
            // Copied by value because each pass overwrites the hand slot, which may be the very
            // slot being read; the squad ends altered, which nothing later in this test reads.
            ItemRec it = g->Units[u].Inventory[s];
            if (it.Code.empty()) continue;
            g->Units[u].Inventory[SlotHand] = it;
            HandItemSelect(*g);
            // Every mode of the item's list is selected in turn, and the action class it gives is
            // recorded.
            for (int m = 0; m < static_cast<int>(g->ModeList.size()); ++m) {
                HandModeSelect(*g, m);
                classes.insert(HandAction(*g));
            }
        }
    }
    for (ActionClass c :
         {ActionClass::Fire, ActionClass::Cure, ActionClass::Hit, ActionClass::Throw,
          ActionClass::Bloop, ActionClass::Shot, ActionClass::Gren, ActionClass::Charge,
          ActionClass::Dart, ActionClass::Varmint, ActionClass::Dig})
        EXPECT_TRUE(classes.count(c)) << static_cast<int>(c);
}

// Items the squad must start with, with their spare loads.
TEST_F(ContentTest, SquadCarriesSpareLoadsForItsGuns) {
    loadSquad();
    std::multiset<std::string> carried;
    for (int u = 0; u < squadSize(); ++u)
        for (int s = 0; s <= SlotPackLast; ++s)
            if (!g->Units[u].Inventory[s].Code.empty())
                carried.insert(g->Units[u].Inventory[s].Code);
    // Only weapons in slots 0 to 3 need spare loads; each gun supply must be carried as an item
    // whose code is that supply, as ammunition entries share their supply's code.
    for (int u = 0; u < squadSize(); ++u)
        for (int s = 0; s <= 3; ++s) {
            const ItemRec& it = g->Units[u].Inventory[s];
            if (it.Code.empty() || ItemCategory(*g, it.Code) != Category::Weapon) continue;
            for (const std::string& load : {it.Supply, it.Supply2})
                if (!load.empty() && !NonGunSupplies.count(load)) {
                    EXPECT_TRUE(carried.count(load)) << it.Code << " has no spare " << load;
                }
        }
    // The three grenade codes together must count at least two.
    EXPECT_GE(carried.count("m67") + carried.count("m67a2") + carried.count("m367"), 2u);
    EXPECT_GE(carried.count("med"), 2u);
}

TEST_F(ContentTest, StashItemsAreCatalogueItems) {
    // Each stash item must match its catalogue entry just as a squad item does.
    LoadApc(*g);
    for (const ItemRec& it : g->ApcStash) expectItemMatchesCatalogue(*g, it);
}

TEST_F(ContentTest, FacingTableHasAShownValueForEveryFacing) {
    std::ifstream in(std::string(BV_RUNTIME) + "dat/ori.dat", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Line breaks count as separators like commas; spaces and carriage returns are stripped and
    // empty fields dropped.
    std::replace(text.begin(), text.end(), '\n', ',');
    std::vector<std::string> values;
    std::stringstream parts(text);
    for (std::string v; std::getline(parts, v, ',');) {
        v.erase(std::remove_if(v.begin(), v.end(), [](char c) { return c == ' ' || c == '\r'; }),
                v.end());
        if (!v.empty()) values.push_back(v);
    }
    // Eight facings of five values each make 40; the fourth value of each group, index facing * 5
    // + 3 (13 for facing 2), must be longer than two characters.
    ASSERT_EQ(values.size(), 40u);
    for (int facing = 0; facing < 8; ++facing) EXPECT_GT(values[facing * 5 + 3].size(), 2u);
}

// A new game on the shipped content lands the whole squad down column 0
// and the computer's fighters on start points.
TEST_F(ContentTest, NewGameDeploysEveryone) {
    // In a copy: the start tries the stash's folder with a file of its own.
    testing::ScratchFolder folder;
    for (const char* dir : {"dat", "map"})
        std::filesystem::copy(std::string(BV_RUNTIME) + dir, folder.path(dir),
                              std::filesystem::copy_options::recursive);
    g->baseDir = folder.base();
    StartBattle(*g, 49);
    for (int u = 0; u <= g->BlockLast[BlockPlayer]; ++u) {
        const UnitRec& f = g->Units[u];
        EXPECT_EQ(f.Status, StatusActive) << f.Name;
        EXPECT_EQ(f.CellX, 0);
        EXPECT_EQ(f.CellY, u);
    }
    // A last index of 2 means three computer fighters, Units 20 to 22.
    ASSERT_EQ(g->BlockLast[BlockComputer], 2);
    for (int u = 20; u <= 22; ++u) {
        const UnitRec& z = g->Units[u];
        EXPECT_EQ(z.Status, StatusActive);
        // Each computer fighter must also be the recorded occupant of its cell.
        EXPECT_EQ(g->Cells(z.CellX, z.CellY).Occupant, u);
        EXPECT_GT(z.CellX, 10) << "a computer fighter lands next to the squad";
    }
}

// The stash is the player's once the game has written it: a rebuild
// leaves it alone, and builds it again only when it is gone.
TEST(ContentBuilder, KeepsThePlayersStash) {
    testing::ScratchFolder out;
    // The builder runs as a command given the data folder and the output base; each run must
    // return 0.
    const std::string run = std::string(BV_CONTENT_BUILDER) + " " + BV_DATA + " " + out.base();
    ASSERT_EQ(std::system(run.c_str()), 0);
    ASSERT_TRUE(out.exists("dat/apc.dat"));
    ASSERT_TRUE(out.exists("dat/save.dat"));
    const std::string built = out.read("dat/apc.dat");

    // A stash overwritten with other bytes survives a rebuild unchanged.
    out.write("dat/apc.dat", "the player's own stash");
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(out.read("dat/apc.dat"), "the player's own stash");

    // Once removed, the stash is rebuilt equal to the first build.
    std::filesystem::remove(out.path("dat/apc.dat"));
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(out.read("dat/apc.dat"), built);
}

}  // namespace
}  // namespace bv
