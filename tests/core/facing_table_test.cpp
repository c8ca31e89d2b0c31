// The facing table dat/ori.dat: read whole at the start, its numbers read
// the same under any locale, and a file that cannot be read or holds too
// few records is named with the reason.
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
                 "\r\n"
                 "5, 1, 1, 2,5\r\n"
                 "6, -1, 1, \"a, b\", 0\r\n"
                 "7, -1, -1, -0.25, 0\r\n"
                 "what follows the eighth record is not read\r\n");
    auto g = makeGame();
    g->baseDir = folder.base();
    CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no de_DE locale here; scripts/deps.sh makes one";
    LoadFacingTable(*g);
    // A quoted value is text, commas and all. A comma always separates
    // values, whatever the locale writes: 2,5 is the fourth and fifth value
    // of its record.
    const char* shown[] = {"90", "1.5", "7", "1000", "2.5", "2", "a, b", "-0.25"};
    for (int facing = 0; facing < 8; ++facing)
        EXPECT_EQ(FacingName(*g, facing), shown[facing]) << facing;
}

// The table is read once: what the file holds afterwards changes nothing.
TEST(FacingTable, TheInfoWindowShowsWhatTheStartRead) {
    ScratchFolder folder;
    folder.write("dat/ori.dat",
                 "0,0,0,e,0\n1,0,0,w,0\n2,0,0,n,0\n3,0,0,s,0\n"
                 "4,0,0,ne,0\n5,0,0,se,0\n6,0,0,sw,0\n7,0,0,nw,0\n");
    auto g = makeGame();
    g->baseDir = folder.base();
    LoadFacingTable(*g);
    std::filesystem::remove(folder.path("dat/ori.dat"));
    EXPECT_EQ(FacingName(*g, 2), "n");
    EXPECT_EQ(FacingName(*g, 7), "nw");
    for (int facing : {-1, 8}) {
        try {
            FacingName(*g, facing);
            ADD_FAILURE() << "no error for facing " << facing;
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "dat/ori.dat: no record for facing " + std::to_string(facing));
        }
    }
}

TEST(FacingTable, AFileThatCannotBeReadOrHoldsTooFewRecordsNamesItAndTheReason) {
    struct Case {
        std::string what, reason;
        std::string content;  // for a file that reads
    };
    std::vector<Case> cases;
    for (const UnreadableCase& c : unreadableCases()) cases.push_back({c.what, c.reason, ""});
    cases.push_back({"missing", "is missing", ""});
    const std::string record = "0, 1, 0, \"east\", 90\r\n";
    cases.push_back(
        {"empty", "holds records for 0 of the 8 facings: it needs 5 values for each", ""});
    cases.push_back(
        {"seven records", "holds records for 7 of the 8 facings: it needs 5 values for each", [&] {
             std::string text;
             for (int i = 0; i < 7; ++i) text += record;
             return text;
         }()});
    cases.push_back({"eight records short of their last value",
                     "holds records for 7 of the 8 facings: it needs 5 values for each", [&] {
                         std::string text;
                         for (int i = 0; i < 7; ++i) text += record;
                         return text + "7, -1, -1, \"north-west\"\r\n";
                     }()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        if (c.what == "empty" || !c.content.empty()) {
            folder.write("dat/ori.dat", c.content);
        } else if (c.what != "missing") {
            for (const UnreadableCase& u : unreadableCases())
                if (u.what == c.what) makeUnreadable(u, folder.path("dat/ori.dat"));
        }
        auto g = makeGame();
        g->baseDir = folder.base();
        try {
            LoadFacingTable(*g);
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), "dat/ori.dat " + c.reason);
        }
        EXPECT_TRUE(g->FacingNames.empty());
    }
}

}  // namespace
}  // namespace bv::testing
