#include <gtest/gtest.h>

#include <algorithm>

#include "rules/geometry.h"
#include "rules/sight.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

TEST(UnitLookEnemies, ASightBlockingColumnStopsTheRaysButForTheCarriedCell) {
    Battle b;
    UnitRec& looker = b.fighter(0, "Ann", 10, 10);
    looker.Facing = 0;  // east
    b.select(0);
    for (int y = 0; y < MapHeight; ++y) b.block(11, y, 2);
    // Seen: beside the fighter, on the wall, and behind the wall straight
    // ahead, where a ray starts past the cell the ray before it stopped in.
    b.fighter(20, "beside", 10, 9);
    b.fighter(21, "onWall", 11, 8);
    b.fighter(22, "ahead", 12, 10);
    // Not seen: behind the wall off the straight line, and behind the fighter.
    b.fighter(23, "hidden", 12, 6);
    b.fighter(24, "behind", 8, 10);

    UnitLookEnemies(b.g);

    EXPECT_EQ(looker.Perception, 150);
    const int seen[] = {1, 1, 1, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(looker.Sighted[k], seen[k]) << b.g.Units[20 + k].Name;
    EXPECT_EQ(b.g.EnemiesInSight, 3);
    EXPECT_EQ(b.view.enemyCounts, (std::vector<int>{1, 2, 3}));
}

// An enemy four cells off in each of the eight directions: whatever the
// facing, the cone (almost 75 degrees either side) takes in the enemy
// straight ahead and the two 45 degrees off it, and none of the others.
TEST(UnitLookEnemies, TheConeFollowsEachOfTheEightFacings) {
    enum { E = 0, W, N, S, NE, SE, SW, NW };
    const std::vector<int> seen[8] = {
        {E, NE, SE}, {W, SW, NW}, {N, NE, NW}, {S, SE, SW},
        {NE, E, N},  {SE, E, S},  {SW, W, S},  {NW, W, N},
    };
    for (int facing = 0; facing < 8; ++facing) {
        SCOPED_TRACE(facing);
        Battle b;
        UnitRec& looker = b.fighter(0, "Ann", 30, 20);
        looker.Facing = static_cast<uint8_t>(facing);
        b.select(0);
        for (int dir = 0; dir < 8; ++dir) {
            const Step step = DirStep(dir);
            b.fighter(20 + dir, "z" + std::to_string(dir), 30 + 4 * step.dx, 20 + 4 * step.dy);
        }

        UnitLookEnemies(b.g);

        for (int dir = 0; dir < 8; ++dir) {
            const bool expected =
                std::find(seen[facing].begin(), seen[facing].end(), dir) != seen[facing].end();
            EXPECT_EQ(looker.Sighted[dir], expected ? 1 : 0) << "enemy towards " << dir;
        }
        EXPECT_EQ(b.g.EnemiesInSight, 3);
    }
}

TEST(UnitLookEnemies, CountsAnEnemyOnceAndNeverADeadOne) {
    Battle b;
    UnitRec& looker = b.fighter(0, "Ann", 10, 10);
    b.select(0);
    b.fighter(20, "alive", 12, 10);
    b.fighter(21, "dead", 13, 10).Status = StatusDead;

    EXPECT_TRUE(aiSeeCheck(b.g));
    UnitLookEnemies(b.g);

    EXPECT_EQ(b.g.EnemiesInSight, 1);
    EXPECT_EQ(looker.Sighted[1], 0);
    EXPECT_EQ(b.view.enemyCounts, std::vector<int>{1});
    EXPECT_EQ(b.view.paintedCellUnits, (std::vector<std::pair<int, int>>{{12, 10}}));

    EnemyCounter(b.g, CounterAction::Clear);
    EXPECT_EQ(b.g.EnemiesInSight, 0);
    EXPECT_EQ(looker.Sighted[0], 0);
    EXPECT_EQ(b.view.enemyCounts.back(), 0);
}

TEST(aiSeeCheck, FalseWhenNoPlayerFighterIsInView) {
    Battle b;
    b.fighter(20, "zombie", 10, 10).Facing = 0;
    b.fighter(0, "Ann", 5, 10);
    b.select(20);
    EXPECT_FALSE(aiSeeCheck(b.g));
    EXPECT_TRUE(b.view.enemyCounts.empty());
}

TEST(ThisVisible, PlayersAlwaysEnemiesOnceSightedLowerIndexFirst) {
    Battle b;
    b.fighter(0, "Ann", 1, 1);
    b.fighter(1, "Bob", 2, 2);
    b.fighter(20, "z0", 5, 5);
    b.fighter(21, "z1", 6, 6);
    EXPECT_TRUE(ThisVisible(b.g, 1, 1));
    EXPECT_FALSE(ThisVisible(b.g, 5, 5));
    EXPECT_FALSE(ThisVisible(b.g, 30, 30));
    b.g.Units[1].Sighted[0] = 1;
    EXPECT_TRUE(ThisVisible(b.g, 5, 5));

    // The same cell held by player entry 1 and computer entry 20 + 0: the
    // lower index within its block decides; the enemy is unsighted.
    b.g.Units[1].Sighted[0] = 0;
    b.g.Units[20].CellX = 2;
    b.g.Units[20].CellY = 2;
    EXPECT_FALSE(ThisVisible(b.g, 2, 2));
    // At equal index the player's entry wins.
    b.g.Units[21].CellX = 2;
    b.g.Units[21].CellY = 2;
    b.g.Units[20].CellX = 9;
    EXPECT_TRUE(ThisVisible(b.g, 2, 2));
}

TEST(ForgetSightings, ThePlayersForgetAndTheEnemiesCellsAreRepainted) {
    Battle b;
    b.fighter(0, "Ann", 1, 1).Sighted[1] = 1;
    b.fighter(1, "Bob", 2, 2).Sighted[1] = 1;
    b.fighter(20, "z0", 5, 5);
    b.fighter(21, "z1", 6, 7);
    ForgetSightings(b.g);
    EXPECT_EQ(b.g.Units[0].Sighted[1], 0);
    EXPECT_EQ(b.g.Units[1].Sighted[1], 0);
    EXPECT_EQ(b.view.paintedCells, (std::vector<std::pair<int, int>>{{6, 7}, {6, 7}}));
}

// The enemy counter's click steps through the sighted enemies after the
// one centred last, in index order, wrapping to index 0.
TEST(NextSightedEnemy, StepsThroughTheSightedEnemiesAndWraps) {
    Battle b;
    UnitRec& ann = b.fighter(0, "Ann", 1, 1);
    b.fighter(20, "Xu", 40, 40);
    b.fighter(21, "Yan", 41, 40);
    b.fighter(22, "Zed", 42, 40);
    b.select(0);
    ann.Sighted[0] = 1;
    ann.Sighted[2] = 1;
    b.g.LastSeenIdx = 0;
    for (const int16_t expected : {22, 20, 22}) {
        EXPECT_EQ(NextSightedEnemy(b.g), expected);
        EXPECT_EQ(b.g.LastSeenIdx, expected - 20);
    }
    // Left beyond this fighter's enemies by a larger block: index 0 again.
    b.g.LastSeenIdx = 7;
    EXPECT_EQ(NextSightedEnemy(b.g), 20);
    EXPECT_EQ(b.g.LastSeenIdx, 0);
    // Nothing sighted: no enemy, and the last one centred stays.
    ann.Sighted[0] = ann.Sighted[2] = 0;
    b.g.LastSeenIdx = 2;
    EXPECT_EQ(NextSightedEnemy(b.g), -1);
    EXPECT_EQ(b.g.LastSeenIdx, 2);
}

}  // namespace
}  // namespace bv::test
