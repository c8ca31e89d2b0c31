/*
 * Tests UnitAct, the action of the current fighter's hand weapon, on a CombatBattle whose
 * CombatView records sounds, log lines, passed pixels, blowups and the shown modes. Each test
 * builds the weapon it needs, arms the fighter, acts towards a pixel and checks the time,
 * durability and rounds paid and where the trace ended. Cells are 20 pixels wide, so Ann on cell
 * (10, 10), facing east, fires from (220, 210).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "combat_view.h"
#include "content/catalogue.h"
#include "rules/actions.h"
#include "rules/hand.h"

namespace bv::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// How many times line appears, for sound lists where only one sound's count matters.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Ann stands on (10, 10) facing east, a sure shot (no scatter), Zed far
// away so that the battle goes on.
struct ActionBattle : CombatBattle {
    UnitRec& ann;
    ActionBattle() : ann(fighter(0, "Ann", 10, 10)) {
        // 255 drives the spread formula below zero at these distances, so every aim lands where it
        // was given.
        ann.Marksmanship = 255;
        fighter(20, "Zed", 60, 40);
        // Ann is current: every action below is hers unless a test selects another fighter.
        select(0);
    }
};

TEST(UnitAct, ABurstStopsAtTheEmptyMagazineWithTheRoundsPaid) {
    ActionBattle b;
    // The second number is the time each round pays, 5 here; each round also pays 1 durability.
    WeaponRec& uzi = b.weapon("uzi", 30, 5);
    uzi.Modes[ModeBurst] = 5;
    uzi.Modes[ModeAuto] = 3;
    b.arm("uzi", 3);
    ASSERT_EQ(b.cv.shownMode(), "Burst [5]");

    // Three rounds for a burst of five: three shots, then the fourth round pays its 5 time and 1
    // durability before it meets the empty magazine and clicks, leaving time 100 - 4 x 5 = 80.
    UnitAct(b.g, 400, 210);

    EXPECT_EQ(b.ann.Hand.Durability, 496);  // the fourth round's durability stays paid
    EXPECT_EQ(b.ann.Time, 80);
    EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 0);
    EXPECT_EQ(b.cv.sounds, (std::vector<std::string>{"weapons/uzi", "weapons/uzi", "weapons/uzi",
                                                     "weapons/empty"}));
    EXPECT_EQ(b.g.Bullet.MuzzleX, 220);
    EXPECT_EQ(b.g.Bullet.MuzzleY, 210);
    // The unscattered trace ends one pixel past the aim, at (401, 210), inside cell 20.
    EXPECT_EQ(b.g.Bullet.EndX, 20);

    // Full auto is 20 rounds, whatever the catalogue says.
    b.cv.sounds.clear();
    // 200 time pays twenty rounds of 5 with 100 to spare; 30 rounds leave 10.
    b.ann.Time = 200;
    b.ann.Inventory[SlotHand].Rounds = 30;
    HandModeSelect(b.g, 1);
    ASSERT_EQ(b.cv.shownMode(), "Full auto");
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
    // Only the empty magazine is found after paying: that case pays 1 durability and 5 time before
    // the click, while zero durability or too little time refuses before anything is paid.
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
        EXPECT_TRUE(b.cv.passed.empty());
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
    // Each arm follows a select, so both fighters get an uzi of 10 rounds; Ann is selected last
    // and acts.
    b.select(1);
    b.arm("uzi", 10);
    b.select(0);
    b.arm("uzi", 10);
    b.ann.Time = 12;

    // Ann pays round one whole (9 rounds, time 7, 499) and round two's time and durability (time
    // 2, 498); Bea pays round two's ammunition and rounds three and four: 7 rounds, 100 - 10 = 90
    // time, 498.
    UnitAct(b.g, 400, 210);

    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_EQ(b.ann.Time, 2);
    EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 9);
    EXPECT_EQ(b.ann.Hand.Durability, 498);
    EXPECT_EQ(bea.Time, 90);
    EXPECT_EQ(bea.Inventory[SlotHand].Rounds, 7);
    EXPECT_EQ(bea.Hand.Durability, 498);
    // The trace still starts at Ann's muzzle and stays on her row 10, not Bea's row 30.
    EXPECT_EQ(b.g.Bullet.MuzzleX, 220);
    EXPECT_EQ(b.g.Bullet.EndY, 10);
}

TEST(UnitAct, AShotgunRoundSendsThirtyPelletsOfAThirtiethOfThePower) {
    const std::pair<int16_t, int16_t> powers[] = {{75, 2}, {45, 2}, {100, 3}};
    // Pellet power is the round's power over 30, halves going to the even: 75 and 45 give 2.5 and
    // 1.5, both 2; 100 gives 3.33, so 3.
    for (const auto& [power, pellet] : powers) {
        ActionBattle b;
        b.weapon("nova", power, 5).Modes[ModeAimed] = 1;
        // Nothing in the first load, two shells in the second: the shot is paid from Rounds2,
        // which drops to 1.
        b.arm("nova", 0, 0, 2);
        b.board(20, 10);
        UnitAct(b.g, 400, 210);
        EXPECT_TRUE(b.cv.logged("shotgun party"));
        EXPECT_EQ(b.cv.targets.size(), 30u) << power;
        EXPECT_EQ(b.g.Bullet.Power, pellet) << power;
        EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds2, 1);
    }
}

// Every flight of an action ends knowing how many projectiles the action
// sends in all (the window shares one shot's showing of the trail among
// them): a lone shot 1, a burst of three 3, full auto 20, a shotgun
// round's pellets 30. The next lone shot counts 1 again.
TEST(UnitAct, EachFlightEndsKnowingTheVolleyItBelongsTo) {
    struct Case {
        const char* name;
        const char* code;
        int modeIndex;
        int volley;
    };
    const Case cases[] = {
        {"aimed shot", "uzi", 0, 1},
        {"burst of three", "uzi", 1, 3},
        {"full auto", "uzi", 2, 20},
        {"shotgun round", "nova", 0, 30},
    };
    // The volley as each flight ends.
    struct VolleyWatch : CombatView {
        const Game* g = nullptr;
        std::vector<int> volleys;
        void FlightEnds() override {
            // The base call comes first, so the flight is still counted in flightsEnded.
            CombatView::FlightEnds();
            volleys.push_back(g->VolleyTraces);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionBattle b;
        WeaponRec& uzi = b.weapon("uzi", 30, 5);
        uzi.Modes[ModeAimed] = 1;
        uzi.Modes[ModeBurst] = 3;
        uzi.Modes[ModeAuto] = 1;
        b.weapon("nova", 75, 5).Modes[ModeAimed] = 1;
        // 30 rounds and 2 in the second load cover every case's volley; the mode index picks
        // aimed, burst or full auto.
        b.arm(c.code, 30, c.modeIndex, 2);
        VolleyWatch watch;
        watch.g = &b.g;
        b.g.view = &watch;
        UnitAct(b.g, 400, 210);
        // Every flight reports the whole volley: the burst of three gives {3, 3, 3}.
        EXPECT_EQ(watch.volleys, std::vector<int>(static_cast<size_t>(c.volley), c.volley));
        EXPECT_EQ(watch.flightsEnded, c.volley);
        EXPECT_EQ(b.g.VolleyTraces, 1);
    }
}

// Where an uninterrupted trace from the muzzle towards `aim` stops: one
// pixel past the aim on the longer axis, and on the shorter one too when
// its difference is more than half the longer one's.
std::pair<int, int> TraceEnd(int mx, int my, int ax, int ay) {
    const int dx = ax - mx, dy = ay - my;
    const int n = std::max(std::abs(dx), std::abs(dy));
    // (d > 0) - (d < 0) is the sign of d. Example: muzzle (220, 210), aim (270, 290): dx 50, dy
    // 80, n 80; 160 > 80 and 100 > 80, so both axes pass, ending at (271, 291).
    auto past = [n](int d) { return 2 * std::abs(d) > n ? (d > 0) - (d < 0) : 0; };
    return {ax + past(dx), ay + past(dy)};
}

// Each projectile's aim is drawn around the one before it, x then y:
// spread = d x (100 - marksmanship + 100 - accuracy + d) / 20 pixels.
TEST(UnitAct, ScatterWandersFromShotToShotWithTheDistance) {
    struct Case {
        const char* name;
        uint8_t marksmanship;
        int16_t accuracy;
        int16_t px, py;
        int rounds;
        int spread;
    };
    // The distance d runs from Ann's cell (10, 10) to the aim's cell, in cells rounded to the
    // nearest whole.
    const Case cases[] = {
        {"ten cells east, a burst of three", 60, 70, 410, 210, 3, 40},  // s = 30 + 40 + 10
        {"half a pixel goes to the even", 61, 100, 410, 210, 1, 24},    // 10 x 49 / 20 = 24.5
        {"three east, four south: 5 cells", 50, 100, 270, 290, 1, 14},  // 5 x 55 / 20 = 13.75
        {"two cells diagonally: 2.83 is 3", 50, 100, 250, 250, 1, 8},   // 3 x 53 / 20 = 7.95
        {"a steady hand: no spread below 0", 255, 100, 410, 210, 2, 0},
        {"its own cell: no spread", 60, 70, 205, 205, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionBattle b;
        b.weapon("uzi", 30, 5).Modes[ModeBurst] = static_cast<int16_t>(c.rounds);
        b.arm("uzi", 10);
        ASSERT_EQ(b.cv.shownMode(), "Burst [" + std::to_string(c.rounds) + "]");
        b.ann.Marksmanship = c.marksmanship;
        b.ann.Hand.Accuracy = c.accuracy;
        b.g.rng.seed(4);
        // Draws reads the generator just seeded, so this copy foretells the draws UnitAct will
        // make; DrewAsForetold later checks that it made exactly these.
        Draws d(b.g.rng);
        double x = c.px, y = c.py;
        for (int round = 0; round < c.rounds; ++round) {
            // Each round is drawn around the aim before it, so the scatter adds up over a burst;
            // each axis is uniform in [-spread, +spread], then rounded.
            x = std::nearbyint((x - c.spread) + 2.0 * c.spread * d.uniform());
            y = std::nearbyint((y - c.spread) + 2.0 * c.spread * d.uniform());
        }
        const auto end = TraceEnd(220, 210, static_cast<int>(x), static_cast<int>(y));

        UnitAct(b.g, c.px, c.py);

        EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, 10 - c.rounds);
        ASSERT_FALSE(b.cv.passed.empty());
        EXPECT_EQ(b.cv.passed.back(), end);
        EXPECT_EQ(b.g.Bullet.EndX, end.first / 20);
        EXPECT_EQ(b.g.Bullet.EndY, end.second / 20);
        EXPECT_TRUE(DrewAsForetold(b.g, d));
    }
}

TEST(UnitAct, TheLastKnifeThrownLiesWhereItLandsAndTheHandIsBare) {
    for (bool fullCell : {false, true}) {
        ActionBattle b;
        WeaponRec& knife = b.weapon("bowie", 20, 5);
        knife.Class = ItemClass::MagazineGun;
        knife.Supply = "knife";
        knife.Modes[ModeHit] = 1;
        knife.Modes[ModeThrow] = 1;
        // One knife and mode index 1, Throw, so the throw uses up the last one.
        b.arm("bowie", 1, 1);
        ASSERT_EQ(b.cv.shownMode(), "Throw");
        if (fullCell)
            for (int s = 0; s < GroundSlots; ++s) b.g.GroundItems.at(s, 15, 10).Code = "7ak";

        // Aim (300, 210) ends one pixel past, at (301, 210), in cell (15, 10).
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
    EXPECT_EQ(b.cv.blowups, (Cells{{15, 12}}));
    EXPECT_EQ(b.cv.sounds.back(), "weapons/gren40");
    // Three grenades in the hand: one is thrown and the rest stay there.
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
    // From the muzzle (220, 210): dx 10, dy 20, n 20; only y passes a pixel (2 x 10 is not more
    // than 20), so the end is (230, 231), cell (11, 11).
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
        // 30 rounds in the rifle's load, 0 or 1 in the second load the launcher fires from; mode
        // index 1 is Secondary.
        b.arm("m4m203", 30, 1, launcherRounds);
        b.ann.Hand.Durability = 100;
        ASSERT_EQ(b.cv.shownMode(), "Secondary");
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
    // Mode index 3 is Fold, the fourth of Hit, Dig, Fill, Fold.
    b.arm("etool", 0, 3);
    ASSERT_EQ(b.cv.shownMode(), "Fold");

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

    HandModeSelect(b.g, 1);
    UnitAct(b.g, 205, 205);
    EXPECT_EQ(b.cv.log.back(), "dig it: dig");
    EXPECT_EQ(b.cv.sounds.back(), "weapons/dig");
    EXPECT_EQ(b.g.Cells(10, 10).Strength, 180);
    // 100 - 20: unfolding was free as well, and the dig paid the tool's 20.
    EXPECT_EQ(b.ann.Time, 80);

    // Too little time: "dig it: " waits at the front of the next line.
    b.ann.Time = 10;
    // Side 1 keeps the short fighter from handing over, so the refusal shows.
    b.ann.Side = 1;
    UnitAct(b.g, 205, 205);
    EXPECT_EQ(b.cv.pending, "dig it: ");
    EXPECT_EQ(b.cv.sounds.back(), "bump/wound2");
    EXPECT_EQ(b.g.Cells(10, 10).Strength, 180);
}

// Each class of the fire road calls out once before its rounds; a gun
// fires without a word. Darts, shotgun shells and launcher rounds are
// paid from the item's second load, everything else from its first.
TEST(UnitAct, TheFireRoadCallsOutAndPaysFromTheLoadOfItsClass) {
    struct Case {
        const char* code;
        const char* shout;
        int roundsAfter, rounds2After;
    };
    // Second-load classes end at 5 and 2, first-load ones at 4 and 3, all starting from 5 and 3.
    const Case cases[] = {
        {"crossbow", "psst", 5, 2}, {"anschutz", "varmint", 4, 3},
        {"mm1", "bloop'em", 5, 2},  {"spas", "shotgun party", 5, 2},
        {"uzi", "", 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ActionBattle b;
        b.weapon(c.code, 30, 5).Modes[ModeAimed] = 1;
        b.arm(c.code, 5, 0, 3);
        UnitAct(b.g, 400, 210);
        EXPECT_EQ(b.ann.Time, 95);  // one round, paid
        EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds, c.roundsAfter);
        EXPECT_EQ(b.ann.Inventory[SlotHand].Rounds2, c.rounds2After);
        const std::vector<std::string> expected =
            *c.shout ? std::vector<std::string>{c.shout} : std::vector<std::string>{};
        std::vector<std::string> shouts;
        for (const std::string& line : b.cv.log)
            if (line != "weapon dropped" && line.rfind("dist:", 0) != 0) shouts.push_back(line);
        EXPECT_EQ(shouts, expected);
    }
}

TEST(UnitAct, TheMuzzleSitsOnTheFiguresEdgeItFaces) {
    const PosRec expected[8] = {{20, 10}, {0, 10},  {10, 0}, {10, 20},
                                {20, 0},  {20, 20}, {0, 20}, {0, 0}};
    // Offsets within the 20-pixel figure: facing 0, east, takes the middle of the right edge (20,
    // 10), and facing 1, west, the left (0, 10); the diagonals take corners, as facing 7,
    // north-west, at (0, 0).
    for (int facing = 0; facing < 8; ++facing)
        EXPECT_EQ(MuzzleOffset(facing), expected[facing]) << facing;
}

}  // namespace
}  // namespace bv::test
