/*
 * Tests how an award is given to the current fighter: the award asked for or its next grade, the
 * count worded as an ordinal, the posthumous citation, and awarding a whole team. Each test builds
 * a Decorated battle, which has the fixture catalogue's tables, two fighters with preset counts
 * and an AwardView. The view records the personal info window's calls in order, next to the
 * RecordingView log of citations and its pending text. A citation opens the window only if it is
 * closed. It then frames the ribbon while the message is up, and clears the frame afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/catalogue.h"
#include "rules/awards.h"
#include "rules/info_pages.h"
#include "rules/item_moves.h"
#include "rules/new_game.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

// Also records the personal info window's part in a citation, in order.
class AwardView : public RecordingView {
public:
    // Each entry is one window call as text. A message shows its text in quotes, so an empty
    // message reads as message ''.
    std::vector<std::string> calls;
    void InfoWindowShow(bool open) override { calls.push_back(open ? "open" : "close"); }
    void InfoAwardFrame(int award) override { calls.push_back("frame " + std::to_string(award)); }
    void MessageBox(const std::string& text) override { calls.push_back("message '" + text + "'"); }
};

// The first two fighters of a battle with their preset award counts and
// the game's own awards table.
struct Decorated {
    Battle b;
    AwardView view;
    // baseDir has to be set before InitTables, which loads the tables from the fixture folder.
    // AwardsPreset then sets the two fighters' counts, and CurUnit 0 makes Able the one each award
    // goes to.
    Decorated() {
        b.g.baseDir = BV_FIXTURES "loaders/";
        InitTables(b.g);
        b.g.view = &view;
        b.fighter(0, "Able", 1, 1);
        b.fighter(1, "Baker", 2, 1);
        AwardsPreset(b.g);
        b.g.CurUnit = 0;
    }
    // Searches only the first 25 awards by abbreviation and returns the current fighter's count of
    // the first match. An unknown abbreviation gives -1.
    int16_t count(const std::string& abbr) const {
        for (int k = 0; k < 25; ++k)
            if (b.g.Awards[k].Abbr == abbr) return b.g.Units[b.g.CurUnit].AwardCount[k];
        return -1;
    }
};

// The preset gives Able 2 Good Conduct Medals, so a third reads "3rd". He already holds the
// one-off MOH and LOM, so asking for them gives their next grades instead.
TEST(AwardGive, GivesTheAwardOrItsNextGradeAndCitesIt) {
    struct Case {
        const char* code;
        const char* given;
        int16_t count;
        const char* citation;
    };
    const Case cases[] = {
        {"GCM", "GCM", 3, "Able awarded the 3rd Good Conduct Medal."},
        // One-off awards with a next grade: the next grade instead.
        {"MOH", "DSC", 1, "Able awarded the Distinguished Service Cross."},
        {"LOM", "SM", 1, "Able awarded the Soldier's Medal."},
        // A first award carries no ordinal.
        {"SS", "SS", 1, "Able awarded the Silver Star."},
    };
    for (const Case& c : cases) {
        Decorated d;
        // Taken before the award, so the test can check that the code asked for keeps its count
        // when a next grade is given instead.
        const int16_t asked = d.count(c.code);
        AwardGive(d.b.g, c.code);
        EXPECT_EQ(d.count(c.given), c.count) << c.code;
        if (std::string(c.code) != c.given) {
            EXPECT_EQ(d.count(c.code), asked) << c.code;
        }
        EXPECT_EQ(d.view.log, std::vector<std::string>{c.citation}) << c.code;
        EXPECT_EQ(d.view.pending, "") << c.code;
    }
}

// The second call finds MCB already held. Because it has no next grade, the count goes to 2 and
// LCB stays at 0.
TEST(AwardGive, AHeldOneOffAwardWithoutANextGradeIsGivenAgain) {
    Decorated d;
    AwardGive(d.b.g, "MCB");
    AwardGive(d.b.g, "MCB");
    EXPECT_EQ(d.count("MCB"), 2);
    EXPECT_EQ(d.count("LCB"), 0);
    EXPECT_EQ(d.view.log.back(), "Able awarded the 2nd Major Combat Bar.");
}

// Baker's preset already holds 2 Purple Hearts, so the three calls cite the 3rd, 4th and 5th. A
// dead fighter's citation ends in "posthumously".
TEST(AwardGive, TheDeadAreCitedPosthumously) {
    Decorated d;
    d.b.g.CurUnit = 1;
    d.b.g.Units[1].Status = StatusDead;
    AwardGive(d.b.g, "PH");  // the third
    AwardGive(d.b.g, "PH");
    AwardGive(d.b.g, "PH");
    EXPECT_EQ(d.view.log,
              (std::vector<std::string>{"Baker awarded the 3rd Purple Heart posthumously.",
                                        "Baker awarded the 4th Purple Heart posthumously.",
                                        "Baker awarded the 5th Purple Heart posthumously."}));
}

// The window was closed, so the citation opens it and closes it again around the framed ribbon.
// The frame is cleared with -1 once the message returns.
TEST(AwardGive, ShowsTheNewRibbonFramedUntilTheMessageIsClosed) {
    Decorated d;
    AwardGive(d.b.g, "MOH");
    EXPECT_EQ(d.view.calls,
              (std::vector<std::string>{"open", "frame 1", "message ''", "frame -1", "close"}));
}

// The pages are open on Able with a rifle from his pocket on the mouse:
// the citation frames the ribbon on them, and they stay open, the rifle
// on the mouse, as for the player's close.
TEST(AwardGive, PagesWithAnItemOnTheMouseStayOpen) {
    Decorated d;
    ItemRec& pocket = d.b.g.Units[0].Inventory[7];
    pocket.Code = "rifle";
    pocket.Supply = "rounds";
    OpenInfoWindow(d.b.g);
    // A left click on pocket slot 7 puts the rifle on the mouse, that is, into the drag slot, and
    // records slot 7 as where the drag started.
    ClickSlot(d.b.g, d.b.g.InfoPages.drag, MouseButton::Left, 7);
    // Cleared so that only the calls made by AwardGive are compared.
    d.view.calls.clear();

    AwardGive(d.b.g, "MOH");

    // The pages are already open, so there is no open and no close; only the frame and the message
    // show.
    EXPECT_EQ(d.view.calls, (std::vector<std::string>{"frame 1", "message ''", "frame -1"}));
    EXPECT_TRUE(d.b.g.InfoPages.open);
    EXPECT_EQ(d.b.g.Units[0].Inventory[SlotDrag].Code, "rifle");
    EXPECT_EQ(d.b.g.InfoPages.drag.flgDrag, 7);
}

TEST(AwardGive, GivesNothingWhenTheGradesRunOutOrTheCodeIsUnknown) {
    Decorated d;
    // The last two awards made one-off grades, both held: nothing is left.
    for (int k : {23, 24}) {
        // Both are made one-off and cascading and are both held. This leaves no grade for the
        // award chain to move on to.
        d.b.g.Awards[k].Repeatable = false;
        d.b.g.Awards[k].Cascade = true;
        d.b.g.Units[0].AwardCount[k] = 1;
    }
    const auto before = d.b.g.Units[0].AwardCount.items;
    AwardGive(d.b.g, "RSR");
    AwardGive(d.b.g, "XYZ");
    // An unknown code and an empty code give nothing either. No count changes, nothing is cited
    // and the window is never called.
    AwardGive(d.b.g, "");
    EXPECT_EQ(d.b.g.Units[0].AwardCount.items, before);
    EXPECT_TRUE(d.view.log.empty());
    EXPECT_EQ(d.view.pending, "");
    EXPECT_TRUE(d.view.calls.empty());
}

// The suffix is "2nd" and "3rd", and "th" from 4 up, so 21 and 22 also take "th". The counts 0, 1,
// any count above 100 and negative counts get no ordinal.
TEST(AwardOrdinal, WordsTheCountOfTheCurrentFighter) {
    Decorated d;
    const std::pair<int16_t, const char*> cases[] = {
        {0, ""},       {1, ""},       {2, "2nd "},     {3, "3rd "}, {4, "4th "},
        {21, "21th "}, {22, "22th "}, {100, "100th "}, {101, ""},   {-2, ""},
    };
    for (const auto& [n, text] : cases) {
        d.b.g.Units[0].AwardCount[7] = n;
        EXPECT_EQ(AwardOrdinal(d.b.g, 7), text) << n;
    }
}

TEST(AwardTeam, PurpleHeartsForTheFallenAndWoundedGoodConductForAll) {
    Decorated d;
    Game& g = d.b.g;
    d.b.fighter(2, "Charlie", 3, 1).EverWounded = true;
    d.b.fighter(3, "Dog", 4, 1);
    g.Units[1].Status = StatusDead;
    // Counts are zeroed so that every citation is a first one, without an ordinal.
    for (int u = 0; u < 4; ++u) g.Units[u].AwardCount = {};

    // Fighters are cited in index order. The fallen (Baker) and the ever wounded (Charlie) get a
    // Purple Heart before their Good Conduct Medal.
    AwardTeam(g);

    EXPECT_EQ(d.view.log, (std::vector<std::string>{
                              "Able awarded the Good Conduct Medal.",
                              "Baker awarded the Purple Heart posthumously.",
                              "Baker awarded the Good Conduct Medal posthumously.",
                              "Charlie awarded the Purple Heart.",
                              "Charlie awarded the Good Conduct Medal.",
                              "Dog awarded the Good Conduct Medal.",
                          }));
    EXPECT_EQ(std::count(d.view.calls.begin(), d.view.calls.end(), "message ''"), 6);
    // AwardTeam moves CurUnit through the fighters and leaves it one past the last one it handled.
    EXPECT_EQ(g.CurUnit, 4);
}

}  // namespace
}  // namespace bv::test
