// The facing table dat/ori.dat: its numbers read the same under any
// locale, and a file that cannot be read is named with the reason.
#include <gtest/gtest.h>

#include "content/facing_table.h"
#include "tests/core/loader_files.h"

namespace bv::testing {
namespace {

TEST(FacingTable, NumbersShowInPlainDecimalUnderACommaDecimalLocale) {
    ScratchFolder folder;
    folder.write("dat/ori.dat",
                 "0, 1, 0, 90.0, 0\r\n"
                 "1, -1, 0, 1.50, 0\r\n"
                 "2, 0, -1, +7, 0\r\n"
                 "3, 0, 1, 1e3, 0\r\n"
                 "4, 1, -1, \"2.5\", 0\r\n"
                 "5, 1, 1, 2,5\r\n");
    auto g = makeGame();
    g->baseDir = folder.base();
    CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no de_DE locale here; scripts/deps.sh makes one";
    const char* shown[] = {"90", "1.5", "7", "1000", "2.5"};  // a quoted value is text
    for (int facing = 0; facing < 5; ++facing)
        EXPECT_EQ(FacingName(*g, facing), shown[facing]) << facing;
    // A comma always separates values, whatever the locale writes: 2,5 is
    // the fourth and fifth value of the last record.
    EXPECT_EQ(FacingName(*g, 5), "2");
}

TEST(FacingTable, AFileThatCannotBeReadNamesItAndTheReason) {
    std::vector<UnreadableCase> cases = unreadableCases();
    cases.push_back({"missing", "is missing"});
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        if (std::string(c.what) != "missing") makeUnreadable(c, folder.path("dat/ori.dat"));
        auto g = makeGame();
        g->baseDir = folder.base();
        try {
            FacingName(*g, 0);
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), "dat/ori.dat " + c.reason);
        }
    }
}

}  // namespace
}  // namespace bv::testing
