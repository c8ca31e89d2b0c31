#include <gtest/gtest.h>

#include <functional>

#include "combat_view.h"
#include "rules/hand.h"
#include "rules/hits.h"

namespace bv::test {
namespace {

TEST(HitPercent, FollowsDistanceSilhouetteStanceAndTheRandomCut) {
    struct Case {
        int16_t dist, silhouette, stance, rnd, pct;
    };
    const Case cases[] = {
        {1, 1, 25, 0, 100},                          // point-blank: only the cut counts
        {1, 3, 100, 30, 70},  {5, 3, 100, 12, 106},  // a certain hit
        {5, 1, 25, 12, 57},   {11, 1, 25, 30, 9},    // 8.75
        {11, 1, 25, 0, 12},                          // 12.5, halves to even
        {11, 3, 100, 0, 150}, {11, 3, 100, 30, 105},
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
        {StanceWalk, 2, 0, 1},  {StanceWalk, 2, 3, 3},   {StanceWalk, 2, 6, 2},
        {StanceRun, 4, 6, 3},   {StanceCrouch, 5, 4, 1}, {StanceProne, 2, 0, 3},
        {StanceProne, 2, 3, 1}, {StanceProne, 4, 5, 3},  {7, 2, 0, 0},
        {StanceWalk, 9, 0, 0},  {StanceWalk, 2, 9, 0},
    };
    for (const Case& c : cases) {
        CombatBattle b;
        b.fighter(0, "Ann", 1, 1).Facing = static_cast<uint8_t>(c.shooterFacing);
        UnitRec& t = b.fighter(20, "Zed", 5, 5);
        t.Stance = static_cast<uint8_t>(c.stance);
        t.Facing = static_cast<uint8_t>(c.targetFacing);
        EXPECT_EQ(TargetSilhouette(b.g, 0, 20), c.expected)
            << c.stance << " " << c.targetFacing << " " << c.shooterFacing;
    }
}

// Ann at (5, 5) faces east; Zed stands `dist` cells east of her with 90
// health. Ann is current.
struct Duel : CombatBattle {
    UnitRec& ann;
    UnitRec& zed;
    explicit Duel(int dist) : ann(fighter(0, "Ann", 5, 5)), zed(fighter(20, "Zed", 5 + dist, 5)) {
        ann.Hand.Code = "ak";
        zed.Health = 90;
        select(0);
    }
};

// Next to the attacker the chance is 100 less the cut: draws rnd, then the
// roll, then on a hit the damage, a share of the power from 0 to all of it.
TEST(ResolveHit, PointBlankTheRollDecidesAndTheDamageIsAShareOfThePower) {
    struct Case {
        const char* name;
        int16_t power;
        std::function<bool(Draws&)> wanted;  // rnd, roll, damage
        bool hit;
    };
    const Case cases[] = {
        {"a roll equal to the chance hits", 40,
         [](Draws& d) {
             const int rnd = d.range(30, 0);
             return d.range(100, 0) == 100 - rnd;
         },
         true},
        {"a roll one above the chance misses", 40,
         [](Draws& d) {
             const int rnd = d.range(30, 0);
             return d.range(100, 0) == 101 - rnd;
         },
         false},
        {"the damage can be the whole power", 40,
         [](Draws& d) {
             const int rnd = d.range(30, 0);
             return d.range(100, 0) <= 100 - rnd && d.range(40, 0) == 40;
         },
         true},
        {"a spent projectile hurts nobody", 0,
         [](Draws& d) {
             const int rnd = d.range(30, 0);
             return d.range(100, 0) <= 100 - rnd;
         },
         true},
        {"nor does one worn below nothing", -5,
         [](Draws& d) {
             const int rnd = d.range(30, 0);
             return d.range(100, 0) <= 100 - rnd;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel b(1);
        b.zed.Facing = 1;  // faces Ann: broad
        b.g.Bullet.Power = c.power;
        SeedWhere(b.g, c.wanted);
        Draws d(b.g.rng);
        const int rnd = d.range(30, 0);
        const int roll = d.range(100, 0);
        const int pct = 100 - rnd;
        ASSERT_EQ(roll <= pct, c.hit);
        std::vector<std::string> log = {"dist: 1, angle: 150, stance: 100, suppr: 0, rnd: " +
                                        std::to_string(rnd) + ", %:" + std::to_string(pct)};
        int damage = 0;
        if (c.hit) {
            const int drawn = d.range(c.power, 0);  // drawn even for a spent projectile
            damage = c.power > 0 ? drawn : 0;
            log.push_back("Ann hit Zed with ak and bring " + std::to_string(damage) +
                          " points of damage");
        }
        log.push_back("Selected Ann [active]");  // the shooter's panel, shown again

        ResolveHit(b.g, 0, 20);

        EXPECT_EQ(b.cv.log, log);
        EXPECT_EQ(b.zed.Health, 90 - damage);
        EXPECT_EQ(b.cv.sounds,
                  c.hit ? std::vector<std::string>{"bump/wound3"} : std::vector<std::string>{});
        EXPECT_TRUE(DrewAsForetold(b.g, d));
        // The shooter is current again and the game goes on.
        EXPECT_EQ(b.g.CurUnit, 0);
        EXPECT_EQ(b.g.CurTeam, 0);
        EXPECT_FALSE(b.g.GameOver);
    }
}

// Further off the chance leans towards what the target shows; every term
// goes to the log before the roll.
TEST(ResolveHit, LogsEveryTermOfTheChanceAtRange) {
    struct Case {
        int dist;
        uint8_t facing, stance;
        int rnd;
        const char* terms;
        int pct;
    };
    const Case cases[] = {
        {5, 1, StanceWalk, 12, "dist: 5, angle: 150, stance: 100, suppr: 40, rnd: 12, %:106", 106},
        {5, 0, StanceProne, 12, "dist: 5, angle: 50, stance: 25, suppr: 40, rnd: 12, %:57", 57},
        {3, 4, StanceCrouch, 15, "dist: 3, angle: 100, stance: 50, suppr: 20, rnd: 15, %:76", 76},
        {11, 0, StanceProne, 30, "dist: 11, angle: 50, stance: 25, suppr: 100, rnd: 30, %:9", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terms);
        Duel b(c.dist);
        b.zed.Facing = c.facing;
        b.zed.Stance = c.stance;
        b.g.Bullet.Power = 60;
        SeedWhere(b.g, [&](Draws& d) { return d.range(30, 0) == c.rnd; });
        Draws d(b.g.rng);
        d.range(30, 0);
        const bool hit = d.range(100, 0) <= c.pct;
        std::vector<std::string> log = {c.terms};
        int damage = 0;
        if (hit) {
            damage = d.range(60, 0);
            log.push_back("Ann hit Zed with ak and bring " + std::to_string(damage) +
                          " points of damage");
        }
        log.push_back("Selected Ann [active]");

        ResolveHit(b.g, 0, 20);

        EXPECT_EQ(b.cv.log, log);
        EXPECT_EQ(b.zed.Health, 90 - damage);
        EXPECT_TRUE(DrewAsForetold(b.g, d));
    }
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
    for (ModeKind mode : {ModeKind::Aimed, ModeKind::Hit}) {
        SCOPED_TRACE(ModeText({mode}));
        CombatBattle b;
        b.fighter(0, "Ann", 5, 5);
        UnitRec& zed = b.fighter(20, "Zed", 6, 5);
        zed.Health = 0;
        zed.Inventory[SlotHand].Code = "ak";
        zed.Inventory[SlotBack].Code = "pack";
        zed.Inventory[12].Code = "7ak";  // inside the pack: stays with the body
        b.g.ModeList = {ModeEntry{mode}};
        b.g.ModeSelected = 0;
        b.select(0);
        b.g.Bullet.Power = 10;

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
        // The window shows the body, then the cell with the items' marker.
        EXPECT_EQ(b.cv.changed, (std::vector<RecordingView::Changed>{{20, FigureChange::Fell}}));
        EXPECT_EQ(b.cv.paintedCells, (std::vector<std::pair<int, int>>{{6, 5}}));
    }
}

// Two draws: 0..100, where 60 and above fails; then the points, a whole
// number from -9 to 0 out of the power of -10 that first aid carries.
TEST(ResolveCure, SixtyAndAboveFailsBelowItHealsUpToTheVitality) {
    struct Case {
        const char* name;
        int16_t health, status;
        uint8_t vitality;
        std::function<bool(Draws&)> wanted;  // the chance, then the points
        bool cured;
        int16_t healthAfter;  // -1: the health less the points drawn
        int16_t statusAfter;
    };
    const Case cases[] = {
        {"a draw of 59 heals", 28, StatusWounded, 60,
         [](Draws& d) { return d.range(100, 0) == 59 && d.range(-10, 0) <= -3; }, true, -1,
         StatusActive},
        {"a draw of 60 fails", 28, StatusWounded, 60,
         [](Draws& d) { return d.range(100, 0) == 60; }, false, 28, StatusWounded},
        {"never above the vitality", 24, StatusWounded, 25,
         [](Draws& d) { return d.range(100, 0) < 60 && d.range(-10, 0) <= -2; }, true, 25,
         StatusWounded},
        // Nothing to gain, yet logged, heard and the status brought up to date.
        {"at full vitality", 25, StatusActive, 25, [](Draws& d) { return d.range(100, 0) < 60; },
         true, 25, StatusWounded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatBattle b;
        b.fighter(0, "Ann", 5, 5);
        UnitRec& bea = b.fighter(1, "Bea", 6, 5);
        bea.Health = c.health;
        bea.Status = c.status;
        bea.Vitality = c.vitality;
        b.select(0);
        b.g.Bullet.Power = -10;
        SeedWhere(b.g, c.wanted);
        Draws d(b.g.rng);
        d.range(100, 0);
        const int points = c.cured ? d.range(-10, 0) : 0;

        ResolveCure(b.g, 0, 1);

        // The patient's status check names her; the healer's panel comes
        // back either way.
        if (c.cured) {
            const std::vector<std::string> log = {
                "Ann cured Bea for " + std::to_string(points) + " points",
                c.statusAfter == StatusActive ? "Selected Bea [active]" : "Selected Bea [wounded]",
                "Selected Ann [active]"};
            EXPECT_EQ(b.cv.log, log);
            EXPECT_EQ(b.cv.sounds, std::vector<std::string>{"weapons/med"});
        } else {
            EXPECT_EQ(b.cv.log, std::vector<std::string>{"Selected Ann [active]"});
            EXPECT_TRUE(b.cv.sounds.empty());
        }
        EXPECT_EQ(bea.Health, c.healthAfter == -1 ? c.health - points : c.healthAfter);
        EXPECT_EQ(bea.Status, c.statusAfter);
        EXPECT_TRUE(DrewAsForetold(b.g, d));
        EXPECT_EQ(b.g.CurUnit, 0);
    }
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
