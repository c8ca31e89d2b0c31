// What no menu or key reaches: the battle window's small-map window; and,
// with the window as their view, a new battle set up on the same game
// (NewGame) and the copy of the squad back over the stored squad
// (SquadToRoster).
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "content/record_files.h"
#include "info/info_window.h"
#include "info_fixture.h"
#include "info_input.h"
#include "platform/raster.h"
#include "play_fixture.h"
#include "rules/geometry.h"
#include "rules/new_game.h"
#include "screen/field_log.h"
#include "screen/mini_map_window.h"
#include "shipped_battle.h"

namespace bv::testing {
namespace {

namespace fs = std::filesystem;

// The colour of the 10 x 10 block (bx, by) of the test battlefield.
int32_t BlockColour(int bx, int by) { return Rgb(bx, by, (bx * 3 + by) % 256); }

TEST_F(WindowTest, TheSmallMapWindowShowsTheFieldAtATenth) {
    QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    for (int by = 0; by < 92; ++by)
        for (int bx = 0; bx < 152; ++bx)
            FillBox(field, bx * 10, by * 10, bx * 10 + 9, by * 10 + 9, BlockColour(bx, by));
    // One block half red, half blue: its small-map pixel is their average.
    FillBox(field, 500, 300, 504, 309, Rgb(200, 0, 0));
    FillBox(field, 505, 300, 509, 309, Rgb(0, 0, 100));

    window.OpenMiniMap();
    MiniMapWindow* mini = window.MiniMap();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->isWindow());
    EXPECT_TRUE(mini->isVisible());
    EXPECT_EQ(mini->objectName(), "frmMiniMap");
    EXPECT_EQ(mini->windowTitle(), "Brakvane :: Mini Map");
    EXPECT_EQ(mini->windowType(), Qt::Tool);
    EXPECT_EQ(mini->minimumSize(), QSize(770, 470));
    EXPECT_EQ(mini->maximumSize(), QSize(770, 470));

    QImage expected(152, 92, QImage::Format_RGB32);
    for (int y = 0; y < 92; ++y)
        for (int x = 0; x < 152; ++x) SetPixelAt(expected, x, y, BlockColour(x, y));
    SetPixelAt(expected, 50, 30, Rgb(100, 0, 50));
    EXPECT_EQ(mini->Picture1->geometry(), QRect(0, 0, 152, 92));
    EXPECT_EQ(mini->Picture1->surface(), expected);

    // Opening it while it is open does not redraw it; closing it unloads
    // it, and the next opening shows the field as it is then.
    field.fill(QColor(1, 2, 3));
    window.OpenMiniMap();
    EXPECT_EQ(window.MiniMap(), mini);
    EXPECT_EQ(mini->Picture1->surface(), expected);
    mini->close();
    EXPECT_FALSE(mini->isVisible());
    window.OpenMiniMap();
    EXPECT_TRUE(mini->isVisible());
    EXPECT_EQ(PixelAt(mini->Picture1->surface(), 151, 91), Rgb(1, 2, 3));

    // The end of the program takes the small map away with the battle.
    window.Quit();
    EXPECT_FALSE(mini->isVisible());
}

class ShippedBattleTest : public ShippedBattle {
protected:
    // The current fighter lays an item of its own on the ground through
    // the personal info window.
    void LayAnItemDown() {
        KeyTo(&window, Qt::Key_Return);
        InfoWindow* info = OpenedInfoWindow();
        ASSERT_NE(info, nullptr);
        const auto click = [info](int slot) { ClickOn(SlotPicture(*info, slot)); };
        int from = 0;
        while (from <= SlotPackLast && g->unit().Inventory[from].Code.empty()) ++from;
        int to = SlotGroundFirst;
        while (to < SlotGroundFirst + 10 && !g->unit().Inventory[to].Code.empty()) ++to;
        ASSERT_LE(from, SlotPackLast);
        ASSERT_LT(to, SlotGroundFirst + 10);
        const std::string code = g->unit().Inventory[from].Code;
        click(from);
        click(to);
        ASSERT_TRUE(info->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const UnitRec& f = g->unit();
        ASSERT_EQ(g->GroundItems(to - SlotGroundFirst, f.CellX, f.CellY).Code, code);
    }

    // The player fires at the computer's fighters and ends the turn, and
    // the computer answers.
    void FightForTurns(int turns) {
        MessageBoxAnswerer answerer;
        for (int turn = 0; turn < turns && !g->GameOver; ++turn) {
            for (int shot = 0; shot < 6 && g->CurTeam == 0; ++shot) {
                const UnitRec& enemy = g->Units[20 + shot % 3];
                ClickField(window, {enemy.PixelX + 10.0, enemy.PixelY + 10.0}, Qt::RightButton);
            }
            ClickControl(window, "cmdNextTurn");
        }
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(root / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Everything a battle is made of, as it stands once a new game returns.
struct Battle {
    CheckedArray<int16_t, 10> blockLast{};
    std::vector<std::pair<int, UnitRec>> units;  // the entries in use
    std::vector<CellRec> cells;
    std::vector<ItemRec> ground;
    std::vector<PosRec> startPoints;
    int16_t curTeam = 0, curUnit = 0, enemiesInSight = 0;
    std::string handCode;
    std::vector<std::string> log;  // from the last "New Game" on
    std::string pendingLog;
    std::vector<std::string> modes;
    int mode = -1;
    QImage field, smallMap;
    int h = 0, v = 0;
};

Battle Capture(Game& g, FieldWindow& window) {
    Battle b;
    b.blockLast = g.BlockLast;
    for (int block = 0; block <= 6; ++block) {
        const int last = block == BlockRoster ? 19 : g.BlockLast[block];
        for (int i = 0; i <= last; ++i)
            b.units.emplace_back(block * 20 + i, g.Units[block * 20 + i]);
    }
    for (long y = 0; y < CellGrid::Rows; ++y)
        for (long x = 0; x < CellGrid::Columns; ++x) b.cells.push_back(g.Cells(x, y));
    for (long y = 0; y < MapHeight; ++y)
        for (long x = 0; x < MapWidth; ++x)
            for (long s = 0; s < GroundSlots; ++s) b.ground.push_back(g.GroundItems(s, x, y));
    for (int i = 0; i <= g.BlockLast[BlockStartPoints]; ++i)
        b.startPoints.push_back(g.StartPos[20 + i]);
    b.curTeam = g.CurTeam;
    b.curUnit = g.CurUnit;
    b.enemiesInSight = g.EnemiesInSight;
    b.handCode = g.HandCode;
    const FieldLog& log = ControlNamed<FieldLog>(window, "cmbLog");
    int first = 0;
    for (int i = 0; i < log.count(); ++i)
        if (log.itemText(i) == "New Game") first = i;
    for (int i = first; i < log.count(); ++i) b.log.push_back(log.itemText(i).toStdString());
    b.pendingLog = log.Pending();
    const QComboBox& modes = ControlNamed<QComboBox>(window, "comboMode");
    for (int i = 0; i < modes.count(); ++i) b.modes.push_back(modes.itemText(i).toStdString());
    b.mode = modes.currentIndex();
    b.field = ControlNamed<PictureBox>(window, "area").surface().copy();
    b.smallMap = ControlNamed<PictureBox>(window, "picAreaMap").surface().copy();
    b.h = ControlNamed<QScrollBar>(window, "HScrollArea").value();
    b.v = ControlNamed<QScrollBar>(window, "VScrollArea").value();
    return b;
}

const UnitRec& Entry(const Battle& b, int u) {
    for (const auto& [entry, rec] : b.units)
        if (entry == u) return rec;
    throw std::out_of_range("entry " + std::to_string(u) + " not captured");
}

// Every landed fighter stands on exactly the one cell that names it, and
// every named cell holds its fighter; the ground markers name distinct
// cells; each fighter jumped once, and the player has the first turn.
void ExpectConsistent(const Game& g, const Battle& b) {
    int landed = 0;
    for (int team = 0; team <= 1; ++team) {
        for (int i = 0; i <= g.BlockLast[team]; ++i) {
            const int u = team * 20 + i;
            const UnitRec& f = g.Units[u];
            ASSERT_GE(f.Status, StatusActive) << f.Name << " #" << u;
            ASSERT_LE(f.Status, StatusImmobile) << f.Name << " #" << u;
            ++landed;
            EXPECT_EQ(g.Cells(f.CellX, f.CellY).Occupant, u) << f.Name << " #" << u;
            EXPECT_EQ(f.PixelX, f.CellX * 20);
            EXPECT_EQ(f.PixelY, f.CellY * 20);
        }
    }
    int occupied = 0;
    for (long y = 0; y < CellGrid::Rows; ++y) {
        for (long x = 0; x < CellGrid::Columns; ++x) {
            const int u = g.Cells(x, y).Occupant;
            if (u == -1) continue;
            ++occupied;
            EXPECT_TRUE(g.Units[u].CellX == x && g.Units[u].CellY == y) << "cell " << x << "," << y;
        }
    }
    EXPECT_EQ(occupied, landed);
    std::set<std::pair<int, int>> marked;
    for (int i = 0; i <= g.BlockLast[BlockMarkers]; ++i) {
        const UnitRec& m = g.Units[120 + i];
        EXPECT_TRUE(marked.insert({m.CellX, m.CellY}).second) << "marker " << i;
    }
    EXPECT_EQ(g.BlockLast[BlockCharges], -1);

    int jumps = 0, turns = 0;
    for (const std::string& line : b.log) {
        jumps += line.ends_with(". Jump!") ? 1 : 0;
        turns += line.starts_with("New turn for team #") ? 1 : 0;
    }
    EXPECT_EQ(jumps, landed);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(b.pendingLog, "");
    EXPECT_EQ(g.CurTeam, 0);
    EXPECT_EQ(TeamOf(g.CurUnit), 0);
    EXPECT_FALSE(g.Busy);
    EXPECT_FALSE(g.GameOver);
}

void ExpectSameBattle(const Battle& a, const Battle& b) {
    EXPECT_EQ(a.blockLast, b.blockLast);
    ASSERT_EQ(a.units.size(), b.units.size());
    for (size_t i = 0; i < a.units.size(); ++i) {
        EXPECT_EQ(a.units[i].first, b.units[i].first);
        EXPECT_TRUE(a.units[i].second == b.units[i].second)
            << "entry " << a.units[i].first << " (" << a.units[i].second.Name << ") differs";
    }
    EXPECT_TRUE(a.cells == b.cells) << "cells differ";
    size_t groundDiffs = 0;
    for (size_t i = 0; i < a.ground.size(); ++i) groundDiffs += a.ground[i] == b.ground[i] ? 0 : 1;
    EXPECT_EQ(groundDiffs, 0u) << "ground slots differ";
    EXPECT_EQ(a.startPoints, b.startPoints);
    EXPECT_EQ(a.curTeam, b.curTeam);
    EXPECT_EQ(a.curUnit, b.curUnit);
    EXPECT_EQ(a.enemiesInSight, b.enemiesInSight);
    EXPECT_EQ(a.handCode, b.handCode);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.pendingLog, b.pendingLog);
    EXPECT_EQ(a.modes, b.modes);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_TRUE(a.field == b.field) << "battlefield pictures differ";
    EXPECT_TRUE(a.smallMap == b.smallMap) << "small maps differ";
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.v, b.v);
}

// A new battle after play is the battle a new game sets up from the same
// random draws: nothing of the first battle is left behind.
TEST_F(ShippedBattleTest, ANewGameAfterPlayLeavesNothingOfTheOldBattle) {
    LoadBattleWindow(*g);
    g->rng.seed(1);
    const Random draws = g->rng;
    NewGame(*g);
    const Battle fresh = Capture(*g, window);
    ExpectConsistent(*g, fresh);

    g->rng.seed(5);
    LayAnItemDown();
    FightForTurns(4);
    // The play left its marks: an item and its marker on the ground, the
    // computer's fighters moved and spent.
    const Battle played = Capture(*g, window);
    EXPECT_FALSE(played.ground == fresh.ground);
    EXPECT_GT(played.blockLast[BlockMarkers], fresh.blockLast[BlockMarkers]);
    for (int u = 20; u <= 22; ++u) EXPECT_FALSE(Entry(played, u) == Entry(fresh, u)) << u;

    g->rng = draws;
    NewGame(*g);
    const Battle again = Capture(*g, window);
    ExpectConsistent(*g, again);
    ExpectSameBattle(fresh, again);
}

TEST_F(ShippedBattleTest, StoringTheSquadCopiesItOverTheStoredSquadAndNothingElse) {
    LoadBattleWindow(*g);
    const int16_t last = g->BlockLast[BlockPlayer];
    ASSERT_FALSE(g->Units[60] == g->Units[0]);
    g->BlockLast[BlockRoster] = -1;  // a stored count the copy must replace
    const Battle before = Capture(*g, window);
    const std::string stash = Read("dat/apc.dat");

    SquadToRoster(*g);

    // Entries 60.. now equal the squad; the rest of the stored squad, the
    // squad itself, the battle, the log and the stash file are as they were.
    Battle expected = before;
    expected.blockLast[BlockRoster] = last;
    for (auto& [u, rec] : expected.units)
        if (u >= 60 && u <= 60 + last) rec = Entry(before, u - 60);
    ExpectSameBattle(expected, Capture(*g, window));
    EXPECT_EQ(Read("dat/apc.dat"), stash);
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace bv::testing
