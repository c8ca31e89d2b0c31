#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "content/shared.h"
#include "tests/core/loader_files.h"

namespace bv {
namespace {

using testing::ScratchFolder;

// --- countries ----------------------------------------------------------------

TEST(Countries, FixtureFileGivesCodesNamesAndATrailingEmptyText) {
    auto g = makeGame();
    g->baseDir = BV_FIXTURES "loaders/";
    LoadCountries(*g);
    std::vector<std::string> expect{"us", "United States", "gb", "United Kingdom", ""};
    EXPECT_EQ(g->Countries, expect);
    EXPECT_EQ(CountryName(*g, "gb"), "United Kingdom");
    EXPECT_EQ(CountryName(*g, "United States"), "");  // names are never compared
    EXPECT_EQ(CountryName(*g, "GB"), "");
    EXPECT_EQ(CountryName(*g, ""), "");  // the trailing empty text has no name after it
}

TEST(Countries, SeparatorsAndEmptyFile) {
    struct Case {
        std::string content;
        std::vector<std::string> list;
    } cases[] = {
        {"", {}},
        {"de\r\nGermany|fr|France", {"de", "Germany", "fr", "France"}},
        {"a||b", {"a", "", "b"}},
        {"a\nb\rc", {"a\nb\rc"}},  // a lone LF or CR is no separator
        {"a\r\r\nb", {"a\r", "b"}},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("dat/countries.dat", c.content);
        auto g = makeGame();
        g->baseDir = folder.base();
        g->Countries = {"old"};
        LoadCountries(*g);
        EXPECT_EQ(g->Countries, c.list) << c.content;
    }
}

TEST(Countries, MissingFileIsAnError) {
    ScratchFolder folder;
    auto g = makeGame();
    g->baseDir = folder.base();
    try {
        LoadCountries(*g);
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), "dat/countries.dat is missing");
    }
}

// --- names and numbers ----------------------------------------------------------

TEST(SmallRoutines, StatusNames) {
    auto g = makeGame();
    const std::pair<int16_t, const char*> cases[] = {
        {0, "not landed (!)"}, {1, "active"},           {2, "wounded"},           {3, "immobile"},
        {4, "dead"},           {5, "smth strange (!)"}, {-1, "smth strange (!)"},
    };
    for (auto [status, name] : cases) {
        g->Units[222].Status = status;
        EXPECT_EQ(StatusName(*g, 222), name);
    }
    EXPECT_THROW(StatusName(*g, 223), GameError);
}

TEST(SmallRoutines, PadNumber) {
    const std::pair<int16_t, const char*> cases[] = {
        {5, "    5"},     {0, "    0"},     {10, "   10"},  {9999, " 9999"},
        {10000, "10000"}, {32767, "32767"}, {-3, "    -3"}, {-32768, "    -32768"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(PadNumber(n), text) << n;
}

TEST(SmallRoutines, TwoDigits) {
    const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {125, "125"}};
    for (auto [n, text] : cases) EXPECT_EQ(TwoDigits(n), text) << n;
}

TEST(SmallRoutines, RandomRangeCoversItsEndsAndNothingElse) {
    auto g = makeGame();
    g->rng.seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(RandomRange(*g, 7, 0));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    seen.clear();
    for (int i = 0; i < 200; ++i) seen.insert(RandomRange(*g, 0, 0));
    EXPECT_EQ(seen, std::set<int>{0});

    // The upper end below the lower one follows the same formula.
    seen.clear();
    for (int i = 0; i < 200; ++i) seen.insert(RandomRange(*g, -3, 0));
    EXPECT_EQ(seen, (std::set<int>{-2, -1}));

    EXPECT_THROW(RandomRange(*g, 32767, -32768), GameError);
}

TEST(SmallRoutines, RoundingAndConversion) {
    const std::pair<double, double> halves[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
    };
    for (auto [v, r] : halves) EXPECT_EQ(RoundHalfEven(v), r) << v;

    EXPECT_EQ(ToInt16(32766.5, "x"), 32766);
    EXPECT_EQ(ToInt16(-32768.5, "x"), -32768);
    EXPECT_THROW(ToInt16(32767.5, "x"), GameError);
    EXPECT_THROW(ToInt16(-32769, "x"), GameError);
    EXPECT_THROW(ToInt16(std::nan(""), "x"), GameError);
    try {
        ToInt16(40000, "damage");
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), "damage is outside -32768..32767: 40000");
    }
}

// --- waits ----------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// Records the deadline of every wait the window is asked to live through;
// it sleeps through none of them, unless told to take `lag` in each.
struct LivingView : FieldView {
    std::vector<Clock::time_point> deadlines;
    Clock::duration lag{};
    void LiveUntil(Clock::time_point deadline) override {
        deadlines.push_back(deadline);
        std::this_thread::sleep_for(lag);
    }
};

Clock::duration SpanOf(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Every wait in which time passes, whatever its mode, lets the window live
// until it is over; a wait of no time does not reach the window at all.
TEST(Pause, EveryWaitLetsTheWindowLiveUntilItsEnd) {
    auto g = makeGame();
    LivingView view;
    g->view = &view;
    int unguarded = 0;
    g->onUnguardedYield = [&] { ++unguarded; };
    const PauseMode noMode = static_cast<PauseMode>(99);  // a value no mode names: no wait
    struct Case {
        int n;
        PauseMode mode;
        double pace;
        bool lives;
    } cases[] = {
        {20, PauseMode::Normal, 0.5, true},         {3, PauseMode::Yielding, 0.5, true},
        {7, PauseMode::YieldingTenth, 0.5, true},   {0, PauseMode::Yielding, 1.0, false},
        {-2, PauseMode::YieldingTenth, 1.0, false}, {5, noMode, 1.0, false},
        {20, PauseMode::Yielding, 0.0, false},      {20, PauseMode::Normal, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.n << " " << static_cast<int>(c.mode) << " pace " << c.pace);
        for (const bool busy : {true, false}) {
            view.deadlines.clear();
            unguarded = 0;
            g->Busy = busy;
            g->pace = c.pace;
            const Clock::time_point before = Clock::now();
            Pause(*g, c.n, c.mode);
            const Clock::time_point after = Clock::now();
            ASSERT_EQ(view.deadlines.size(), c.lives ? 1u : 0u);
            // A wait while the game is not busy would let input run inside it.
            EXPECT_EQ(unguarded, c.lives && !busy ? 1 : 0);
            if (!c.lives) continue;
            const Clock::duration span = SpanOf(PauseSeconds(c.n, c.mode) * c.pace);
            EXPECT_GE(view.deadlines[0] - span, before);
            EXPECT_LE(view.deadlines[0] - span, after);
        }
    }
    g->pace = 0;
    EXPECT_THROW(Pause(*g, 2147484, PauseMode::Normal), GameError);
}

// The frames of a run end each a wait's length after the previous one was
// due, however long the drawing between them takes; a run that fell
// behind still hands the window each wait, past its deadline.
TEST(Pause, ARunKeepsItsPaceAgainstARunningDeadline) {
    auto g = makeGame();
    g->Busy = true;
    LivingView view;
    g->view = &view;
    const Clock::duration span = SpanOf(PauseSeconds(20, PauseMode::Normal));
    for (const Clock::duration lag : {Clock::duration{}, 3 * span}) {
        SCOPED_TRACE(lag > Clock::duration{} ? "drawing lags" : "drawing takes no time");
        view.deadlines.clear();
        view.lag = lag;
        PacedRun run;
        for (int frame = 0; frame < 4; ++frame) run.Pause(*g, 20, PauseMode::Normal);
        ASSERT_EQ(view.deadlines.size(), 4u);
        for (size_t i = 1; i < view.deadlines.size(); ++i)
            EXPECT_EQ(view.deadlines[i] - view.deadlines[i - 1], span) << i;
    }
}

// --- inventory ------------------------------------------------------------------

// The slot is emptied of the current fighter's item but for its Extra
// value; its launcher's load goes only when asked.
TEST(SmallRoutines, InvSlotClearKeepsExtraAndTheSecondLoadAsAsked) {
    struct Case {
        SecondLoad second;
        ItemRec left;
    };
    const Case cases[] = {
        {SecondLoad::Kept, {"", 0, 270, "", 0, 0, "40gren", 1, 1}},
        {SecondLoad::Emptied, {"", 0, 270, "", 0, 0, "", 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.second));
        auto g = makeGame();
        g->CurUnit = 21;
        ItemRec& slot = g->Units[21].Inventory[3];
        slot = ItemRec{"m4m203", 1, 270, "5nato", 30, 12, "40gren", 1, 1};
        InvSlotClear(*g, 3, c.second);
        EXPECT_EQ(slot, c.left);
        EXPECT_THROW(InvSlotClear(*g, 101, c.second), GameError);
    }
}

}  // namespace
}  // namespace bv
