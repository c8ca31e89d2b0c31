#include <gtest/gtest.h>

#include "combat_view.h"
#include "rules/actions.h"
#include "rules/charges.h"
#include "rules/geometry.h"
#include "rules/markers.h"
#include "rules/turns.h"

namespace bv::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

struct ChargeBattle : CombatBattle {
    ChargeBattle() {
        WeaponRec& c4 = weapon("c4", 200, 10);
        c4.Accuracy = 150;
        fighter(0, "Ann", 30, 30);
        fighter(20, "Zed", 40, 40);
        select(0);
    }
    std::vector<std::string> chargeLines() const {
        std::vector<std::string> lines;
        for (const std::string& l : cv.log)
            if (l.rfind("charge ", 0) == 0) lines.push_back(l);
        return lines;
    }
};

TEST(ChargeAdd, NumbersChargesFromZeroWithTheC4sValues) {
    ChargeBattle b;
    ChargeAdd(b.g, 3, 4);
    ChargeAdd(b.g, 5, 6);
    EXPECT_EQ(b.chargeLines(), (std::vector<std::string>{"charge 0 set", "charge 1 set"}));
    const UnitRec& second = b.g.Units[101];
    EXPECT_EQ(second.Name, "charge");
    EXPECT_EQ(second.Time, 100);
    EXPECT_EQ(second.Hand.Power, 200);
    EXPECT_EQ(second.Hand.Accuracy, 150);
    EXPECT_EQ(second.CellX, 5);
    EXPECT_EQ(b.cv.paintedCells, (Cells{{3, 4}, {5, 6}}));

    // A full block takes no more.
    for (int i = 2; i < ChargeCapacity; ++i) ChargeAdd(b.g, 1, 1);
    ChargeAdd(b.g, 2, 2);
    EXPECT_EQ(b.g.BlockLast[BlockCharges], ChargeCapacity - 1);
    EXPECT_EQ(b.g.Units[120].Name, "");
}

TEST(ChargeRemove, TakesTheFirstChargeOfTheCellAndCloses) {
    ChargeBattle b;
    ChargeAdd(b.g, 1, 1);
    ChargeAdd(b.g, 2, 2);
    ChargeAdd(b.g, 2, 2);
    ChargeAdd(b.g, 3, 3);
    b.g.Units[102].Time = 55;
    b.cv.paintedCells.clear();
    ChargeRemove(b.g, 2, 2);
    EXPECT_EQ(b.g.BlockLast[BlockCharges], 2);
    EXPECT_EQ(b.g.Units[101].Time, 55);
    EXPECT_EQ(b.g.Units[102].CellX, 3);
    ChargeRemove(b.g, 9, 9);
    EXPECT_EQ(b.g.BlockLast[BlockCharges], 2);
    EXPECT_EQ(b.cv.paintedCells, (Cells{{2, 2}}));
}

TEST(ChargeTick, ACountsDownAtEveryNewTurnAndBlowsAtTheTenth) {
    ChargeBattle b;
    ChargeAdd(b.g, 10, 10);
    b.g.CurTeam = 1;
    NewTurn(b.g);
    ASSERT_GE(b.cv.log.size(), 3u);
    EXPECT_EQ(b.cv.log[1], "charge 0 counts 90");
    EXPECT_EQ(b.cv.log[2], "New turn for team #0");
    for (int i = 2; i <= 10; ++i) ChargeTick(b.g);
    const std::vector<std::string> lines = b.chargeLines();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10], "charge 0 counts 0");
    EXPECT_EQ(lines[11], "charge 0 blow");
    EXPECT_EQ(b.g.BlockLast[BlockCharges], -1);
    EXPECT_EQ(b.cv.blowups, (Cells{{10, 10}}));
    EXPECT_EQ(b.g.Cells(10, 10).Strength, 100);  // a crater of -100
}

TEST(ChargeTick, ChargesBlowingTogetherEachBlowOnceAndLaterOnesMoveDown) {
    ChargeBattle b;
    ChargeAdd(b.g, 10, 10);
    ChargeAdd(b.g, 20, 10);
    ChargeAdd(b.g, 5, 20);
    b.g.Units[100].Time = 10;
    b.g.Units[101].Time = 5;
    b.g.Units[102].Time = 50;
    b.cv.log.clear();
    ChargeTick(b.g);
    EXPECT_EQ(b.chargeLines(),
              (std::vector<std::string>{"charge 0 counts 0", "charge 0 blow", "charge 0 counts -5",
                                        "charge 0 blow", "charge 0 counts 40"}));
    EXPECT_EQ(b.g.BlockLast[BlockCharges], 0);
    EXPECT_EQ(b.g.Units[100].CellX, 5);
    EXPECT_EQ(b.cv.blowups, (Cells{{10, 10}, {20, 10}}));
}

TEST(ChargeBlow, EntersTheBlockColumnByColumnAndSparesTheCentre) {
    struct Case {
        int x, y;
        Cells entered;
    };
    const Case cases[] = {
        {5, 5, {{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}},
        {0, 0, {{0, 1}, {1, 0}, {1, 1}}},
        {75, 45, {{74, 44}, {74, 45}, {75, 44}}},
    };
    for (const Case& c : cases) {
        ChargeBattle b;
        for (int x = 0; x < MapWidth; ++x)
            for (int y = 0; y < MapHeight; ++y) b.board(x, y);
        ChargeAdd(b.g, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
        b.g.CurUnit = ChargeBase;
        ChargeBlow(b.g, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
        EXPECT_EQ(b.cv.targets, c.entered) << c.x << "," << c.y;
        EXPECT_EQ(b.cv.blowups, (Cells{{c.x, c.y}}));
        EXPECT_EQ(b.cv.sounds, std::vector<std::string>{"weapons/gren40"});
    }
}

TEST(ChargeBlow, FightersAroundAreShotAtButNotTheOneOnTheCharge) {
    ChargeBattle b;
    UnitRec& ann = b.g.Units[0];
    b.g.Cells(ann.CellX, ann.CellY).Occupant = -1;
    b.fighter(0, "Ann", 10, 10).Health = 250;
    b.fighter(1, "Bea", 11, 10).Health = 250;
    ChargeAdd(b.g, 10, 10);
    b.g.rng.seed(5);
    b.g.CurUnit = ChargeBase;
    ChargeBlow(b.g, 10, 10);
    int resolved = 0;
    for (const std::string& l : b.cv.log) resolved += l.rfind("dist: 1, ", 0) == 0;
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(b.g.Units[0].Health, 250);
    // A charge hits "with" nothing: it has no hand code.
    for (const std::string& l : b.cv.log)
        if (l.find(" hit ") != std::string::npos) {
            EXPECT_EQ(l.rfind("charge hit Bea with  and bring ", 0), 0u) << l;
        }
    EXPECT_EQ(b.g.CurUnit, ChargeBase);
}

// The crater is half the power of the blast's own hand, however much the
// cells around wore the projectile down, halves going to the even.
TEST(ChargeBlow, DigsACraterOfHalfItsPower) {
    struct Case {
        int16_t power, level, tile;  // a shallow trench below level 100
    };
    const Case cases[] = {{200, 100, 0}, {201, 100, 0}, {203, 98, 15}, {1, 200, 0}, {3, 198, 0}};
    for (const auto& [power, level, tile] : cases) {
        SCOPED_TRACE(power);
        ChargeBattle b;
        for (int i = 9; i <= 11; ++i)
            for (int j = 9; j <= 11; ++j) b.g.Cells(i, j).Kind = 2;  // trees all round
        b.g.Cells(10, 10) = CellRec{-1, 3, 0, 200, 0, 0, 0};         // a patterned surface
        ChargeAdd(b.g, 10, 10);
        b.g.Units[ChargeBase].Hand.Power = power;
        b.g.CurUnit = ChargeBase;
        ChargeBlow(b.g, 10, 10);
        EXPECT_EQ(b.g.Cells(10, 10).Strength, level);
        EXPECT_EQ(b.g.Cells(10, 10).Tile, tile);
    }
}

// The charges count down while the turn changes: a fighter the blast hits
// hands nothing over then, and the charge blows only once.
TEST(ChargeTick, ABlastAtANewTurnHandsNoTurnOver) {
    ChargeBattle b;
    UnitRec& ann = b.g.Units[0];
    ann.Time = 0;
    ann.Health = 250;
    b.g.Cells(30, 30).Occupant = 0;
    ChargeAdd(b.g, 31, 30);
    b.g.Units[100].Time = 10;
    b.g.CurTeam = 0;
    b.g.rng.seed(11);
    NewTurn(b.g);
    int blows = 0, turnsToComputer = 0;
    for (const std::string& l : b.cv.log) {
        blows += l == "charge 0 blow";
        turnsToComputer += l == "New turn for team #1";
    }
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(turnsToComputer, 1);
    EXPECT_EQ(b.g.CurTeam, 0);  // the computer's fighter did nothing: back to the squad
}

TEST(ChargeTick, ABlastThatKillsTheLastEnemyEndsTheBattle) {
    ChargeBattle b;
    UnitRec& zed = b.g.Units[20];
    zed.Health = 0;  // at 0, not yet marked dead: the blast's resolution kills it
    ChargeAdd(b.g, 40, 41);
    ChargeAdd(b.g, 1, 1);
    b.g.Units[100].Time = 10;
    b.g.Units[101].Time = 10;
    ChargeTick(b.g);
    EXPECT_TRUE(b.g.GameOver);
    EXPECT_EQ(b.cv.messages, std::vector<std::string>{"Victory. The end."});
    EXPECT_EQ(b.cv.blowups.size(), 1u);
}

// Ann throws her c4 from (10, 10) onto (12, 10), out of the blast's reach.
// Zed is too slow ever to act: each end of the squad's turn runs the
// computer's empty turn and comes back, two countdowns in all.
struct ThrowBattle : CombatBattle {
    static constexpr int16_t X = 12, Y = 10;
    UnitRec& ann;
    ThrowBattle() : ann(fighter(0, "Ann", 10, 10)) {
        weapon("c4", 200, 10).Modes[ModeThrow] = 1;
        ann.Marksmanship = 255;  // a sure throw
        fighter(20, "Zed", 60, 40).Agility = 1;
        select(0);
    }
    void throwC4() {
        arm("c4", 1);
        UnitAct(g, X * CellSize + 10, Y * CellSize + 10);
    }
    void endTurns(int n) {
        for (int i = 0; i < n; ++i) NewTurn(g);
    }
    ItemRec& ground(int slot) { return g.GroundItems.at(slot, X, Y); }
    // The codes on the cell, slot by slot, up to the last item.
    std::vector<std::string> groundCodes() {
        std::vector<std::string> codes;
        for (int s = 0; s < GroundSlots; ++s) codes.push_back(ground(s).Code);
        while (!codes.empty() && codes.back().empty()) codes.pop_back();
        return codes;
    }
    int markers() const { return ObjectsAt(g, X, Y, MarkerBase); }
    int blows() const {
        int n = 0;
        for (const std::string& l : cv.log) n += l.size() > 5 && l.substr(l.size() - 5) == " blow";
        return n;
    }
};

ItemRec Loose(const std::string& code, int rounds) {
    ItemRec item;
    item.Code = code;
    item.Capacity = 2;
    item.Rounds = static_cast<uint8_t>(rounds);
    return item;
}

// The c4 lying on the charge's cell is the charge: the blast spends it,
// one item per charge, and the cell's marker goes with its last item.
// Whatever else lies there stays.
TEST(ChargeTick, TheBlastSpendsItsC4AndLeavesWhatLiesBesideIt) {
    using Codes = std::vector<std::string>;
    struct Case {
        const char* what;
        Codes before;  // on the cell before the throws ("c4*2": a stack of two)
        bool marked;   // with a marker
        int first;     // charges thrown at once
        int later;     // charges thrown a turn (two countdowns) later
        Codes afterFirst;
        bool markedAfterFirst;
        Codes afterAll;
        bool markedAfterAll;
    };
    // clang-format off
    const Case cases[] = {
        {"one charge beside two items", {"ak", "", "med"}, true, 1, 0, {"ak", "", "med"}, true, {"ak", "", "med"}, true},
        {"the charge is the last item: the marker goes with it", {}, true, 1, 0, {}, false, {}, false},
        {"two charges blowing together, nothing else", {}, false, 2, 0, {}, false, {}, false},
        {"two charges blowing one after the other beside a medkit", {"med"}, true, 1, 1, {"med", "", "c4"}, true, {"med"}, true},
        {"a stack of c4 put down beside the charge is no charge", {"c4*2"}, true, 1, 0, {"c4"}, true, {"c4"}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThrowBattle b;
        for (size_t s = 0; s < c.before.size(); ++s) {
            ItemRec& item = b.ground(static_cast<int>(s));
            if (c.before[s] == "c4*2")
                item = Loose("c4", 2);
            else if (!c.before[s].empty())
                item = Loose(c.before[s], 1);
        }
        if (c.marked) WeaponAdd(b.g, ThrowBattle::X, ThrowBattle::Y);
        for (int i = 0; i < c.first; ++i) b.throwC4();
        b.endTurns(1);
        for (int i = 0; i < c.later; ++i) b.throwC4();
        ASSERT_EQ(b.g.BlockLast[BlockCharges], c.first + c.later - 1);
        ASSERT_EQ(b.blows(), 0);

        b.endTurns(4);  // the tenth countdown of the first charges
        EXPECT_EQ(b.blows(), c.first);
        EXPECT_EQ(b.groundCodes(), c.afterFirst);
        EXPECT_EQ(b.markers(), c.markedAfterFirst ? 1 : 0);

        b.endTurns(1);  // and of the later ones
        EXPECT_EQ(b.blows(), c.first + c.later);
        EXPECT_EQ(b.g.BlockLast[BlockCharges], -1);
        EXPECT_EQ(b.groundCodes(), c.afterAll);
        EXPECT_EQ(b.markers(), c.markedAfterAll ? 1 : 0);
    }
}

}  // namespace
}  // namespace bv::test
