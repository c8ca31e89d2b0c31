#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/geometry.h"
#include "rules/new_game.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// A whole new game on the shipped content, in a copy of the program's
// folder so that nothing shipped is touched.
TEST(NewGame, DeploysTheSquadAndTheZombiesThenStartsThePlayersTurn) {
    Battle b;
    b.loadShippedContent();

    NewGame(b.g);
    AwardsPreset(b.g);

    const std::vector<std::string>& log = b.view.log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "New Game");
    std::vector<std::string> jumps;
    std::copy_if(log.begin(), log.end(), std::back_inserter(jumps), [](const std::string& line) {
        return line.size() > 7 && line.compare(line.size() - 7, 7, ". Jump!") == 0;
    });
    const int squad = b.g.BlockLast[BlockPlayer] + 1;
    ASSERT_EQ(static_cast<int>(jumps.size()), squad + 3);
    EXPECT_EQ(jumps[0], b.g.Units[0].Name + " (#0) from team #0. Jump!");
    EXPECT_EQ(jumps[squad], "zombie (#20) from team #1. Jump!");
    EXPECT_EQ(jumps[squad + 2], "zombie (#22) from team #1. Jump!");
    EXPECT_TRUE(b.view.logged("New turn for team #0"));

    for (int u : {0, 1, 20, 21, 22}) {
        const UnitRec& f = b.g.Units[u];
        EXPECT_EQ(f.Status, StatusActive) << u;
        EXPECT_EQ(b.g.Cells(f.CellX, f.CellY).Occupant, u);
        EXPECT_EQ(f.PixelX, f.CellX * 20);
    }
    // The squad lines up down the first free column.
    EXPECT_EQ(b.g.Units[0].CellX, b.g.Units[1].CellX);
    EXPECT_EQ(b.g.CurTeam, 0);
    EXPECT_EQ(TeamOf(b.g.CurUnit), 0);
    EXPECT_GE(b.g.unit().Time, 4);
    EXPECT_FALSE(b.g.Busy);
    EXPECT_EQ(b.g.Units[0].AwardCount[16], 2);
    EXPECT_EQ(b.g.Units[1].AwardCount[8], 2);
}

}  // namespace
}  // namespace bv::test
