/*
 * These tests check BulletCell, which applies a map cell to a projectile passing through it. The
 * terrain's kind and tile column decide what power and accuracy the projectile loses and how the
 * cell's tile and strength change. A fighter on the cell is shot at and costs the projectile, and
 * a target board records an animation. Each test builds a CombatBattle with one selected fighter,
 * sets up a cell and the bullet, calls BulletCell, then checks the bullet, the cell and what the
 * view recorded. For random cases, SeedWhere is given a condition the draws must meet, a Draws
 * over the same rng predicts the expected values, and DrewAsForetold confirms BulletCell drew that
 * same sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat_view.h"
#include "content/map_files.h"
#include "rules/cell_effects.h"

namespace bv::test {
namespace {

// One table row: the cell before the shot, the projectile arriving, the losses expected, and the
// cell expected afterwards.
struct Terrain {
    const char* name;
    int16_t kind, tile, strength;
    int16_t power, accuracy;  // what the projectile brings
    // Its losses: times x a whole number from lo to hi, power drawn first;
    // times 0 draws nothing.
    int powerTimes, powerHi, powerLo;
    int accTimes, accHi, accLo;
    // The tile column the cell should show after the shot; a changed value means the shot broke or
    // destroyed the object.
    int16_t tileAfter;
    int16_t strengthAfter;  // -1: the strength less the power left
};

// Every row of the terrain's share, each drawn at both ends of its ranges:
// the power's loss at its top with the accuracy's at its bottom, then the
// other way round. A loss never takes a value below 0.
TEST(BulletCell, TheTerrainTakesItsShareByKindAndColumn) {
    // Worked row "wooden object, last column": power 100 loses 45 to 80, so 20 to 55 is left, and
    // strength 80 falls to 60 or 25. In "glass pane, weak shot", power 1 minus 5 to 10 is floored
    // at 0.
    const Terrain cases[] = {
        {"trees", 2, 0, 0, 100, 100, 1, 20, 8, 1, 10, 5, 0, 0},
        {"wooden object, first column", 3, 0, 80, 200, 100, 1, 80, 45, 1, 40, 20, 15, 0},
        {"wooden object, last column", 3, 10, 80, 100, 100, 1, 80, 45, 1, 40, 20, 10, -1},
        {"glass pane", 3, 11, 5, 100, 100, 1, 10, 5, 1, 15, 5, 13, 0},
        {"glass pane, weak shot", 3, 12, 5, 1, 100, 1, 10, 5, 1, 15, 5, 14, 0},
        {"broken pane", 3, 13, 0, 100, 100, 0, 0, 0, 0, 0, 0, 13, 0},
        {"remains", 3, 15, 0, 100, 100, 0, 0, 0, 0, 0, 0, 15, 0},
        {"light object, first column", 3, 16, 10, 100, 100, 1, 40, 25, 1, 50, 20, 15, 0},
        {"light object, last column", 3, 19, 10, 30, 100, 1, 40, 25, 1, 50, 20, 15, 0},
        {"wooden, no such column", 3, 20, 30, 100, 100, 0, 0, 0, 0, 0, 0, 20, 30},
        {"solid stone, first column", 5, 0, 220, 100, 100, 0, 0, 0, 0, 0, 0, 0, 220},
        {"solid stone, last column", 5, 12, 220, 100, 100, 0, 0, 0, 0, 0, 0, 12, 220},
        {"open stone, first column", 5, 13, 100, 100, 100, 40, 2, 0, 30, 2, 0, 13, 100},
        {"open stone, last column", 5, 15, 100, 100, 100, 40, 2, 0, 30, 2, 0, 15, 100},
        {"stone, no such column", 5, 16, 100, 100, 100, 0, 0, 0, 0, 0, 0, 16, 100},
        {"target board", 10, 10, 0, 100, 100, 0, 0, 0, 0, 0, 0, 10, 0},
        {"plain ground", 0, 0, 200, 100, 100, 0, 0, 0, 0, 0, 0, 0, 200},
    };
    for (const Terrain& c : cases) {
        for (bool powerAtTop : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (powerAtTop ? ", power's loss at its top" : ", at its bottom"));
            CombatBattle b;
            b.fighter(0, "Ann", 1, 1);
            b.select(0);
            CellRec& cell = b.g.Cells(4, 4);
            cell.Kind = c.kind;
            cell.Tile = c.tile;
            cell.Strength = c.strength;
            b.g.Bullet.Power = c.power;
            b.g.Bullet.Accuracy = c.accuracy;
            // Rows with zero times draw nothing, so their loss is zero and both ends give the same
            // result.
            const bool draws = c.powerTimes > 0;
            // The power loss is drawn first and the accuracy loss second, matching the order
            // BulletCell uses. A seed is accepted only when both land at the ends this pass asks
            // for.
            SeedWhere(b.g, [&](Draws& d) {
                if (!draws) return true;
                const int p = d.range(c.powerHi, c.powerLo);
                const int a = d.range(c.accHi, c.accLo);
                return powerAtTop ? p == c.powerHi && a == c.accLo : p == c.powerLo && a == c.accHi;
            });
            // The replay over the rng as seeded gives the same draws BulletCell will make, so the
            // expected values can be computed before the call.
            Draws d(b.g.rng);
            int power = c.power;
            int accuracy = c.accuracy;
            // Solid stone, kind 5 up to column 12, stops the projectile outright: power and
            // accuracy both become 0 and nothing is drawn.
            if (c.kind == 5 && c.tile <= 12) power = accuracy = 0;
            if (draws) {
                // Open stone loses 40 times 0 to 2 from power 100, leaving 100, 60 or 20. Accuracy
                // loses 30 times 0 to 2, leaving 100, 70 or 40.
                power = std::max(0, power - c.powerTimes * d.range(c.powerHi, c.powerLo));
                accuracy = std::max(0, accuracy - c.accTimes * d.range(c.accHi, c.accLo));
            }

            BulletCell(b.g, 4, 4);

            EXPECT_EQ(b.g.Bullet.Power, power);
            EXPECT_EQ(b.g.Bullet.Accuracy, accuracy);
            EXPECT_TRUE(DrewAsForetold(b.g, d));
            EXPECT_EQ(cell.Tile, c.tileAfter);
            EXPECT_EQ(cell.Strength, c.strengthAfter == -1 ? c.strength - power : c.strengthAfter);
            // Whatever changed, the cell's stored pass code must agree with the code recomputed
            // from its tile.
            EXPECT_EQ(cell.PassCode, TilePassCode(b.g, 4, 4));
            // Only a target board, kind 10, records a target with the view.
            EXPECT_EQ(b.cv.targets.size(), c.kind == 10 ? 1u : 0u);
            if (!draws) break;  // nothing drawn: one run says it all
        }
    }
}

TEST(BulletCell, AWoodenObjectTakesWhatPowerIsLeftAndFallsAtZero) {
    // Ten seeds, so the checks hold whatever the wood's loss draws.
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
        // Power 200 minus at most 80 leaves at least 120. That exceeds any strength the first shot
        // could leave (25 to 60), so the object falls.
        BulletCell(b.g, 4, 4);
        EXPECT_EQ(cell.Strength, 0);
        EXPECT_EQ(cell.Tile, 15);
        EXPECT_EQ(cell.PassCode, 0);
        // The cell is repainted only once, by the shot that destroyed the object, not by the one
        // that only weakened it.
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
    // A view that also records the column passed with the sound, to check the sound is placed at
    // the cell's column.
    struct Column : CombatView {
        int column = -1;
        void PlaySound(const std::string& name, int c) override {
            sounds.push_back(name);
            column = c;
        }
    } view;
    b.g.view = &view;
    BulletCell(b.g, 7, 4);
    EXPECT_EQ(view.sounds, std::vector<std::string>{"bump/glass2"});
    EXPECT_EQ(view.column, 7);
    // As in the table, a weak shot still breaks the pane, moving tile 12 to 14 and leaving
    // strength 0.
    EXPECT_EQ(b.g.Cells(7, 4).Tile, 14);
    EXPECT_EQ(b.g.Cells(7, 4).Strength, 0);
    EXPECT_EQ(b.g.Cells(7, 4).PassCode, 0);
}

// A fighter on the cell is shot at first, then costs the projectile 40 to
// 55 power and 10 to 20 accuracy with no floor, hit or miss, alive or dead;
// the trees' share comes on top. Each case is drawn with the fighter's
// cost at both ends of its ranges: a projectile of power 50 and accuracy
// 60 keeps from -5 to 10 power and from 40 to 50 accuracy.
TEST(BulletCell, AFighterInTheWayIsShotAtAndCostsTheProjectile) {
    struct Case {
        const char* name;
        // The fighter's unit slot: slots up to 40 stand in the way, while 41 is passed by
        // untouched.
        int entry;
        int16_t status;
        bool trees;
        int16_t power;
        bool inTheWay;  // costs the projectile
    };
    const Case cases[] = {
        {"a living fighter under trees", 20, StatusActive, true, 150, true},
        {"a dead fighter", 20, StatusDead, false, 50, true},
        {"entry 40, the last that stands in the way", 40, StatusActive, false, 150, true},
        {"entry 41", 41, StatusActive, false, 150, false},
    };
    for (const Case& c : cases) {
        for (bool atTop : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (atTop ? ", cost at its top" : ", cost at its bottom"));
            CombatBattle b;
            b.fighter(0, "Ann", 1, 4);  // faces east, eleven cells off: a sure hit
            UnitRec& target = b.fighter(c.entry, "Zed", 12, 4);
            target.Facing = 1;
            target.Health = 250;
            target.Status = c.status;
            if (c.trees) b.g.Cells(12, 4).Kind = 2;
            b.select(0);
            b.g.Bullet.Power = c.power;
            b.g.Bullet.Accuracy = 60;
            // A dead fighter still costs the projectile but is not shot at.
            const bool shot = c.inTheWay && c.status != StatusDead;
            SeedWhere(b.g, [&](Draws& d) {
                if (!c.inTheWay) return true;
                if (shot) {
                    // The shot's resolution draws three ranges first, the last being the damage of
                    // 0 up to the projectile's power.
                    d.range(30, 0);
                    d.range(100, 0);
                    d.range(c.power, 0);
                }
                // The fighter's cost is 40 plus 0 to 15 power and 10 plus 0 to 10 accuracy, drawn
                // after any shot.
                const int p = d.range(15, 0);
                const int a = d.range(10, 0);
                return atTop ? p == 15 && a == 10 : p == 0 && a == 0;
            });
            Draws d(b.g.rng);
            int damage = 0;
            if (shot) {
                d.range(30, 0);
                d.range(100, 0);
                damage = d.range(c.power, 0);
            }
            int power = c.power, accuracy = 60;
            if (c.inTheWay) {
                // There is no floor here: power 50 minus 40 minus 15 leaves -5.
                power = power - 40 - d.range(15, 0);
                accuracy = accuracy - 10 - d.range(10, 0);
            }
            // The trees' share comes after the fighter's cost and is floored at 0.
            if (c.trees) {
                power = std::max(0, power - d.range(20, 8));
                accuracy = std::max(0, accuracy - d.range(10, 5));
            }

            BulletCell(b.g, 12, 4);

            EXPECT_EQ(b.g.Bullet.Power, power);
            EXPECT_EQ(b.g.Bullet.Accuracy, accuracy);
            EXPECT_EQ(target.Health, 250 - damage);
            // Only a resolved shot logs a line starting with the distance, 11 cells from Ann at
            // column 1.
            EXPECT_EQ(!b.cv.log.empty() && b.cv.log.front().rfind("dist: 11, ", 0) == 0, shot);
            EXPECT_TRUE(DrewAsForetold(b.g, d));
            if (!c.inTheWay) break;
        }
    }
}

// A stone cell under the shooter would normally cost power; here it costs nothing and logs
// nothing.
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

// A target board records its cell with the view but takes nothing from the projectile.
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
