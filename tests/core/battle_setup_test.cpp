#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/battle_setup.h"
#include "rules/new_game.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// Notes what the start tells the window about itself, in order, and how
// many log lines were finished when the window was shown.
class StartView : public RecordingView {
public:
    std::vector<std::string> steps;
    size_t linesWhenShown = 0;

    void ShowStopState(bool fireInMotion) override {
        steps.push_back(fireInMotion ? "fire in motion" : "stop for fire");
    }
    void ShowWindow() override {
        steps.push_back("window shown");
        linesWhenShown = log.size();
    }
    void Progress(ProgressCommand command) override {
        if (command == ProgressCommand::Start) steps.push_back("progress shown");
        if (command == ProgressCommand::Stop) steps.push_back("progress closed");
    }
};

// The start on the shipped content: the start values, the window on the
// screen before the battle is built, and the battle the seed draws.
TEST(StartBattle, SetsTheStartValuesShowsTheWindowThenSetsUpTheBattleTheSeedDraws) {
    Battle b;
    b.loadShippedContent();
    StartView view;
    b.g.view = &view;

    StartBattle(b.g, 11);

    EXPECT_EQ(b.g.Money, 148000);
    EXPECT_EQ(b.g.CatalogIndex, 1);
    EXPECT_EQ(view.steps, (std::vector<std::string>{"stop for fire", "window shown",
                                                    "progress shown", "progress closed"}));
    EXPECT_EQ(view.linesWhenShown, 0u);
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log.front(), "New Game");
    EXPECT_EQ(b.g.Units[0].AwardCount[16], 2);
    EXPECT_EQ(b.g.Units[1].AwardCount[8], 2);
    EXPECT_FALSE(b.g.Busy);

    // The same battle as a new game on a generator seeded by hand: the
    // seed is the only one, and the start draws nothing of its own.
    Battle byHand;
    byHand.loadShippedContent();
    byHand.g.rng.seed(11);
    NewGame(byHand.g);
    EXPECT_EQ(view.log, byHand.view.log);
    for (int u : {0, 1, 20, 21, 22}) {
        EXPECT_EQ(b.g.Units[u].CellX, byHand.g.Units[u].CellX) << u;
        EXPECT_EQ(b.g.Units[u].CellY, byHand.g.Units[u].CellY) << u;
    }
    Draws next(byHand.g.rng);
    EXPECT_TRUE(DrewAsForetold(b.g, next));
}

}  // namespace
}  // namespace bv::test
