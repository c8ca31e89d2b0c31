// The player's inputs through the door, headless: keys and buttons by
// name, as the windows hand them over, the door that drops them while the
// game is busy or over, and the info window's pages around an action of
// the battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rules/hand.h"
#include "rules/player_input.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// Ann (#0) on (5, 5) facing east with an AK in hand, Bob (#1) of her team
// on (2, 1), Zed (#20) of the computer's far away. Ann is current.
struct KeyBattle : Battle {
    KeyBattle() {
        fighter(0, "Ann", 5, 5).Inventory[SlotHand] = NewItem(g, "ak");
        fighter(1, "Bob", 2, 1);
        fighter(20, "Zed", 40, 40);
        select(0);
        HandItemSelect(g);
        view.log.clear();
    }
    UnitRec& ann = g.Units[0];
};

InputResult Key(Game& g, FieldKey key, int direction = -1) {
    return TakeInput(g, {.kind = InputKind::Key, .key = key, .direction = direction});
}

TEST(TakeInput, KeysPlayedByName) {
    struct Case {
        const char* what;
        FieldKey key;
        int direction;
        std::function<void(KeyBattle&)> expect;
    };
    const Case cases[] = {
        {"a step ahead: one cell east at the walk's 4 time and 1 energy", FieldKey::Step, 0,
         [](KeyBattle& b) {
             EXPECT_EQ(b.ann.CellX, 6);
             EXPECT_EQ(b.ann.CellY, 5);
             EXPECT_EQ(b.ann.Time, 96);
             EXPECT_EQ(b.ann.Energy, 99);
         }},
        {"a step north: only the turn to it, an eighth for a time point", FieldKey::Step, 2,
         [](KeyBattle& b) {
             EXPECT_EQ(b.ann.CellX, 5);
             EXPECT_EQ(b.ann.Facing, 2);
             EXPECT_EQ(b.ann.Time, 98);
         }},
        {"Esc: her time is gone and Bob, the next, is selected", FieldKey::EndTurn, -1,
         [](KeyBattle& b) {
             EXPECT_EQ(b.ann.Time, 0);
             EXPECT_EQ(b.g.CurUnit, 1);
         }},
        {"Space: Bob is selected, Ann keeps her time", FieldKey::NextUnit, -1,
         [](KeyBattle& b) {
             EXPECT_EQ(b.g.CurUnit, 1);
             EXPECT_EQ(b.ann.Time, 100);
         }},
        {"Enter: the pages open on Ann and the window is told", FieldKey::Info, -1,
         [](KeyBattle& b) {
             EXPECT_TRUE(b.g.InfoPages.open);
             EXPECT_EQ(b.g.InfoPages.owner, 0);
             EXPECT_EQ(b.view.infoShown, std::vector<bool>{true});
         }},
        {"M: the window is told to show its overview", FieldKey::Overview, -1,
         [](KeyBattle& b) { EXPECT_EQ(b.view.overviewToggles, 1); }},
        {"]: the burst after the aimed shot", FieldKey::NextMode, -1,
         [](KeyBattle& b) {
             EXPECT_EQ(b.g.ModeSelected, 1);
             EXPECT_EQ(b.view.shownMode(), "Burst [9]");
         }},
        {"[: nothing before the aimed shot", FieldKey::PrevMode, -1,
         [](KeyBattle& b) { EXPECT_EQ(b.g.ModeSelected, 0); }},
        {"any other key: nothing", FieldKey::Other, -1,
         [](KeyBattle& b) {
             EXPECT_EQ(b.g.CurUnit, 0);
             EXPECT_EQ(b.ann.Time, 100);
             EXPECT_EQ(b.view.log, std::vector<std::string>{});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyBattle b;
        EXPECT_TRUE(Key(b.g, c.key, c.direction).taken);
        EXPECT_FALSE(b.g.Busy);
        c.expect(b);
    }
}

// Ann is wounded: every key first passes the turn on to Bob. A step, an
// Esc or a Space meant for her is then not carried out by him; the other
// keys still are.
TEST(TakeInput, AKeyForAFighterWhoCannotActPassesTheTurnOnFirst) {
    struct Case {
        FieldKey key;
        int direction;
        int16_t bobsTime;
        int toggles;
    };
    const Case cases[] = {
        {FieldKey::Step, 0, 100, 0},
        {FieldKey::EndTurn, -1, 100, 0},
        {FieldKey::NextUnit, -1, 100, 0},
        {FieldKey::Overview, -1, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        KeyBattle b;
        b.ann.Health = 25;
        b.ann.Status = StatusWounded;
        const UnitRec& bob = b.g.Units[1];

        Key(b.g, c.key, c.direction);

        EXPECT_EQ(b.g.CurUnit, 1);
        EXPECT_EQ(bob.CellX, 2);
        EXPECT_EQ(bob.Time, c.bobsTime);
        EXPECT_EQ(b.view.overviewToggles, c.toggles);
    }
}

// An input given no kind is none: not even a key that, for a wounded Ann,
// would pass the turn on to Bob.
TEST(TakeInput, AnInputOfNoKindDoesNothing) {
    KeyBattle b;
    b.ann.Health = 25;
    b.ann.Status = StatusWounded;
    const uint32_t selections = b.g.Selections;

    EXPECT_FALSE(TakeInput(b.g, PlayerInput{}).taken);

    EXPECT_EQ(b.g.CurUnit, 0);
    EXPECT_EQ(b.g.Selections, selections);
    EXPECT_EQ(b.ann.Time, 100);
    EXPECT_FALSE(b.g.Busy);
    EXPECT_EQ(b.view.log, std::vector<std::string>{});
}

// The buttons, the list, the counter and the menus, by name.
TEST(TakeInput, TheBattleWindowsButtonsByName) {
    struct Case {
        const char* what;
        PlayerInput input;
        std::function<void(KeyBattle&)> expect;
    };
    const Case cases[] = {
        {"End Turn",
         {.kind = InputKind::EndTurn},
         [](KeyBattle& b) {
             EXPECT_TRUE(b.view.logged("New turn for team #1"));
             EXPECT_TRUE(b.view.logged("New turn for team #0"));
             EXPECT_EQ(b.g.CurTeam, 0);
         }},
        {"the prone button: two steps of stance at 4 each",
         {.kind = InputKind::Stance, .index = 0},
         [](KeyBattle& b) {
             EXPECT_EQ(b.ann.Stance, StanceProne);
             EXPECT_EQ(b.ann.Time, 92);
         }},
        {"stop for fire: fire in motion for 4",
         {.kind = InputKind::StopForFire},
         [](KeyBattle& b) {
             EXPECT_TRUE(b.g.FireInMotion);
             EXPECT_EQ(b.ann.Time, 96);
         }},
        {"the list's second entry",
         {.kind = InputKind::ModeChoice, .index = 1},
         [](KeyBattle& b) { EXPECT_EQ(b.g.ModeSelected, 1); }},
        {"an entry the list does not have",
         {.kind = InputKind::ModeChoice, .index = 5},
         [](KeyBattle& b) { EXPECT_EQ(b.g.ModeSelected, 0); }},
        {"the enemy counter, enemies 0 and 2 sighted",
         {.kind = InputKind::EnemyCounter},
         [](KeyBattle& b) {
             EXPECT_EQ(b.view.lastSeenEnemies, std::vector<int>{2});
             EXPECT_EQ(b.view.centred, std::vector<int>{22});
         }},
        {"Personal Info",
         {.kind = InputKind::OpenInfo},
         [](KeyBattle& b) {
             EXPECT_TRUE(b.g.InfoPages.open);
             EXPECT_EQ(b.view.infoShown, std::vector<bool>{true});
         }},
        {"Exit",
         {.kind = InputKind::Exit},
         [](KeyBattle& b) {
             EXPECT_TRUE(b.g.GameOver);
             EXPECT_EQ(b.view.messages, std::vector<std::string>{"Withdrawal. The end."});
             EXPECT_EQ(b.view.quits, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyBattle b;
        b.fighter(21, "Yul", 41, 40);
        b.fighter(22, "Xan", 42, 40);
        b.ann.Sighted[0] = 1;
        b.ann.Sighted[2] = 1;
        std::filesystem::create_directories(b.folder + "dat");
        EXPECT_TRUE(TakeInput(b.g, c.input).taken);
        c.expect(b);
    }
}

// While an input runs, and once the battle is over, the door takes none:
// nothing moves, nothing is paid, nothing is logged.
TEST(TakeInput, DropsInputWhileBusyOrOnceTheBattleIsOver) {
    const PlayerInput inputs[] = {
        {.kind = InputKind::Key, .key = FieldKey::Step, .direction = 0},
        {.kind = InputKind::FieldClick, .button = MouseButton::Right, .x = 310, .y = 110},
        {.kind = InputKind::EndTurn},
        {.kind = InputKind::OpenInfo},
        {.kind = InputKind::Exit},
        {.kind = InputKind::LeaveBattle},
    };
    for (const bool over : {false, true}) {
        for (const PlayerInput& input : inputs) {
            SCOPED_TRACE(::testing::Message()
                         << (over ? "over, " : "busy, ") << static_cast<int>(input.kind));
            KeyBattle b;
            (over ? b.g.GameOver : b.g.Busy) = true;
            EXPECT_FALSE(TakeInput(b.g, input).taken);
            EXPECT_EQ(b.ann.CellX, 5);
            EXPECT_EQ(b.ann.Time, 100);
            EXPECT_EQ(b.ann.Facing, 0);
            EXPECT_FALSE(b.g.InfoPages.open);
            EXPECT_EQ(b.view.log, std::vector<std::string>{});
            EXPECT_EQ(b.view.quits, 0);
            EXPECT_EQ(b.g.Busy, !over);
        }
    }
}

// The pages are open on Ann with her spare rifle on the mouse, taken from
// pocket 7, and a clip lies on (6, 5). A step east finds the rifle back in
// her pocket and her page written back to (5, 5); afterwards the page is
// read from her new cell and the window told to show it.
TEST(TakeInput, AnActionOfTheBattleFindsEveryItemInItsPlace) {
    KeyBattle b;
    b.ann.Inventory[7] = NewItem(b.g, "ak");
    b.g.GroundItems(0, 6, 5) = NewItem(b.g, "7ak");
    ASSERT_TRUE(TakeInput(b.g, {.kind = InputKind::OpenInfo}).taken);
    const InputResult took =
        TakeInput(b.g, {.kind = InputKind::InfoSlotClick, .button = MouseButton::Left, .index = 7});
    ASSERT_TRUE(took.taken);
    ASSERT_EQ(took.click.step, DragStep::Taken);
    ASSERT_EQ(b.ann.Inventory[SlotDrag].Code, "ak");

    Key(b.g, FieldKey::Step, 0);

    EXPECT_EQ(b.ann.CellX, 6);
    EXPECT_EQ(b.ann.Inventory[7].Code, "ak");
    EXPECT_EQ(b.ann.Inventory[SlotDrag].Code, "");
    EXPECT_EQ(b.g.InfoPages.drag.flgDrag, -1);
    EXPECT_EQ(b.g.GroundItems(0, 5, 5).Code, "");
    EXPECT_TRUE(b.g.InfoPages.open);
    EXPECT_EQ(b.ann.Inventory[SlotGroundFirst].Code, "7ak");
    EXPECT_EQ(b.view.infoRefreshes, 1);
}

// With an item on the mouse the player's close and browse are refused;
// once it is put down, the close closes the pages and the window is told.
TEST(TakeInput, TheInfoWindowsCloseAndBrowseWaitForTheMouse) {
    KeyBattle b;
    b.ann.Inventory[7] = NewItem(b.g, "ak");
    TakeInput(b.g, {.kind = InputKind::OpenInfo});
    TakeInput(b.g, {.kind = InputKind::InfoSlotClick, .button = MouseButton::Left, .index = 7});

    EXPECT_TRUE(TakeInput(b.g, {.kind = InputKind::InfoClose}).taken);
    EXPECT_TRUE(TakeInput(b.g, {.kind = InputKind::InfoBrowse, .index = 1}).taken);
    EXPECT_TRUE(b.g.InfoPages.open);
    EXPECT_EQ(b.g.CurUnit, 0);
    EXPECT_EQ(b.view.infoShown, std::vector<bool>{true});

    TakeInput(b.g, {.kind = InputKind::InfoSlotClick, .button = MouseButton::Left, .index = 8});
    EXPECT_TRUE(TakeInput(b.g, {.kind = InputKind::InfoClose}).taken);
    EXPECT_FALSE(b.g.InfoPages.open);
    EXPECT_EQ(b.ann.Inventory[8].Code, "ak");
    EXPECT_EQ(b.view.infoShown, (std::vector<bool>{true, false}));
    // The window's inputs find no pages now.
    EXPECT_FALSE(TakeInput(b.g, {.kind = InputKind::InfoClose}).taken);
    EXPECT_FALSE(
        TakeInput(b.g, {.kind = InputKind::InfoSlotClick, .button = MouseButton::Left, .index = 8})
            .taken);
}

// Bob, browsed to, has no time left and holds his spare rifle on the mouse when
// the window system closes the battle window: the rifle goes down, the pages
// close without handing the turn on, nothing is written and the program
// ends.
TEST(TakeInput, LeavingTheBattleClosesThePagesAndWritesNothing) {
    KeyBattle b;
    b.g.Units[1].Time = 0;
    b.g.Units[1].Inventory[7] = NewItem(b.g, "ak");
    TakeInput(b.g, {.kind = InputKind::OpenInfo});
    TakeInput(b.g, {.kind = InputKind::InfoBrowse, .index = 1});
    ASSERT_EQ(b.g.CurUnit, 1);
    TakeInput(b.g, {.kind = InputKind::InfoSlotClick, .button = MouseButton::Left, .index = 7});
    ASSERT_EQ(b.g.Units[1].Inventory[SlotDrag].Code, "ak");
    const uint32_t selections = b.g.Selections;

    EXPECT_TRUE(TakeInput(b.g, {.kind = InputKind::LeaveBattle}).taken);

    EXPECT_TRUE(b.g.GameOver);
    EXPECT_FALSE(b.g.InfoPages.open);
    EXPECT_EQ(b.g.Units[1].Inventory[7].Code, "ak");
    EXPECT_EQ(b.g.Units[1].Inventory[SlotDrag].Code, "");
    EXPECT_EQ(b.g.Selections, selections);
    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_EQ(b.view.quits, 1);
    EXPECT_EQ(b.view.messages, std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(b.folder + "dat/apc.dat"));
}

// The window system closes the battle window twice inside the first wait
// of Ann's walk from (5, 5) to (8, 5): neither close is taken then, the
// walk goes on to its end, and then the battle is left once, as it stands:
// no end message, nothing written.
// The window's animation of a step, where the player's input can arrive
// while the step's frames wait.
struct StepWatchingView : RecordingView {
    std::function<void()> onStep;
    void FighterStepped(int unit, int fromX, int fromY, bool seen) override {
        RecordingView::FighterStepped(unit, fromX, fromY, seen);
        if (onStep) onStep();
    }
};

TEST(TakeInput, AClosePutInDuringAnActionLeavesTheBattleOnceItIsOver) {
    KeyBattle b;
    StepWatchingView view;
    b.g.view = &view;
    const PlayerInput click{
        .kind = InputKind::FieldClick, .button = MouseButton::Left, .x = 170, .y = 110};
    ASSERT_TRUE(TakeInput(b.g, click).taken);  // facing it already: the first click aims
    std::vector<bool> taken;
    view.onStep = [&] {
        if (!taken.empty()) return;
        for (int i = 0; i < 2; ++i)
            taken.push_back(TakeInput(b.g, {.kind = InputKind::LeaveBattle}).taken);
        EXPECT_FALSE(b.g.GameOver);
        EXPECT_EQ(view.quits, 0);
    };
    EXPECT_TRUE(TakeInput(b.g, click).taken);

    EXPECT_EQ(taken, (std::vector<bool>{false, false}));
    EXPECT_EQ(b.ann.CellX, 8);
    EXPECT_EQ(b.ann.Time, 88);
    EXPECT_TRUE(b.g.GameOver);
    EXPECT_EQ(view.quits, 1);
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(b.folder + "dat/apc.dat"));
    EXPECT_FALSE(TakeInput(b.g, {.kind = InputKind::LeaveBattle}).taken);
    EXPECT_EQ(view.quits, 1);
}

}  // namespace
}  // namespace bv::test
