// The hand-over from the fighter panel, seen from the searches and loops
// that go on after it: one hand-over gives one selection and at most one
// change of turn, and the weapon bar and the mode list stay the current
// fighter's.
#include <gtest/gtest.h>

#include <functional>

#include "combat_view.h"
#include "rules/actions.h"
#include "rules/hand.h"
#include "rules/hits.h"
#include "rules/path.h"
#include "rules/turns.h"

namespace bv::test {
namespace {

using Lines = std::vector<std::string>;

// Ann, wounded at 28 health, has no time left; Bob pays his last point but
// 3. The search his payment starts heals Ann once (her status check hands
// nothing over: the search is under way), passes Bob and then the turn,
// once. Zed, with agility 1, never has the time to act: the turn comes
// straight back, and the new search heals Ann once more before Bob, the
// first able fighter, is selected.
TEST(HandOver, AWoundedFighterShortOfTimeGivesOneChangeOfTurn) {
    Battle b;
    UnitRec& ann = b.fighter(0, "Ann", 0, 0);
    ann.Health = 28;
    ann.Status = StatusWounded;
    ann.Time = 0;
    UnitRec& bob = b.fighter(1, "Bob", 1, 0);
    bob.Time = 4;
    UnitRec& zed = b.fighter(20, "Zed", 40, 40);
    zed.Agility = 1;
    b.select(1);

    ASSERT_TRUE(Spend(b.g, 1, SpendKind::Time));

    const Lines expected = {
        "Ann (#0) is wounded and now +1", "Selected Ann [wounded]", "0 time for Bob (#1)",
        "New turn for team #1",           "0 time for Zed (#20)",   "New turn for team #0",
        "Ann (#0) is wounded and now +1", "Selected Ann [wounded]", "Selected Bob [active]",
        "Selected Bob [active]",
    };
    EXPECT_EQ(b.view.log, expected);
    EXPECT_EQ(ann.Health, 30);
    EXPECT_EQ(ann.Status, StatusWounded);
    EXPECT_EQ(ann.Time, 100);
    EXPECT_EQ(bob.Time, 100);
    EXPECT_EQ(zed.Time, 2);
    EXPECT_EQ(b.g.CurTeam, 0);
    EXPECT_EQ(b.g.CurUnit, 1);
}

// Eve, immobile at 15 health, has no time left; Bob pays his last point but
// 3 and nobody else can act. The search weakens Eve by 1 and passes the
// turn, and Bob is first again at the new one: one hand-over costs her 1
// health, not one per search nested in her status check (those would have
// bled her to death on the spot).
TEST(HandOver, AnImmobileFighterShortOfTimeWeakensOnceAHandOver) {
    Battle b;
    UnitRec& bob = b.fighter(0, "Bob", 1, 0);
    bob.Time = 4;
    UnitRec& eve = b.fighter(1, "Eve", 0, 0);
    eve.Health = 15;
    eve.Status = StatusImmobile;
    eve.Time = 0;
    UnitRec& zed = b.fighter(20, "Zed", 40, 40);
    zed.Agility = 1;
    b.select(0);

    ASSERT_TRUE(Spend(b.g, 1, SpendKind::Time));

    const Lines expected = {
        "Eve (#1) is immobile and now -1",
        "Selected Eve [immobile]",
        "0 time for Bob (#0)",
        "New turn for team #1",
        "0 time for Zed (#20)",
        "New turn for team #0",
        "Selected Bob [active]",
        "Selected Bob [active]",
    };
    EXPECT_EQ(b.view.log, expected);
    EXPECT_EQ(eve.Health, 14);
    EXPECT_EQ(eve.Status, StatusImmobile);
    EXPECT_EQ(b.g.CurTeam, 0);
    EXPECT_EQ(b.g.CurUnit, 0);
    EXPECT_EQ(bob.Time, 100);
}

// Cid's status check hands over to Ann, who is able: that selection stands,
// and the search Bob's payment started neither looks on nor passes the turn.
TEST(HandOver, ASelectionInsideTheSearchEndsItAndTheTurnGoesOn) {
    Battle b;
    UnitRec& ann = b.fighter(0, "Ann", 0, 0);
    UnitRec& bob = b.fighter(1, "Bob", 1, 0);
    bob.Time = 4;
    UnitRec& cid = b.fighter(2, "Cid", 2, 0);
    cid.Health = 20;
    cid.Status = StatusWounded;
    cid.Time = 0;
    b.fighter(20, "Zed", 40, 40);
    b.select(1);

    ASSERT_TRUE(Spend(b.g, 1, SpendKind::Time));

    const Lines expected = {
        "Cid (#2) is wounded and now +1",
        "Selected Cid [wounded]",
        "Selected Ann [active]",
        "Selected Ann [active]",
    };
    EXPECT_EQ(b.view.log, expected);
    EXPECT_EQ(cid.Health, 21);
    EXPECT_EQ(b.g.CurTeam, 0);
    EXPECT_EQ(b.g.CurUnit, 0);
    EXPECT_EQ(ann.Time, 100);
    EXPECT_EQ(bob.Time, 3);
}

// Ann pays the first turning step towards the cell and is left with 3: Bob
// is selected inside that payment and, as every turning step reads the
// current fighter afresh, makes the turn from there on. The walk itself
// was Ann's: Bob takes no step of it.
TEST(HandOver, AWalkEndsWhenATurnOnTheWayHandsOver) {
    Battle b;
    UnitRec& ann = b.fighter(0, "Ann", 10, 10);
    ann.Time = 4;
    ann.Facing = 1;  // west; the walk leads east
    UnitRec& bob = b.fighter(1, "Bob", 10, 20);
    bob.Facing = 2;  // north
    b.fighter(20, "Zed", 60, 40);
    b.select(0);
    b.g.KeepWalking = true;

    EXPECT_FALSE(WalkTo(b.g, 15, 10, 100));

    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_EQ(ann.Time, 3);
    EXPECT_EQ(ann.Facing, 1);
    EXPECT_EQ(ann.CellX, 10);
    // North to north-east on Ann's point, then east on Bob's own.
    EXPECT_EQ(bob.Facing, 0);
    EXPECT_EQ(bob.Time, 99);
    EXPECT_EQ(bob.CellX, 10);
    EXPECT_EQ(bob.CellY, 20);
}

// A squad fighter at 0 health dies of a shot while another fighter is
// current: its dropped hand showed "Hit", and the list comes back with the
// shooter's own modes and choice, the working rounds with them.
TEST(HandOver, AfterASquadFighterDiesTheListIsTheShootersAgain) {
    struct Case {
        int16_t shooter;
        const char* code;
        int mode;
        Lines modes;
        int rounds;  // the working counter of the chosen mode's load
    };
    const Case cases[] = {
        {1, "m4m203", 1, {"Aimed shot", "Secondary"}, 3},  // a player fighter's shot
        {20, "ak", 1, {"Aimed shot", "Burst [9]"}, 30},    // in the computer's turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CombatBattle b;
        UnitRec& ann = b.fighter(0, "Ann", 5, 5);
        ann.Health = 0;
        ann.Time = 0;
        ann.Inventory[SlotHand].Code = "med";
        UnitRec& shooter = b.fighter(c.shooter, "Shooter", 8, 5);
        b.fighter(c.shooter == 1 ? 20 : 1, "Other", 30, 30);
        b.select(c.shooter);
        b.arm(c.code, 30, c.mode, 3);
        b.g.Bullet.Power = 10;

        ResolveHit(b.g, c.shooter, 0);

        EXPECT_EQ(ann.Status, StatusDead);
        EXPECT_EQ(b.g.GroundItems.at(0, 5, 5).Code, "med");
        EXPECT_EQ(b.g.CurUnit, c.shooter);
        EXPECT_EQ(b.cv.modes, c.modes);
        EXPECT_EQ(b.cv.selectedMode, c.mode);
        EXPECT_EQ(shooter.ModeIndex, c.mode);
        EXPECT_EQ(shooter.AmmoRounds, c.rounds);
        EXPECT_EQ(b.g.HandCode, c.code);
    }
}

// A player action that pays 2 time twice. Ann with 5 time is left with 3
// by the first payment: the turn passes to Bob inside it and Bob pays the
// second, as any action goes on. Ann with 3 time, current although short
// of time (shown since she was browsed to), acts herself or not at all:
// she pays the first, cannot pay the second, and the turn passes to Bob
// only after the action.
TEST(HandOver, APlayerActionOfAFighterAlreadyShortOfTimeIsHersAlone) {
    struct Case {
        int16_t time;
        int16_t annAfter, bobAfter;
    };
    const Case cases[] = {{5, 3, 98}, {3, 1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Battle b;
        UnitRec& ann = b.fighter(0, "Ann", 0, 0);
        ann.Time = c.time;
        UnitRec& bob = b.fighter(1, "Bob", 1, 0);
        b.fighter(20, "Zed", 40, 40);
        b.select(0);
        std::vector<int16_t> payers;

        PlayerAction(b.g, [&] {
            for (int i = 0; i < 2; ++i) {
                payers.push_back(b.g.CurUnit);
                Spend(b.g, 2, SpendKind::Time);
            }
        });

        EXPECT_EQ(payers, (std::vector<int16_t>{0, int16_t(c.time == 5 ? 1 : 0)}));
        EXPECT_EQ(ann.Time, c.annAfter);
        EXPECT_EQ(bob.Time, c.bobAfter);
        EXPECT_EQ(b.g.CurUnit, 1);
        // Bob is selected once, and named twice: by his status check and by
        // his full panel.
        EXPECT_EQ(b.view.log, (Lines{"Selected Bob [active]", "Selected Bob [active]"}));
    }
}

// Ann, current although short of time (shown since she was browsed to),
// acts alone; whether the turn moves on after her action depends on what
// it did. Nothing done, or a payment refused, refreshes no panel: she
// stays current. A payment made came to a hand-over, which follows.
TEST(HandOver, AfterAnActionShortOfTimeTheTurnMovesOnlyWhenAHandOverCameDue) {
    struct Case {
        const char* what;
        std::function<void(Game&)> action;
        int16_t current;
    };
    const Case cases[] = {
        {"nothing", [](Game&) {}, 0},
        {"4 time refused", [](Game& g) { Spend(g, 4, SpendKind::Time); }, 0},
        {"1 round refused", [](Game& g) { Spend(g, 1, SpendKind::Ammo); }, 0},
        {"1 energy paid", [](Game& g) { Spend(g, 1, SpendKind::Energy); }, 1},
        {"the status checked", [](Game& g) { CheckStatus(g); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b;
        UnitRec& ann = b.fighter(0, "Ann", 0, 0);
        ann.Time = 3;
        b.fighter(1, "Bob", 1, 0);
        b.fighter(20, "Zed", 40, 40);
        b.select(0);

        PlayerAction(b.g, [&] { c.action(b.g); });

        EXPECT_EQ(b.g.CurUnit, c.current);
        EXPECT_EQ(ann.Time, 3);
        EXPECT_FALSE(b.g.HandOverDeferred);
        EXPECT_FALSE(b.g.HandOverPending);
    }
}

}  // namespace
}  // namespace bv::test
