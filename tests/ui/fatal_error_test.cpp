// The last guard of the start and of every event: whatever fault escapes,
// the player reads it in a message box and on standard error, and the
// program ends with status 1; nothing ever ends in an abort.
#include <gtest/gtest.h>

#include <ios>
#include <stdexcept>

#include "content/checked.h"
#include "play_fixture.h"
#include "screen/start.h"

namespace bv::testing {
namespace {

TEST(FatalError, TheStartReportsAnyFaultAndGivesStatusOne) {
    struct Case {
        std::function<int()> start;
        std::string text;
    } cases[] = {
        {[]() -> int { throw GameError("dat/apc.dat cannot be read: Permission denied"); },
         "dat/apc.dat cannot be read: Permission denied"},
        {[]() -> int {
             throw std::ios_base::failure("basic_filebuf::underflow error reading the file");
         },
         "An unexpected error stopped the game: basic_filebuf::underflow error reading the file"},
        {[]() -> int { throw 7; }, "An unexpected error stopped the game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MessageBoxAnswerer answerer;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunGuarded(c.start), 1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.substr(0, 10 + c.text.size()), "Brakvane: " + c.text);
        ASSERT_EQ(answerer.texts.size(), 1u);
        EXPECT_EQ(answerer.texts[0].substr(0, c.text.size()), c.text);
    }
    EXPECT_EQ(RunGuarded([] { return 0; }), 0);
}

TEST(FatalErrorDeathTest, AFaultInAnEventHandlerEndsTheProgramWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MessageBoxAnswerer answerer;
            DispatchGuarded([]() -> bool { throw std::out_of_range("vector::_M_range_check"); });
        },
        ::testing::ExitedWithCode(1),
        "Brakvane: An unexpected error stopped the game: vector::_M_range_check");
    EXPECT_TRUE(DispatchGuarded([] { return true; }));
}

}  // namespace
}  // namespace bv::testing
