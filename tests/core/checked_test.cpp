#include <gtest/gtest.h>

#include "content/game.h"

namespace bv {

TEST(Checked, IndexOutsideAFixedArrayIsAGameError) {
    auto g = makeGame();
    EXPECT_THROW(g->Units[223], GameError);
    EXPECT_THROW(g->Units[-1], GameError);
    EXPECT_THROW(g->Cells.at(77, 0), GameError);
    EXPECT_THROW(g->GroundItems.at(0, 76, 0), GameError);
    EXPECT_NO_THROW(g->Cells.at(76, 46));
}

TEST(Checked, FixedTextPadsCutsAndStartsAsNul) {
    FixedText<2> t;
    EXPECT_EQ(t.str(), std::string(2, '\0'));
    t = "a";
    EXPECT_EQ(t.str(), "a ");
    t = "abc";
    EXPECT_EQ(t.str(), "ab");
}

TEST(Checked, GameStartsZeroed) {
    auto g = makeGame();
    EXPECT_EQ(g->BlockLast[0], 0);
    EXPECT_EQ(g->CurTeam, 0);
    EXPECT_EQ(g->Cells.at(76, 46).Occupant, 0);
    EXPECT_EQ(g->Units[5].Inventory[100].Code, "");
}

}  // namespace bv
