#include <gtest/gtest.h>

#include <regex>

#include "combat_view.h"
#include "rules/hits.h"
#include "rules/trace.h"

namespace bv::test {
namespace {

TEST(HitPercent, FollowsDistanceSilhouetteStanceAndTheRandomCut) {
    struct Case {
        int16_t dist, silhouette, stance, rnd, pct;
    };
    const Case cases[] = {
        {1, 1, 25, 0, 100},    // point-blank: only the cut counts
        {1, 3, 100, 30, 70},
        {5, 3, 100, 12, 106},  // a certain hit
        {5, 1, 25, 12, 57},
        {11, 1, 25, 30, 9},    // 8.75
        {11, 1, 25, 0, 12},    // 12.5, halves to even
        {11, 3, 100, 0, 150},
        {11, 3, 100, 30, 105},
        {40, 3, 100, 0, 150},  // suppression stops at 100
        {20, 2, 75, 10, 68},   // 67.5
        {3, 2, 50, 15, 76},    // 76.5
        {0, 2, 100, 0, 100},   // the attacker's own cell: suppr -10
        {11, 0, 100, 0, 0},    // no silhouette
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitPercent(c.dist, c.silhouette, c.stance, c.rnd), c.pct)
            << c.dist << " " << c.silhouette << " " << c.stance << " " << c.rnd;
}

TEST(TargetSilhouette, BroadFromTheFrontNarrowFromTheSideReversedWhenProne) {
    struct Case {
        int stance, targetFacing, shooterFacing, expected;
    };
    const Case cases[] = {
        {StanceWalk, 2, 0, 1}, {StanceWalk, 2, 3, 3}, {StanceWalk, 2, 6, 2},
        {StanceRun, 4, 6, 3},  {StanceCrouch, 5, 4, 1},
        {StanceProne, 2, 0, 3}, {StanceProne, 2, 3, 1}, {StanceProne, 4, 5, 3},
        {7, 2, 0, 0},          {StanceWalk, 9, 0, 0}, {StanceWalk, 2, 9, 0},
    };
    for (const Case& c : cases) {
        CombatBattle b;
        b.fighter(0, "Ann", 1, 1).Facing = static_cast<uint8_t>(c.shooterFacing);
        UnitRec& t = b.fighter(20, "Zed", 5, 5);
        t.Stance = static_cast<uint8_t>(c.stance);
        t.Facing = static_cast<uint8_t>(c.targetFacing);
        EXPECT_EQ(TargetSilhouette(b.g, 0, 20), c.expected) << c.stance << " " << c.targetFacing << " " << c.shooterFacing;
    }
}

TEST(ResolveHit, WritesEveryTermAndTakesARandomShareOfThePower) {
    const std::regex terms(R"(dist: 1, angle: 150, stance: 100, suppr: 0, rnd: (\d+), %:(\d+))");
    const std::regex hit(R"(Ann hit Zed with ak and bring (\d+) points of damage)");
    int hits = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        CombatBattle b;
        UnitRec& ann = b.fighter(0, "Ann", 5, 5);
        ann.Hand.Code = "ak";
        b.fighter(1, "Bea", 0, 0);
        UnitRec& zed = b.fighter(20, "Zed", 6, 5);
        zed.Facing = 1;  // faces Ann, who faces east: broad
        zed.Health = 90;
        b.select(0);
        b.g.Bullet.Power = 40;
        b.g.rng.seed(seed);

        ResolveHit(b.g, 0, 20);

        ASSERT_GE(b.cv.log.size(), 1u);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(b.cv.log[0], m, terms)) << b.cv.log[0];
        const int rnd = std::stoi(m[1]);
        EXPECT_LE(rnd, 30);
        EXPECT_EQ(std::stoi(m[2]), 100 - rnd);
        if (b.cv.log.size() > 1) {
            ++hits;
            ASSERT_TRUE(std::regex_match(b.cv.log[1], m, hit)) << b.cv.log[1];
            const int damage = std::stoi(m[1]);
            EXPECT_LE(damage, 40);
            EXPECT_EQ(zed.Health, 90 - damage);
            EXPECT_EQ(b.cv.sounds, std::vector<std::string>{"bump/wound3"});
        } else {
            EXPECT_EQ(zed.Health, 90);
            EXPECT_TRUE(b.cv.sounds.empty());
        }
        // The shooter is current again and the game goes on.
        EXPECT_EQ(b.g.CurUnit, 0);
        EXPECT_EQ(b.g.CurTeam, 0);
        EXPECT_FALSE(b.g.GameOver);
    }
    EXPECT_GT(hits, 0);
}

TEST(ResolveHit, ADeadTargetIsLeftAloneWithoutADraw) {
    CombatBattle b;
    b.fighter(0, "Ann", 5, 5);
    b.fighter(20, "Zed", 6, 5).Status = StatusDead;
    b.select(0);
    b.g.rng.seed(3);
    Random before = b.g.rng;

    ResolveHit(b.g, 0, 20);

    EXPECT_TRUE(b.cv.log.empty());
    EXPECT_EQ(before.next(), b.g.rng.next());
}

// A fighter at 0 health not yet marked dead dies whether the shot hits or
// not: here the last fighter of the computer's team, so the battle ends.
TEST(ResolveHit, TheLastEnemyDiesDropsItsItemsAndTheBattleIsWon) {
    for (const char* mode : {"Aimed shot", "Hit"}) {
        SCOPED_TRACE(mode);
        CombatBattle b;
        b.fighter(0, "Ann", 5, 5);
        UnitRec& zed = b.fighter(20, "Zed", 6, 5);
        zed.Health = 0;
        zed.Inventory[SlotHand].Code = "ak";
        zed.Inventory[SlotBack].Code = "pack";
        zed.Inventory[12].Code = "7ak";  // inside the pack: stays with the body
        b.cv.modes = {mode};
        b.cv.selectedMode = 0;
        b.select(0);
        b.g.Bullet.Power = 10;
        // A trail point under which the body is drawn.
        BulletTrail(b.g, "initialize");
        b.g.Trail.push_back({125, 105, CombatView::Ground});
        b.cv.AreaSetPixel(125, 105, TrailColour);
        const int sets = b.cv.pixelSets;

        ResolveHit(b.g, 0, 20);

        EXPECT_EQ(b.g.GroundItems.at(0, 6, 5).Code, "ak");
        EXPECT_EQ(b.g.GroundItems.at(1, 6, 5).Code, "pack");
        EXPECT_EQ(b.g.GroundItems.at(2, 6, 5).Code, "");
        EXPECT_EQ(zed.Inventory[12].Code, "7ak");
        EXPECT_EQ(zed.Inventory[SlotHand].Code, "");
        EXPECT_TRUE(b.cv.logged("weapon dropped"));
        EXPECT_EQ(b.g.Cells(6, 5).Occupant, -1);
        EXPECT_EQ(b.cv.sounds.back(), "bump/death2");
        EXPECT_TRUE(b.cv.logged("All 1 fighters of team #1 eliminated"));
        EXPECT_TRUE(b.g.GameOver);
        EXPECT_EQ(b.cv.messages, std::vector<std::string>{"Victory. The end."});
        // A blow leaves the trail alone; a shot lifts it and draws it again.
        EXPECT_EQ(b.cv.pixelSets - sets, std::string(mode) == "Hit" ? 0 : 2);
        EXPECT_EQ(b.cv.AreaPixel(125, 105), TrailColour);
    }
}

TEST(ResolveCure, SucceedsSixtyTimesInAHundredAndOneAndNeverPassesVitality) {
    int cured = 0, failed = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        CombatBattle b;
        b.fighter(0, "Ann", 5, 5);
        UnitRec& bea = b.fighter(1, "Bea", 6, 5);
        bea.Health = 20;
        bea.Vitality = 25;
        bea.Status = StatusWounded;
        b.select(0);
        b.g.Bullet.Power = -10;
        b.g.rng.seed(seed);

        ResolveCure(b.g, 0, 1);

        if (b.cv.log.empty()) {
            ++failed;
            EXPECT_EQ(bea.Health, 20);
            EXPECT_TRUE(b.cv.sounds.empty());
            continue;
        }
        ++cured;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(b.cv.log[0], m, std::regex(R"(Ann cured Bea for -(\d) points)"))) << b.cv.log[0];
        EXPECT_EQ(bea.Health, std::min(20 + std::stoi(m[1]), 25));
        EXPECT_EQ(b.cv.sounds, std::vector<std::string>{"weapons/med"});
        EXPECT_EQ(b.g.CurUnit, 0);
    }
    EXPECT_GT(cured, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// The computer's fighter kills Ann, who has no time left, in the middle
// of the computer's turn: Ann's refreshed panel hands no turn on, and the
// computer's fighter is current again afterwards.
TEST(ResolveHit, ATargetShortOfTimeHandsNothingOver) {
    CombatBattle b;
    UnitRec& ann = b.fighter(0, "Ann", 5, 5);
    ann.Health = 0;
    ann.Time = 0;
    ann.Inventory[SlotHand].Code = "ak";
    UnitRec& bea = b.fighter(1, "Bea", 30, 30);
    bea.Health = 20;
    bea.Status = StatusWounded;
    b.fighter(20, "Zed", 6, 5);
    b.select(20);

    ResolveHit(b.g, 20, 0);

    EXPECT_EQ(ann.Status, StatusDead);
    EXPECT_EQ(bea.Health, 20);
    for (const std::string& line : b.cv.log) {
        EXPECT_EQ(line.find("wounded and now"), std::string::npos) << line;
        EXPECT_EQ(line.find("New turn"), std::string::npos) << line;
    }
    EXPECT_EQ(b.g.CurUnit, 20);
    EXPECT_EQ(b.g.CurTeam, 1);
    EXPECT_FALSE(b.g.HandOverHeld);
}

}  // namespace
}  // namespace bv::test
