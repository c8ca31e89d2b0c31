/*
 * Tests of the turn cycle. NewTurn refills time and energy for the team whose turn begins.
 * SelectNextUnit walks that team's fighters from the current one, heals the wounded, weakens the
 * immobile, skips the dead and those short of time, and passes the turn once every fighter was
 * looked at. Spend pays from one of a fighter's pools, and on the player's side a fighter left
 * below four time hands over at once. Player fighters take entries from 0 and the computer's from
 * 20. A computer turn with nothing to do comes straight back to the squad, so several tests see
 * two new turns from a single call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rules/sight.h"
#include "rules/turns.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// CurTeam -1 makes team 0 the next one; the zombie at entry 20 only fills the other side.
TEST(NewTurn, FirstTurnRefillsTheSquadAndSelectsItsFirstAbleFighter) {
    Battle b;
    struct Case {
        int strength, energy, expected;
    };
    // Half the strength is added, halves to even; past twice the strength
    // the pool settles at three times it.
    const Case cases[] = {{51, 0, 26}, {51, 1, 26}, {50, 110, 150}, {50, 25, 50}};
    for (int u = 0; u < 4; ++u) {
        UnitRec& f = b.fighter(u, "f" + std::to_string(u), u, 0);
        f.Strength = static_cast<uint8_t>(cases[u].strength);
        f.Energy = static_cast<int16_t>(cases[u].energy);
        f.Agility = static_cast<uint8_t>(10 + u);
        f.Time = 0;
    }
    b.fighter(20, "zombie", 40, 40);
    b.g.CurTeam = -1;

    NewTurn(b.g);

    ASSERT_FALSE(b.view.log.empty());
    EXPECT_EQ(b.view.log.front(), "New turn for team #0");
    for (int u = 0; u < 4; ++u) {
        // Time is refilled to twice the agility, which is 20 to 26 for agilities 10 to 13.
        EXPECT_EQ(b.g.Units[u].Time, 2 * (10 + u)) << u;
        EXPECT_EQ(b.g.Units[u].Energy, cases[u].expected) << u;
    }
    EXPECT_EQ(b.g.CurTeam, 0);
    // Fighter 0 is the first able one, so it is selected.
    EXPECT_EQ(b.g.CurUnit, 0);
}

// The player's fighters forget what they saw when the computer's team
// takes its turn, and only then. Bob, never selected, saw Zed; Zed is too
// slow ever to act, so the computer's turn hands straight back.
TEST(NewTurn, ThePlayersForgetTheirSightingsWhenTheComputersTurnBegins) {
    struct Case {
        int16_t endingTeam;
        std::vector<std::string> turns;
        bool forgotten;
    };
    // Ending team 0 starts the computer's turn, which Zed cannot use, so it returns; ending team 1
    // starts only the squad's turn.
    const Case cases[] = {{0, {"New turn for team #1", "New turn for team #0"}, true},
                          {1, {"New turn for team #0"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endingTeam);
        Battle b;
        b.fighter(0, "Ann", 10, 10);  // facing east, her back to Zed
        b.fighter(1, "Bob", 10, 12).Sighted[0] = 1;
        // An agility of 1 refills only 2 time, too little for Zed ever to act.
        b.fighter(20, "Zed", 3, 11).Agility = 1;
        b.select(c.endingTeam * 20);
        // At the start Zed is visible only because Bob has him sighted.
        ASSERT_TRUE(ThisVisible(b.g, 3, 11));

        NewTurn(b.g);

        std::vector<std::string> turns;
        for (const std::string& line : b.view.log)
            if (line.rfind("New turn", 0) == 0) turns.push_back(line);
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(b.g.CurUnit, 0);
        EXPECT_EQ(b.g.Units[1].Sighted[0], c.forgotten ? 0 : 1);
        EXPECT_EQ(ThisVisible(b.g, 3, 11), !c.forgotten);
        const auto zedsCell = std::count(b.view.paintedCells.begin(), b.view.paintedCells.end(),
                                         std::pair<int, int>{3, 11});
        EXPECT_EQ(zedsCell, c.forgotten ? 1 : 0);  // repainted without his figure
    }
}

// Half the strength is added at every turn of the team; past twice the
// strength the pool settles at three times it.
TEST(NewTurn, UnspentEnergyClimbsInStepsAndSettlesAtThreeTimesTheStrength) {
    Battle b;
    UnitRec& f = b.fighter(0, "Ann", 0, 0);
    f.Strength = 50;
    f.Energy = 0;
    b.g.CurTeam = -1;
    std::vector<int> energy;
    for (int turn = 0; turn < 7; ++turn) {
        NewTurn(b.g);  // the squad's turn every time: there is no other team
        energy.push_back(f.Energy);
    }
    // The pool climbs 25 a turn up to 100, which is not past twice the strength. The next step
    // reaches 125, which is, so the pool goes to 150 and stays there.
    EXPECT_EQ(energy, (std::vector<int>{25, 50, 75, 100, 150, 150, 150}));
}

// Space asks for the next fighter: with one able fighter it is selected
// again, once every other fighter of the team was looked at.
TEST(SelectNextUnit, TheOnlyAbleFighterIsSelectedAgainAfterTheOthers) {
    // Bob is current, Ann is dead and Cid's 3 time is too little. The walk after Bob looks at Cid,
    // wraps to Ann and comes back to Bob.
    Battle b;
    b.fighter(0, "Ann", 0, 0).Status = StatusDead;
    b.fighter(1, "Bob", 1, 0);
    b.fighter(2, "Cid", 2, 0).Time = 3;
    b.fighter(20, "zombie", 40, 40);
    b.select(1);

    SelectNextUnit(b.g);

    EXPECT_EQ(b.view.log, (std::vector<std::string>{
                              "0 time for Cid (#2)", "Ann (#0) is dead. Selecting the next one.",
                              "Selected Bob [active]", "Selected Bob [active]"}));
    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_EQ(b.g.CurTeam, 0);
    // Bob keeps his full 100 time. The two "Selected Bob" lines come from his status check and
    // from his panel.
    EXPECT_EQ(b.g.Units[1].Time, 100);
}

TEST(SelectNextUnit, LooksAtEveryFighterOnceThenPassesTheTurn) {
    Battle b;
    b.fighter(0, "Ann", 0, 0).Status = StatusDead;
    b.fighter(1, "Bob", 1, 0).Status = StatusDead;
    b.fighter(2, "Cid", 2, 0).Time = 3;
    b.fighter(3, "Dan", 3, 0).Time = 0;
    b.fighter(20, "zombie", 40, 40);
    // Nobody is selected and team 0 has the turn, so the walk begins at Ann, entry 0.
    b.select(-1);
    b.g.CurTeam = 0;

    SelectNextUnit(b.g);

    const std::vector<std::string> expected = {
        "Ann (#0) is dead. Selecting the next one.",
        "Bob (#1) is dead. Selecting the next one.",
        "0 time for Cid (#2)",
        "0 time for Dan (#3)",
        "New turn for team #1",
    };
    ASSERT_GE(b.view.log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(b.view.log[i], expected[i]);
    // The computer's fighter has nothing to do yet: the turn comes back and
    // the refilled squad's first able fighter waits for the player.
    EXPECT_TRUE(b.view.logged("New turn for team #0"));
    // The returning turn refills Cid and Dan, and Cid, the lower entry, is selected.
    EXPECT_EQ(b.g.CurTeam, 0);
    EXPECT_EQ(b.g.CurUnit, 2);
    // Passing the turn leaves the game running: nothing was quit.
    EXPECT_EQ(b.view.quits, 0);
}

TEST(SelectNextUnit, WoundedHealAndImmobileWeakenAtEveryLook) {
    Battle b;
    UnitRec& wounded = b.fighter(0, "Ann", 0, 0);
    wounded.Health = 30;
    wounded.Status = StatusWounded;
    UnitRec& immobile = b.fighter(1, "Bob", 1, 0);
    immobile.Health = 1;
    immobile.Status = StatusImmobile;
    b.fighter(2, "Cid", 2, 0);
    b.select(-1);

    SelectNextUnit(b.g);

    EXPECT_TRUE(b.view.logged("Ann (#0) is wounded and now +1"));
    EXPECT_TRUE(b.view.logged("Bob (#1) is immobile and now -1"));
    // Ann's 30 health rises to 31, which makes her active. Bob's 1 falls to 0, which makes him
    // dead. Cid is then the one selected.
    EXPECT_EQ(wounded.Health, 31);
    EXPECT_EQ(wounded.Status, StatusActive);
    EXPECT_EQ(immobile.Health, 0);
    EXPECT_EQ(immobile.Status, StatusDead);
    EXPECT_EQ(b.g.CurUnit, 2);
}

// With both squad fighters dead, the walk shows a single defeat message and sets GameOver.
TEST(SelectNextUnit, ATeamAllDeadEndsTheBattle) {
    Battle b;
    b.fighter(0, "Ann", 0, 0).Status = StatusDead;
    b.fighter(1, "Bob", 1, 0).Status = StatusDead;
    b.fighter(20, "zombie", 40, 40);
    b.select(-1);

    SelectNextUnit(b.g);

    EXPECT_TRUE(b.view.logged("Ann (#0) is dead. Selecting the next one."));
    EXPECT_TRUE(b.view.logged("Bob (#1) is dead. Selecting the next one."));
    ASSERT_EQ(b.view.messages.size(), 1u);
    EXPECT_EQ(b.view.messages[0], "Defeat. The end.");
    EXPECT_TRUE(b.g.GameOver);
}

// Ann never landed, so she is passed over and Bob is selected.
TEST(SelectNextUnit, AFighterThatNeverLandedIsLeftOutOfTheTurn) {
    Battle b;
    b.fighter(0, "Ann", 0, 0).Status = StatusNotLanded;
    b.fighter(1, "Bob", 1, 0);
    b.select(-1);

    SelectNextUnit(b.g);

    EXPECT_EQ(b.g.CurUnit, 1);
}

// Ann's agility of 1 gives her 2 time a turn, below the four a player fighter needs to keep the
// selection, and Bob is dead. No squad fighter can ever act, so the squad withdraws, ending the
// game with one quit.
TEST(NewTurn, ASquadThatCanNeverActWithdraws) {
    Battle b;
    b.fighter(0, "Ann", 0, 0).Agility = 1;
    b.fighter(1, "Bob", 1, 0).Status = StatusDead;
    b.fighter(20, "zombie", 40, 40);
    // CurTeam 1 makes this NewTurn the squad's.
    b.g.CurTeam = 1;

    NewTurn(b.g);

    EXPECT_TRUE(b.g.GameOver);
    ASSERT_EQ(b.view.messages.size(), 1u);
    EXPECT_EQ(b.view.messages[0], "Withdrawal. The end.");
    EXPECT_TRUE(b.view.logged(
        "No fighter of team #0 will ever have the time to act: the squad withdraws."));
    EXPECT_EQ(b.view.quits, 1);
}

TEST(Spend, PaysFromEachPoolOrRefuses) {
    struct Case {
        SpendKind kind;
        int pool;
        float amount;
        bool paid;
        int after;
        bool bump;  // the refusal sound
    };
    // A value no kind names pays nothing.
    const SpendKind noKind = static_cast<SpendKind>(99);
    // Traced: time 6 pays 6 down to 0, while time 5 cannot pay 6 and bumps. Energy 3 less 2.5
    // leaves 0.5. A durability cost of -1 raises 10 to 11. An empty ammo or durability pool and
    // money short by one refuse without a sound. Money 100 pays exactly 100.
    const Case cases[] = {
        {SpendKind::Time, 6, 6, true, 0, false},
        {SpendKind::Time, 5, 6, false, 5, true},
        {SpendKind::Energy, 3, 2.5f, true, 0, false},  // 0.5 is stored as 0, halves to even
        {SpendKind::Energy, 1, 2, false, 1, true},
        {SpendKind::Ammo, 0, 1, false, 0, false},
        {SpendKind::Ammo, 30, 1, true, 29, false},
        {SpendKind::Durab, 10, 1, true, 9, false},
        {SpendKind::Durab, 10, -1, true, 11, false},
        {SpendKind::Durab, 0, 1, false, 0, false},
        {SpendKind::Money, 100, 100, true, 0, false},
        {SpendKind::Money, 99, 100, false, 99, false},
        {noKind, 50, 1, false, 50, false},
    };
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 5, 5);  // the computer's: no hand-over
        b.select(20);
        auto pool = [&]() -> int {
            switch (c.kind) {
            case SpendKind::Energy: return f.Energy;
            case SpendKind::Ammo: return f.AmmoRounds;
            case SpendKind::Durab: return f.Hand.Durability;
            case SpendKind::Money: return b.g.Money;
            default: return f.Time;
            }
        };
        // Every pool starts at the same value, so the lambda reads the right one whatever the
        // kind.
        f.Time = f.Energy = f.AmmoRounds = f.Hand.Durability = static_cast<int16_t>(c.pool);
        b.g.Money = c.pool;
        const int kind = static_cast<int>(c.kind);

        EXPECT_EQ(Spend(b.g, c.amount, c.kind), c.paid) << kind << " " << c.pool;
        EXPECT_EQ(pool(), c.after) << kind << " " << c.pool;
        // Only refusals of time or energy play the bump sound.
        EXPECT_EQ(!b.view.sounds.empty() && b.view.sounds.back() == "bump/wound2", c.bump) << kind;
    }
}

TEST(Spend, AmmoGoesBackIntoTheHandItem) {
    Battle b;
    UnitRec& f = b.fighter(20, "zombie", 5, 5);
    b.select(20);
    f.Inventory[SlotHand].Code = "ak";
    f.Inventory[SlotHand].Rounds = 30;
    f.AmmoRounds = 30;

    // Besides AmmoRounds, the spent round also comes off the hand item's Rounds.
    ASSERT_TRUE(Spend(b.g, 1, SpendKind::Ammo));
    EXPECT_EQ(f.Inventory[SlotHand].Rounds, 29);
}

TEST(Spend, TimeRunningOutHandsOverInsideThePayment) {
    Battle b;
    b.fighter(0, "Ann", 0, 0).Time = 6;
    b.fighter(1, "Bob", 1, 0);
    b.select(0);

    // Ann's 6 less 3 leaves 3, below four, so Bob is selected before Spend returns; the payment
    // still counts as made.
    ASSERT_TRUE(Spend(b.g, 3, SpendKind::Time));
    EXPECT_EQ(b.g.Units[0].Time, 3);
    EXPECT_EQ(b.g.CurUnit, 1);
}

TEST(CheckStatus, StatusFollowsHealth) {
    struct Case {
        int health, status, healthAfter;
        bool wounded;
    };
    // The cases put the boundaries between 31 and 30, 16 and 15, and at 0. Health below 0 is
    // raised to 0, and any status below active marks the fighter as ever wounded.
    const Case cases[] = {{31, StatusActive, 31, false}, {30, StatusWounded, 30, true},
                          {16, StatusWounded, 16, true}, {15, StatusImmobile, 15, true},
                          {0, StatusDead, 0, true},      {-7, StatusDead, 0, true}};
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 5, 5);
        b.select(20);
        f.Health = static_cast<int16_t>(c.health);
        CheckStatus(b.g);
        EXPECT_EQ(f.Status, c.status) << c.health;
        EXPECT_EQ(f.Health, c.healthAfter) << c.health;
        EXPECT_EQ(f.EverWounded, c.wounded) << c.health;
    }
}

TEST(ShowStatus, RefreshesThePlayersPanelAndHandsOverBelowFourTime) {
    struct Case {
        int side, time;
        bool refreshed, handedOver;
    };
    // Side 0 is the player's: its panel is refreshed, and time 3 hands over while 4 does not. Side
    // 1's fighter gets neither, even at 3.
    const Case cases[] = {{0, 4, true, false}, {0, 3, true, true}, {1, 3, false, false}};
    for (const Case& c : cases) {
        Battle b;
        const int first = c.side * 20;
        b.fighter(first, "A", 0, 0).Time = static_cast<int16_t>(c.time);
        b.fighter(first + 1, "B", 1, 0);
        b.select(first);
        // A value no part of the panel answers to.
        const StatusMode noPart = static_cast<StatusMode>(99);
        ShowStatus(b.g, noPart);
        // The panel records the mode it was asked for, so its first entry is the unnamed mode.
        EXPECT_EQ(!b.view.panel.empty() && b.view.panel.front() == noPart, c.refreshed) << c.side;
        EXPECT_EQ(b.g.CurUnit == first + 1, c.handedOver) << c.side << " " << c.time;
    }
}

// The health bar comes with a finished log line naming the fighter and its
// status; the other parts of the panel log nothing, nor does any refresh
// for a fighter of another side.
TEST(ShowStatus, TheHealthBarComesWithTheSelectionLine) {
    struct Case {
        int side;
        StatusMode mode;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {0, StatusMode::Full, {"Selected Ann [wounded]"}},
        {0, StatusMode::Health, {"Selected Ann [wounded]"}},
        {0, StatusMode::Time, {}},
        {0, StatusMode::Energy, {}},
        {0, StatusMode::Stance, {}},
        {0, StatusMode::Durab, {}},
        {1, StatusMode::Full, {}},
        {1, StatusMode::Health, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " mode " << int(c.mode));
        Battle b;
        const int16_t entry = static_cast<int16_t>(c.side * 20);
        UnitRec& ann = b.fighter(entry, "Ann", 0, 0);
        ann.Health = 25;
        ann.Status = StatusWounded;
        b.select(entry);
        b.view.log.clear();

        ShowStatus(b.g, c.mode);

        EXPECT_EQ(b.view.log, c.log);
        // An empty pending text shows that every line logged was finished.
        EXPECT_EQ(b.view.pending, "");
    }
}

TEST(ShowStatus, AccuracyFollowsStanceMarksmanshipAndTheStopToggle) {
    struct Case {
        bool fireInMotion;
        int stance, marksmanship, accuracy;
    };
    const Case cases[] = {{false, StanceCrouch, 25, 32},
                          {false, StanceCrouch, 75, 98},
                          {false, StanceWalk, 50, 50},
                          {true, StanceWalk, 50, 40}};
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(0, "A", 0, 0);
        b.select(0);
        b.g.FireInMotion = c.fireInMotion;
        f.Stance = static_cast<uint8_t>(c.stance);
        f.Marksmanship = static_cast<uint8_t>(c.marksmanship);
        // Accuracy is recomputed when the stance part of the panel is shown.
        ShowStatus(b.g, StatusMode::Stance);
        EXPECT_EQ(f.Accuracy, c.accuracy) << c.fireInMotion << " " << c.marksmanship;
    }
}

TEST(EndUnitTurn, MovesOnOnceMoreFromTheFighterTheHandOverChose) {
    Battle b;
    b.fighter(0, "A", 0, 0);
    b.fighter(1, "B", 1, 0);
    b.fighter(2, "C", 2, 0);
    b.select(0);
    // Ending A's turn hands over to B, and the extra move past B lands on C.
    EndUnitTurn(b.g);
    EXPECT_EQ(b.g.CurUnit, 2);
}

// A left click on a fighter of the team: the search starts with it, so it
// is selected when able and the next able one otherwise.
TEST(SelectByClick, TheClickedFighterWhenAbleElseTheNextAbleOne) {
    // prepare changes the battle after Ann is selected. log is the whole log after the click, and
    // selected is the fighter that must end up current.
    struct Case {
        const char* what;
        int16_t clicked;
        std::function<void(Battle&)> prepare;
        std::vector<std::string> log;
        int16_t selected;
    };
    // Each selection names the fighter twice more: from its status check
    // and from its full panel.
    const Case cases[] = {
        {"an able fighter",
         2,
         [](Battle&) {},
         {"Selected Cy (#2)  from team #0", "Selected Cy [active]", "Selected Cy [active]"},
         2},
        {"the first fighter of the team",
         0,
         [](Battle& b) { b.select(1); },
         {"Selected Ann (#0)  from team #0", "Selected Ann [active]", "Selected Ann [active]"},
         0},
        {"the current fighter itself",
         0,
         [](Battle&) {},
         {"Selected Ann (#0)  from team #0", "Selected Ann [active]", "Selected Ann [active]"},
         0},
        {"a wounded fighter",
         1,
         [](Battle& b) {
             // Bob's 25 health heals to 26 at the look, which leaves him wounded, and the
             // selection moves on to Cy.
             b.g.Units[1].Health = 25;
             b.g.Units[1].Status = StatusWounded;
         },
         {"Selected Bob (#1)  from team #0", "Bob (#1) is wounded and now +1",
          "Selected Bob [wounded]", "Selected Cy [active]", "Selected Cy [active]"},
         2},
        {"a fighter without time",
         1,
         [](Battle& b) { b.g.Units[1].Time = 3; },
         {"Selected Bob (#1)  from team #0", "0 time for Bob (#1)", "Selected Cy [active]",
          "Selected Cy [active]"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b;
        b.fighter(0, "Ann", 1, 1);
        b.fighter(1, "Bob", 2, 1);
        b.fighter(2, "Cy", 3, 1);
        b.fighter(20, "Zed", 40, 40);
        b.select(0);
        // prepare can change the selection, as in the second case, where Bob is current when Ann
        // is clicked.
        c.prepare(b);

        SelectByClick(b.g, c.clicked);

        EXPECT_EQ(b.view.log, c.log);
        EXPECT_EQ(b.g.CurUnit, c.selected);
        // The click never passes the turn to the other team.
        EXPECT_EQ(b.g.CurTeam, 0);
    }
}

}  // namespace
}  // namespace bv::test
