#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "combat_view.h"
#include "content/catalogue.h"
#include "rules/actions.h"
#include "rules/hand.h"

namespace bv::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Ann stands on (10, 10) facing east, a sure shot (no scatter), Zed far
// away so that the battle goes on.
struct ActionBattle : CombatBattle {
    UnitRec& ann;
    ActionBattle() : ann(fighter(0, "Ann", 10, 10)) {
        ann.Marksmanship = 255;
        fighter(20, "Zed", 60, 40);
        select(0);
    }
};

TEST(UnitAct, ABurstStopsAtTheEmptyMagazineWithTheRoundsPaid) {
    ActionBattle b;
    WeaponRec& uzi = b.weapon("uzi", 30, 5);
    uzi.Modes[ModeBurst] = 5;
    uzi.Modes[ModeAuto] = 3;
    b.arm("uzi", 3);
    ASSERT_EQ(b.cv.ModeListSelectedText(), "Burst [5]");

    UnitAct(b.g, 400, 210);

    EXPECT_EQ(b.ann.Hand.Durability, 496);  // the fourth round's durability stays paid
    EXPECT_EQ(b.ann.Time, 80);
    EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 0);
    EXPECT_EQ(b.cv.sounds,
              (std::vector<std::string>{"weapons/uzi", "weapons/uzi", "weapons/uzi", "weapons/empty"}));
    EXPECT_EQ(b.g.Bullet.MuzzleX, 220);
    EXPECT_EQ(b.g.Bullet.MuzzleY, 210);
    EXPECT_EQ(b.g.Bullet.EndX, 20);

    // Full auto is 20 rounds, whatever the catalogue says.
    b.cv.sounds.clear();
    b.ann.Time = 200;
    b.ann.Inventory[SlotHand].Rounds = 30;
    b.cv.ModeListSelect(1);
    ASSERT_EQ(b.cv.ModeListSelectedText(), "Full auto");
    UnitAct(b.g, 400, 210);
    EXPECT_EQ(Count(b.cv.sounds, "weapons/uzi"), 20);
    EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 10);
    EXPECT_EQ(b.ann.Time, 100);
}

TEST(UnitAct, RefusedPaymentsEndTheActionWithTheirSounds) {
    struct Case {
        const char* name;
        int16_t durability, time;
        int rounds;
        std::vector<std::string> sounds;
        int16_t durabilityAfter, timeAfter;
    };
    const Case cases[] = {
        {"worn out", 0, 100, 5, {"ric/wood"}, 0, 100},
        {"no time", 50, 3, 5, {"bump/wound2"}, 50, 3},
        {"no rounds", 50, 100, 0, {"weapons/empty"}, 49, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionBattle b;
        b.weapon("uzi", 30, 5).Modes[ModeAimed] = 1;
        b.arm("uzi", c.rounds);
        b.ann.Hand.Durability = c.durability;
        b.ann.Time = c.time;
        b.ann.Side = 1;  // no hand-over for a fighter short of time
        UnitAct(b.g, 400, 210);
        EXPECT_EQ(b.cv.sounds, c.sounds);
        EXPECT_EQ(b.ann.Hand.Durability, c.durabilityAfter);
        EXPECT_EQ(b.ann.Time, c.timeAfter);
        EXPECT_TRUE(b.cv.trailDrawn.empty());
    }
}

// Paying the time of the second round leaves Ann below 4: Bea takes over
// inside that payment and pays the rest of the burst, that round's
// ammunition included, from Ann's muzzle.
TEST(UnitAct, ABurstHandsOverMidwayToTheNextFighter) {
    ActionBattle b;
    WeaponRec& uzi = b.weapon("uzi", 30, 5);
    uzi.Modes[ModeBurst] = 4;
    UnitRec& bea = b.fighter(1, "Bea", 10, 30);
    bea.Marksmanship = 255;
    b.select(1);
    b.arm("uzi", 10);
    b.select(0);
    b.arm("uzi", 10);
    b.ann.Time = 12;

    UnitAct(b.g, 400, 210);

    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_EQ(b.ann.Time, 2);
    EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 9);
    EXPECT_EQ(b.ann.Hand.Durability, 498);
    EXPECT_EQ(bea.Time, 90);
    EXPECT_EQ(bea.Inventory[SlotHand].Rounds, 7);
    EXPECT_EQ(bea.Hand.Durability, 498);
    EXPECT_EQ(b.g.Bullet.MuzzleX, 220);
    EXPECT_EQ(b.g.Bullet.EndY, 10);
}

TEST(UnitAct, AShotgunRoundSendsThirtyPelletsOfAThirtiethOfThePower) {
    const std::pair<int16_t, int16_t> powers[] = {{75, 2}, {45, 2}, {100, 3}};
    for (const auto& [power, pellet] : powers) {
        ActionBattle b;
        b.weapon("nova", power, 5).Modes[ModeAimed] = 1;
        b.arm("nova", 0, 0, 2);
        b.board(20, 10);
        UnitAct(b.g, 400, 210);
        EXPECT_TRUE(b.cv.logged("shotgun party"));
        EXPECT_EQ(b.cv.targets.size(), 30u) << power;
        EXPECT_EQ(b.g.Bullet.Power, pellet) << power;
        EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds2, 1);
    }
}

// Each trail is waited on while it shows: a lone shot's for about a tenth
// of a second; the trails of full auto and of a shotgun's thirty pellets
// share a little over half a second, so the volley does not drag.
TEST(UnitAct, TrailsStayLongEnoughToSeeAndAVolleyDoesNotDrag) {
    struct Case {
        const char* name;
        const char* code;
        int modeIndex;
        size_t trails;
        double eachAtLeast, eachAtMost, allAtMost;
    };
    const Case cases[] = {
        {"aimed shot", "uzi", 0, 1, 0.08, 0.12, 0.12},
        {"burst of three", "uzi", 1, 3, 0.08, 0.12, 0.36},
        {"full auto", "uzi", 2, 20, 0.02, 0.04, 0.65},
        {"shotgun round", "nova", 0, 30, 0.015, 0.03, 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionBattle b;
        WeaponRec& uzi = b.weapon("uzi", 30, 5);
        uzi.Modes[ModeAimed] = 1;
        uzi.Modes[ModeBurst] = 3;
        uzi.Modes[ModeAuto] = 1;
        b.weapon("nova", 75, 5).Modes[ModeAimed] = 1;
        b.arm(c.code, 30, c.modeIndex, 2);
        std::vector<double> waits;
        b.g.onWait = [&](double seconds) {
            const bool shown = std::any_of(b.cv.pixels.begin(), b.cv.pixels.end(),
                                           [](const auto& p) { return p.second == TrailColour; });
            EXPECT_TRUE(shown) << "a wait with no trail on the field";
            waits.push_back(seconds);
        };
        UnitAct(b.g, 400, 210);
        ASSERT_EQ(waits.size(), c.trails);
        for (double w : waits) {
            EXPECT_GE(w, c.eachAtLeast);
            EXPECT_LE(w, c.eachAtMost);
        }
        EXPECT_LE(std::accumulate(waits.begin(), waits.end(), 0.0), c.allAtMost);
        EXPECT_EQ(b.g.VolleyTraces, 1);  // the next lone shot waits its full time again
    }
}

TEST(UnitAct, ScatterWandersFromShotToShotWithTheDistance) {
    ActionBattle b;
    b.weapon("uzi", 30, 5).Modes[ModeBurst] = 3;
    b.arm("uzi", 10);
    b.ann.Marksmanship = 60;
    b.ann.Hand.Accuracy = 70;
    b.g.rng.seed(4);
    b.board(20, 10);
    UnitAct(b.g, 410, 210);  // ten cells east: 40 pixels of spread each way
    const auto [endX, endY] = b.cv.trailDrawn.back();
    EXPECT_NE(std::make_pair(endX, endY), std::make_pair(411, 210));
    EXPECT_LE(std::abs(endX - 410), 3 * 40 + 1);
    EXPECT_LE(std::abs(endY - 210), 3 * 40 + 1);

    // A click on the own cell fires without scatter.
    b.ann.Time = 100;
    UnitAct(b.g, 205, 205);
    EXPECT_EQ(b.cv.trailDrawn.back().second, 205);
}

TEST(UnitAct, TheLastKnifeThrownLiesWhereItLandsAndTheHandIsBare) {
    for (bool fullCell : {false, true}) {
        ActionBattle b;
        WeaponRec& knife = b.weapon("bowie", 20, 5);
        knife.Class = "m";
        knife.Supply = "knife";
        knife.Modes[ModeHit] = 1;
        knife.Modes[ModeThrow] = 1;
        b.arm("bowie", 1, 1);
        ASSERT_EQ(b.cv.ModeListSelectedText(), "Throw");
        if (fullCell)
            for (int s = 0; s < GroundSlots; ++s) b.g.GroundItems.at(s, 15, 10).Code = "7ak";

        UnitAct(b.g, 300, 210);

        EXPECT_TRUE(b.cv.logged("throw it"));
        EXPECT_EQ(b.g.Bullet.EndX, 15);
        const ItemRec& landed = b.g.GroundItems.at(0, 15, 10);
        EXPECT_EQ(landed.Code, fullCell ? "7ak" : "bowie");
        if (!fullCell) {
            EXPECT_EQ(landed.Rounds, 1);
        }
        EXPECT_TRUE(b.cv.logged("weapon dropped"));
        EXPECT_EQ(b.g.Units[120].CellX, 15);
        EXPECT_EQ(b.ann.Inventory[SlotHand].Code, "");
        EXPECT_EQ(b.ann.Hand.Code, "hand");
    }
}

TEST(UnitAct, AGrenadeBlowsUpWhereItsFlightEnds) {
    ActionBattle b;
    b.weapon("m67", 80, 10).Modes[ModeThrow] = 1;
    b.arm("m67", 3);
    b.g.rng.seed(9);
    UnitAct(b.g, 300, 250);  // lands one pixel past: (301, 251), cell (15, 12)
    EXPECT_TRUE(b.cv.logged("fire in the hole"));
    EXPECT_EQ(b.cv.blowups, (Cells{{14, 11}}));
    EXPECT_EQ(b.cv.sounds.back(), "weapons/gren40");
    EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 2);
    EXPECT_EQ(b.ann.Hand.Code, "m67");
    EXPECT_EQ(b.g.GroundItems.at(0, 15, 12).Code, "");
    EXPECT_EQ(b.g.Cells(15, 12).Strength, 160);  // the crater
}

TEST(UnitAct, AChargeIsSetOnTheEndCellAndItsItemLiesThere) {
    ActionBattle b;
    WeaponRec& c4 = b.weapon("c4", 200, 10);
    c4.Modes[ModeThrow] = 1;
    b.arm("c4", 1);
    UnitAct(b.g, 230, 230);
    EXPECT_TRUE(b.cv.logged("kaboom"));
    EXPECT_TRUE(b.cv.logged("charge 0 set"));
    EXPECT_EQ(b.g.Units[100].CellX, 11);
    EXPECT_EQ(b.g.Units[100].CellY, 11);
    EXPECT_EQ(b.g.GroundItems.at(0, 11, 11).Code, "c4");
    EXPECT_EQ(b.g.GroundItems.at(0, 11, 11).Rounds, 1);
    EXPECT_EQ(b.ann.Inventory[SlotHand].Code, "");
}

TEST(UnitAct, TheLauncherOfARifleFiresOnlyWithARoundInIt) {
    for (int launcherRounds : {0, 1}) {
        ActionBattle b;
        b.arm("m4m203", 30, 1, launcherRounds);
        b.ann.Hand.Durability = 100;
        ASSERT_EQ(b.cv.ModeListSelectedText(), "Secondary");
        UnitAct(b.g, 300, 210);
        EXPECT_TRUE(b.cv.logged("bloop'em"));
        if (launcherRounds == 0) {
            EXPECT_EQ(b.cv.sounds, std::vector<std::string>{"weapons/empty"});
            EXPECT_TRUE(b.cv.blowups.empty());
        } else {
            EXPECT_EQ(b.cv.sounds.front(), "weapons/bloop");
            EXPECT_EQ(b.cv.blowups.size(), 1u);
            EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds2, 0);
            EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 30);
            EXPECT_EQ(b.ann.Inventory[SlotHand].Code, "m4m203");  // a launcher stays in the hand
        }
    }
}

TEST(UnitAct, TheEntrenchingToolFoldsFreeAndDigsForItsTime) {
    ActionBattle b;
    WeaponRec& etool = b.weapon("etool", 10, 20);
    etool.Sound = "dig";
    b.weapon("etoolfold", 0, 0);
    b.arm("etool", 0, 3);
    ASSERT_EQ(b.cv.ModeListSelectedText(), "Fold");

    UnitAct(b.g, 205, 205);
    EXPECT_EQ(b.cv.log.back(), "dig it: fold");
    EXPECT_EQ(b.ann.Inventory[SlotHand].Code, "etoolfold");
    EXPECT_EQ(b.ann.Inventory[SlotHand].IsLong, 0);
    EXPECT_EQ(b.cv.modes, std::vector<std::string>{"Unfold"});
    EXPECT_EQ(b.ann.Time, 100);

    UnitAct(b.g, 205, 205);
    EXPECT_EQ(b.cv.log.back(), "dig it: unfold");
    EXPECT_EQ(b.ann.Inventory[SlotHand].IsLong, 1);
    EXPECT_EQ(b.cv.modes, (std::vector<std::string>{"Hit", "Dig", "Fill", "Fold"}));

    b.cv.ModeListSelect(1);
    UnitAct(b.g, 205, 205);
    EXPECT_EQ(b.cv.log.back(), "dig it: dig");
    EXPECT_EQ(b.cv.sounds.back(), "weapons/dig");
    EXPECT_EQ(b.g.Cells(10, 10).Strength, 180);
    EXPECT_EQ(b.ann.Time, 80);

    // Too little time: "dig it: " waits at the front of the next line.
    b.ann.Time = 10;
    b.ann.Side = 1;
    UnitAct(b.g, 205, 205);
    EXPECT_EQ(b.cv.pending, "dig it: ");
    EXPECT_EQ(b.cv.sounds.back(), "bump/wound2");
    EXPECT_EQ(b.g.Cells(10, 10).Strength, 180);
}

// Each class of the fire road calls out once before its rounds; a gun
// fires without a word.
TEST(UnitAct, TheFireRoadCallsOutByClass) {
    struct Case {
        const char* code;
        const char* shout;
    };
    const Case cases[] = {
        {"crossbow", "psst"}, {"anschutz", "varmint"}, {"mm1", "bloop'em"}, {"spas", "shotgun party"}, {"uzi", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ActionBattle b;
        b.weapon(c.code, 30, 5).Modes[ModeAimed] = 1;
        b.arm(c.code, 1, 0, 1);
        UnitAct(b.g, 400, 210);
        EXPECT_EQ(b.ann.Time, 95);  // one round, paid
        const std::vector<std::string> expected = *c.shout ? std::vector<std::string>{c.shout} : std::vector<std::string>{};
        std::vector<std::string> shouts;
        for (const std::string& line : b.cv.log)
            if (line != "weapon dropped" && line.rfind("dist:", 0) != 0) shouts.push_back(line);
        EXPECT_EQ(shouts, expected);
    }
}

TEST(UnitAct, TheMuzzleSitsOnTheFiguresEdgeItFaces) {
    const PosRec expected[8] = {{20, 10}, {0, 10}, {10, 0}, {10, 20}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
    for (int facing = 0; facing < 8; ++facing) EXPECT_EQ(MuzzleOffset(facing), expected[facing]) << facing;
}

}  // namespace
}  // namespace bv::test
