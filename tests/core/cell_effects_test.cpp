#include <gtest/gtest.h>

#include "combat_view.h"
#include "content/map_files.h"
#include "rules/cell_effects.h"

namespace bv::test {
namespace {

struct Terrain {
    const char* name;
    int16_t kind, tile, strength;
    int16_t power, accuracy;
    // What may be left of power and accuracy, each from..to.
    int16_t powerLo, powerHi, accLo, accHi;
    int16_t tileAfter;
};

// Over many seeds, every outcome stays within the loss the terrain takes.
TEST(BulletCell, TerrainAbsorbsBreaksAndStopsTheProjectile) {
    const Terrain cases[] = {
        {"trees", 2, 0, 0, 50, 50, 30, 42, 40, 45, 0},
        {"wooden object", 3, 4, 80, 100, 100, 20, 55, 60, 80, -1},
        {"glass pane", 3, 11, 5, 1, 60, 0, 0, 45, 55, 13},
        {"broken pane", 3, 14, 0, 50, 50, 50, 50, 50, 50, 14},
        {"light object", 3, 17, 10, 1, 60, 0, 0, 10, 40, 15},
        {"solid stone", 5, 2, 220, 100, 100, 0, 0, 0, 0, 2},
        {"open stone", 5, 14, 140, 100, 100, 20, 100, 40, 100, 14},
        {"plain ground", 0, 0, 200, 50, 50, 50, 50, 50, 50, 0},
    };
    for (const Terrain& c : cases) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            CombatBattle b;
            b.fighter(0, "Ann", 1, 1);
            b.select(0);
            CellRec& cell = b.g.Cells(4, 4);
            cell.Kind = c.kind;
            cell.Tile = c.tile;
            cell.Strength = c.strength;
            b.g.Bullet.Power = c.power;
            b.g.Bullet.Accuracy = c.accuracy;
            b.g.rng.seed(seed);

            BulletCell(b.g, 4, 4);

            EXPECT_GE(b.g.Bullet.Power, c.powerLo);
            EXPECT_LE(b.g.Bullet.Power, c.powerHi);
            EXPECT_GE(b.g.Bullet.Accuracy, c.accLo);
            EXPECT_LE(b.g.Bullet.Accuracy, c.accHi);
            if (c.tileAfter >= 0) {
                EXPECT_EQ(cell.Tile, c.tileAfter);
            }
            if (c.kind == 5 && c.tile == 14) {
                EXPECT_EQ((100 - b.g.Bullet.Power) % 40, 0);
                EXPECT_EQ((100 - b.g.Bullet.Accuracy) % 30, 0);
            }
            EXPECT_EQ(cell.PassCode, TilePassCode(b.g, 4, 4));
        }
    }
}

TEST(BulletCell, AWoodenObjectTakesWhatPowerIsLeftAndFallsAtZero) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        CombatBattle b;
        b.fighter(0, "Ann", 1, 1);
        b.select(0);
        CellRec& cell = b.g.Cells(4, 4);
        cell = CellRec{-1, 4, 3, 80, 0, 0, 3};
        b.g.Bullet.Power = 100;
        b.g.Bullet.Accuracy = 100;
        b.g.rng.seed(seed);
        BulletCell(b.g, 4, 4);
        EXPECT_EQ(cell.Strength, 80 - b.g.Bullet.Power);
        EXPECT_EQ(cell.Tile, 4);

        // A strong projectile destroys it at once and opens the cell.
        b.g.Bullet.Power = 200;
        BulletCell(b.g, 4, 4);
        EXPECT_EQ(cell.Strength, 0);
        EXPECT_EQ(cell.Tile, 15);
        EXPECT_EQ(cell.PassCode, 0);
        EXPECT_EQ(b.cv.paintedCells, (std::vector<std::pair<int, int>>{{4, 4}}));
    }
}

TEST(BulletCell, TheGlassSoundPlaysAtTheCellsColumnBeforeTheDraws) {
    CombatBattle b;
    b.fighter(0, "Ann", 1, 1);
    b.select(0);
    b.g.Cells(7, 4) = CellRec{-1, 12, 3, 5, 0, 0, 1};
    b.g.Bullet.Power = 1;
    b.g.Bullet.Accuracy = 50;
    struct Column : CombatView {
        using CombatView::CombatView;
        int column = -1;
        void PlaySound(const std::string& name, int c) override { sounds.push_back(name); column = c; }
    } view(b.g);
    b.g.view = &view;
    BulletCell(b.g, 7, 4);
    EXPECT_EQ(view.sounds, std::vector<std::string>{"bump/glass2"});
    EXPECT_EQ(view.column, 7);
    EXPECT_EQ(b.g.Cells(7, 4).Tile, 14);
    EXPECT_EQ(b.g.Cells(7, 4).Strength, 0);
    EXPECT_EQ(b.g.Cells(7, 4).PassCode, 0);
}

TEST(BulletCell, AFighterInTheWayIsShotAtAndCostsTheProjectile) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        CombatBattle b;
        b.fighter(0, "Ann", 1, 1);
        b.fighter(20, "Zed", 4, 4).Health = 200;
        b.fighter(21, "Yan", 9, 9);
        b.g.Cells(4, 4).Kind = 2;  // under trees: their loss comes on top
        b.select(0);
        b.g.Bullet.Power = 50;
        b.g.Bullet.Accuracy = 60;
        b.g.rng.seed(seed);

        BulletCell(b.g, 4, 4);

        EXPECT_EQ(b.cv.log.front().rfind("dist: 4, ", 0), 0u) << b.cv.log.front();
        // -5..10 after the fighter, then the trees, never below 0.
        EXPECT_GE(b.g.Bullet.Power, 0);
        EXPECT_LE(b.g.Bullet.Power, 2);
        EXPECT_GE(b.g.Bullet.Accuracy, 30);
        EXPECT_LE(b.g.Bullet.Accuracy, 45);
    }
}

TEST(BulletCell, TheShootersOwnCellIsLeftAlone) {
    CombatBattle b;
    b.fighter(0, "Ann", 4, 4);
    b.select(0);
    b.g.Cells(4, 4).Kind = 5;
    b.g.Cells(4, 4).PassCode = 0;
    b.g.Bullet.Power = 50;
    b.g.Bullet.Accuracy = 50;
    BulletCell(b.g, 4, 4);
    EXPECT_EQ(b.g.Bullet.Power, 50);
    EXPECT_EQ(b.g.Cells(4, 4).PassCode, 0);
    EXPECT_TRUE(b.cv.log.empty());
}

TEST(BulletCell, ATargetBoardShowsItsAnimationAndKeepsTheProjectile) {
    CombatBattle b;
    b.fighter(0, "Ann", 1, 1);
    b.select(0);
    b.board(3, 8);
    b.g.Bullet.Power = 50;
    b.g.Bullet.Accuracy = 40;
    BulletCell(b.g, 3, 8);
    EXPECT_EQ(b.cv.targets, (std::vector<std::pair<int, int>>{{3, 8}}));
    EXPECT_EQ(b.g.Bullet.Power, 50);
    EXPECT_EQ(b.g.Bullet.Accuracy, 40);
}

}  // namespace
}  // namespace bv::test
