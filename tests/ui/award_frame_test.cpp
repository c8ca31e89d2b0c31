#include <gtest/gtest.h>

#include "info/info_window.h"
#include "info_fixture.h"
#include "rules/info_pages.h"
#include "screen/field_window.h"

namespace bv::testing {
namespace {

// A citation through the battle window: the info window shows the pages
// the rules opened on the decorated fighter, the new ribbon is framed, then
// all is put away.
TEST_F(InfoTest, ACitationFramesTheNewRibbonOnTheInfoWindow) {
    UnitRec& u = AddFighter(0, 10, 10, "Avery");
    u.AwardCount[7] = 1;
    FieldWindow field(*g);
    g->view = &field;

    // No pages open: nothing to show.
    field.InfoWindowShow(true);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    OpenInfoPages(*g);
    field.InfoWindowShow(true);
    InfoWindow* w = OpenedInfoWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ShownName(*w), g->Units[0].Name);
    const QWidget* frame = InfoControl(*w, "imgAwardBorder");
    EXPECT_TRUE(frame->isHidden());

    for (int award : {7, 0, 24}) {
        field.InfoAwardFrame(award);
        EXPECT_FALSE(frame->isHidden()) << award;
        EXPECT_EQ(frame->pos(), InfoControl(*w, "imgAward", award)->pos()) << award;
    }
    field.InfoAwardFrame(-1);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(frame->pos(), QPoint(530, 20));

    CloseInfoPages(*g);
    field.InfoWindowShow(false);
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    // Nothing open: both do nothing.
    field.InfoAwardFrame(3);
    field.InfoWindowShow(false);
    g->view = &view;
}

}  // namespace
}  // namespace bv::testing
