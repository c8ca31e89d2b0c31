// The personal info window's pages belong to the rules: a headless game,
// whose view does nothing, and a game on the real windows play the same
// game when the window opens and closes, by a citation or by the player.
#include <QLineEdit>

#include <functional>

#include "info_fixture.h"
#include "info_input.h"
#include "rules/awards.h"
#include "rules/info_pages.h"
#include "rules/markers.h"
#include "rules/turns.h"
#include "screen/field_window.h"

namespace bv::testing {
namespace {

class InfoPagesTest : public InfoTest {
protected:
    InfoPagesTest() {
        Prepare(*headless);
        headless->view = &headlessView;
        g->view = &field;
        field.onQuit = [] {};
        field.show();
    }

    // As InfoTest prepares its game.
    void Prepare(Game& x) const {
        x.baseDir = g->baseDir;
        x.pace = 0;
        for (int16_t& last : x.BlockLast) last = -1;
        for (long y = 0; y < CellGrid::Rows; ++y)
            for (long cx = 0; cx < CellGrid::Columns; ++cx) x.Cells(cx, y).Occupant = -1;
        InitTables(x);
        LoadCountries(x);
        x.CatalogIndex = 1;
        x.CurTeam = 0;
    }

    static UnitRec& Put(Game& x, int16_t unit, uint8_t cx, uint8_t cy, const std::string& name) {
        UnitRec& u = x.Units[unit];
        u.Name = name;
        u.Country = "us";
        u.FacePrefix = "sq";
        u.FaceLetter = "f";
        u.FaceNumber = 1;
        u.FaceFormat = "g";
        u.Side = static_cast<int16_t>(unit / 20);
        u.EnemySide = static_cast<int16_t>(unit < 20 ? 1 : 0);
        u.Status = StatusActive;
        u.Vitality = u.Health = 100;
        u.Strength = u.Agility = 50;
        u.Energy = 100;
        u.Time = 100;
        u.Stance = StanceWalk;
        u.CellX = cx;
        u.CellY = cy;
        u.PixelX = static_cast<int16_t>(cx * 20);
        u.PixelY = static_cast<int16_t>(cy * 20);
        x.Cells(cx, cy).Occupant = unit;
        int16_t& last = x.BlockLast[unit / 20];
        last = std::max<int16_t>(last, static_cast<int16_t>(unit % 20));
        return u;
    }

    // Avery is current with 2 time left and an M4 in the hand that the
    // battle has not taken yet; an MP5 lies on her cell with no marker
    // yet. Blake is able, Zed of the computer's team far away.
    void Scene(Game& x) const {
        UnitRec& avery = Put(x, 0, 10, 10, "Avery");
        avery.Time = 2;
        avery.Inventory[SlotHand] = Item("m4", 30, 30);
        Put(x, 1, 12, 10, "Blake");
        Put(x, 20, 60, 40, "Zed");
        x.GroundItems(0, 10, 10) = Item("mp5");
        x.CurTeam = 0;
        x.CurUnit = 0;
    }

    // The game facts of the two games, side by side.
    void ExpectSameGame() const {
        const Game& a = *g;
        const Game& b = *headless;
        EXPECT_EQ(a.CurTeam, b.CurTeam);
        EXPECT_EQ(a.CurUnit, b.CurUnit);
        EXPECT_EQ(a.Selections, b.Selections);
        EXPECT_EQ(a.GameOver, b.GameOver);
        for (int u = 0; u < UnitCount; ++u) EXPECT_TRUE(a.Units[u] == b.Units[u]) << "entry " << u;
        EXPECT_TRUE(a.BlockLast == b.BlockLast);
        for (int y = 0; y < MapHeight; ++y)
            for (int x = 0; x < MapWidth; ++x)
                for (int i = 0; i < GroundSlots; ++i)
                    ASSERT_TRUE(a.GroundItems(i, x, y) == b.GroundItems(i, x, y))
                        << "cell " << x << "," << y << " slot " << i;
        EXPECT_TRUE(a.ApcStash == b.ApcStash);
        EXPECT_EQ(a.HandCode, b.HandCode);
        EXPECT_EQ(a.HandCodeLast, b.HandCodeLast);
        EXPECT_TRUE(a.ModeList == b.ModeList);
        EXPECT_EQ(a.ModeSelected, b.ModeSelected);
        EXPECT_EQ(a.InfoPages.open, b.InfoPages.open);
    }

    // What both games must show after the pages closed: the page written
    // back (the MP5 on the cell, now with its marker), the hand taken by
    // the battle, and Avery, short of time, handed over to Blake.
    void ExpectPagesClosed(const Game& x) const {
        SCOPED_TRACE(&x == g.get() ? "real windows" : "headless");
        EXPECT_FALSE(x.InfoPages.open);
        EXPECT_EQ(x.GroundItems(0, 10, 10).Code, "mp5");
        EXPECT_EQ(x.BlockLast[BlockMarkers], 0);
        EXPECT_EQ(x.Units[MarkerBase].CellX, 10);
        EXPECT_EQ(x.Units[0].Hand.Code, "m4");
        EXPECT_EQ(x.CurUnit, 1);
    }

    std::unique_ptr<Game> headless = makeGame();
    FieldView headlessView;
    FieldWindow field{*g};
};

TEST_F(InfoPagesTest, ACitationPlaysTheSameGameHeadlessAndOnTheWindows) {
    Scene(*g);
    Scene(*headless);

    {
        // As an action of the battle gives it.
        BusyScope busy(*g);
        MessageAnswerer answerer;
        AwardGive(*g, "PH");
    }
    AwardGive(*headless, "PH");

    EXPECT_EQ(OpenedInfoWindow(), nullptr);
    ExpectPagesClosed(*g);
    ExpectPagesClosed(*headless);
    ExpectSameGame();
}

TEST_F(InfoPagesTest, ThePlayersOpeningAndClosingAreTheRulesOnes) {
    Scene(*g);
    Scene(*headless);

    KeyTo(&field, Qt::Key_Return);
    InfoWindow* window = OpenedInfoWindow();
    ASSERT_NE(window, nullptr);
    OpenInfoPages(*headless);
    EXPECT_TRUE(g->InfoPages.open);
    ExpectSameGame();

    KeyTo(window, Qt::Key_Return);
    ASSERT_EQ(OpenedInfoWindow(), nullptr);
    CloseInfoPages(*headless);
    ExpectPagesClosed(*g);
    ExpectPagesClosed(*headless);
    ExpectSameGame();
}

}  // namespace
}  // namespace bv::testing
