// Battles on content at the edge of every range the loaders accept: the
// stored squad, the stash, the ground items, the map and the catalogue
// hold the largest and smallest values each field may take, and the
// battle is played through the rules (the player's fighters aim, fire,
// walk and change their hand items; the computer moves its own). Run
// under the sanitizers by the deeper checks, this shows that no accepted
// value reaches undefined behaviour; here, that none stops the game and
// that the stash the battle writes is one the game reads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/catalogue.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "rules/actions.h"
#include "rules/battle_setup.h"
#include "rules/end_game.h"
#include "rules/hand.h"
#include "rules/movement.h"
#include "rules/path.h"
#include "rules/turns.h"
#include "rules_fixture.h"
#include "tests/core/loader_files.h"

namespace bv::test {
namespace {

namespace fs = std::filesystem;

// The numbers of a weapon entry (columns 4..8 and 15) at one edge.
struct WeaponEdge {
    const char* name;
    const char *power, *accuracy, *timeCost, *range, *durability, *isLong;
};

const WeaponEdge Edges[] = {
    // The largest values, and no time per use: every fighter fires.
    {"largest, free to use", "32766", "32767", "0", "1638", "32767", "255"},
    // The largest time per use: nobody can pay it, and the computer keeps
    // it back from a time its reload took below zero.
    {"largest", "32766", "32767", "32740", "1638", "32767", "1"},
    {"smallest", "0", "0", "0", "0", "-32768", "0"},
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every counter of an item at its edge: the largest capacity a supply
// comes in (the pack keeps its twelve slots), full, a full second load
// of 255, and the extremes of the value it carries along.
void EdgeItem(const Game& g, ItemRec& item, int n) {
    if (item.Code.empty()) return;
    const WeaponRec entry = WeaponLookup(g, item.Code);
    if (entry.Supply != "pack") item.Capacity = item.Rounds = 250;
    item.Capacity2 = item.Rounds2 = 255;
    item.Extra = n % 2 ? 32767 : -32768;
    item.IsLong = n % 3 ? item.IsLong : 255;
}

// The battle's program folder holds the shipped content pushed to the
// edges of every field.
void WriteEdgeContent(Battle& b, const WeaponEdge& edge) {
    Game& g = b.g;
    const std::string dat = b.folder + "dat/";
    std::string catalogue = ReadFile(dat + "weapons.dat");
    for (const WeaponRec& w : g.Weapons) {
        if (CategoryOf(w.Class) != Category::Weapon) continue;
        const int line = testing::catalogueLine(catalogue, w.Code);
        const char* values[] = {edge.power, edge.accuracy, edge.timeCost, edge.range,
                                edge.durability};
        for (int field = 4; field <= 8; ++field)
            catalogue = testing::withCatalogueField(catalogue, line, field, values[field - 4]);
        catalogue = testing::withCatalogueField(catalogue, line, 10, "1999111");
        catalogue = testing::withCatalogueField(catalogue, line, 15, edge.isLong);
    }
    WriteFile(dat + "weapons.dat", catalogue);
    g.Weapons.clear();
    InitTables(g);

    // The stored squad: the first fighter at every largest value, the
    // second at every smallest, the others between.
    LoadRoster(g);
    std::vector<UnitRec> squad;
    for (int i = 0; i <= g.BlockLast[BlockRoster]; ++i) squad.push_back(g.Units[60 + i]);
    UnitRec& high = squad.at(0);
    high.Rank = 23;
    high.CellX = 75;
    high.CellY = 45;
    high.Facing = 7;
    high.Stance = 3;
    high.Time = high.Health = high.Accuracy = 32767;
    high.Energy = 32639;
    high.FaceNumber = 99;
    for (uint8_t* a :
         {&high.Vitality, &high.Strength, &high.Agility, &high.Perception, &high.Intelligence,
          &high.Mood, &high.Marksmanship, &high.Stealth, &high.Melee, &high.Sidearms, &high.Smgs,
          &high.Rifles, &high.MachineGuns, &high.Explosives})
        *a = 255;
    UnitRec& low = squad.at(1);
    low.Rank = low.CellX = low.CellY = low.Facing = low.Stance = 0;
    low.Time = low.Health = low.Accuracy = low.Energy = -32768;
    low.Vitality = low.Strength = low.Marksmanship = low.Perception = 0;
    low.Agility = 2;  // the least that gives a fighter time to act
    for (size_t i = 2; i < squad.size(); ++i) {
        squad[i].Energy = static_cast<int16_t>(i % 2 ? 32639 : -32768);
        squad[i].Health = static_cast<int16_t>(i % 2 ? 1 : 32767);
        squad[i].Strength = static_cast<uint8_t>(i % 2 ? 255 : 0);
    }
    int n = 0;
    for (UnitRec& u : squad)
        for (int j = 0; j < 22; ++j) EdgeItem(g, u.Inventory[j], ++n);
    WriteRosterFile(dat + "save.dat", squad);

    LoadApc(g);
    for (int j = 0; j < GroundSlots; ++j) EdgeItem(g, g.ApcStash[j], ++n);
    WriteStashFile(dat + "apc.dat", g.ApcStash, 255);

    std::vector<GroundCell> ground;
    LoadGroundItems(g, "49", [&](int x, int y) {
        GroundCell cell;
        cell.X = static_cast<uint8_t>(x);
        cell.Y = static_cast<uint8_t>(y);
        for (int j = 0; j < GroundSlots; ++j) {
            cell.Items[j] = g.GroundItems(j, x, y);
            EdgeItem(g, cell.Items[j], ++n);
        }
        ground.push_back(cell);
    });
    WriteGroundItemsFile(b.folder + "map/49g.map", ground);

    // A few cells of the last tile of each sheet row beside the squad's
    // corner, and the last tile of trees.
    std::string tiles = ReadFile(b.folder + "map/491.map"),
                kinds = ReadFile(b.folder + "map/492.map");
    const struct {
        int x, y;
        char tile, kind;
    } cells[] = {{3, 2, 32 + 31, 32 + 12},
                 {3, 3, 32 + 21, 32 + 2},
                 {4, 2, 32 + 31, 32 + 11},
                 {4, 3, 32 + 31, 32 + 0}};
    for (const auto& c : cells) {
        tiles[static_cast<size_t>(c.y * 78 + c.x)] = c.tile;
        kinds[static_cast<size_t>(c.y * 78 + c.x)] = c.kind;
    }
    WriteFile(b.folder + "map/491.map", tiles);
    WriteFile(b.folder + "map/492.map", kinds);
}

// The first living fighter of the computer's team, or -1.
int LivingEnemy(const Game& g) {
    for (int u = 20; u <= 20 + g.BlockLast[BlockComputer]; ++u)
        if (g.Units[u].Status != StatusDead && g.Units[u].Status != StatusNotLanded) return u;
    return -1;
}

// One move of the player's current fighter: a carried item into its hand,
// a mode and a stance, a shot at the first living enemy, a walk towards
// it, and the end of its turn. Each step that hands the turn over ends
// the move: the computer's turn ran inside it.
void PlayerMove(Battle& b, int step) {
    Game& g = b.g;
    const SelectionWatch watch(g);
    auto over = [&] { return g.GameOver || watch.Moved(); };
    UnitRec& me = g.unit();
    std::swap(me.Inventory[SlotHand], me.Inventory[step % 10]);
    HandItemSelect(g);
    if (over()) return;
    if (!g.ModeList.empty()) HandModeSelect(g, step % static_cast<int>(g.ModeList.size()));
    SetStance(g, step % 4);
    if (over()) return;
    const int enemy = LivingEnemy(g);
    if (enemy < 0) return;
    const int x = g.Units[enemy].PixelX + 10, y = g.Units[enemy].PixelY + 10;
    UnitTurnTo(g, static_cast<float>(x), static_cast<float>(y));
    if (over()) return;
    UnitAct(g, static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (over()) return;
    g.KeepWalking = true;
    WalkTo(g, g.Units[enemy].CellX, g.Units[enemy].CellY, 12);
    g.KeepWalking = false;
    if (over()) return;
    EndUnitTurn(g);
}

TEST(EdgeBattles, ContentAtTheEdgeOfEveryRangePlaysAndItsStashReadsAgain) {
    int hits = 0, turns = 0;
    for (const WeaponEdge& edge : Edges) {
        SCOPED_TRACE(edge.name);
        Battle b;
        b.loadShippedContent();
        WriteEdgeContent(b, edge);
        Game& g = b.g;
        StartBattle(g, 7);
        for (int step = 0; step < 40 && !g.GameOver; ++step) PlayerMove(b, step);
        if (!g.GameOver) {
            // Into the vehicle goes what the squad carries after the
            // fight, as the info window moves it: whole items.
            int j = 0;
            for (int u = 0; u <= g.BlockLast[BlockPlayer] && j < GroundSlots; ++u)
                for (int slot = 0; slot < 10 && j < GroundSlots; ++slot)
                    if (!g.Units[u].Inventory[slot].Code.empty())
                        g.ApcStash[j++] = g.Units[u].Inventory[slot];
            EndGame(g);
        }
        EXPECT_TRUE(g.GameOver);
        turns += static_cast<int>(std::count_if(
            b.view.log.begin(), b.view.log.end(),
            [](const std::string& l) { return l.rfind("New turn for team #", 0) == 0; }));
        hits += static_cast<int>(std::count_if(
            b.view.log.begin(), b.view.log.end(),
            [](const std::string& l) { return l.find(" points of damage") != std::string::npos; }));

        // What the battle wrote, the game reads again.
        auto next = makeGame();
        next->baseDir = b.folder;
        InitTables(*next);
        LoadCountries(*next);
        LoadApc(*next);
        EXPECT_EQ(next->ApcStash, g.ApcStash);
    }
    EXPECT_GT(hits, 0) << "no shot hit anybody: the battles did not fight";
    EXPECT_GT(turns, 3 * 4) << "the battles ended before they were played";
}

}  // namespace
}  // namespace bv::test
