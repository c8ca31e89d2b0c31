// A projectile's trail as the player sees it: grey over the battlefield
// while it shows, then wiped with the field as it was; a cell repainted
// under it while it flies keeps it drawn over the new picture.
#include <QScreen>

#include <numeric>

#include "drawing/depot.h"
#include "play_fixture.h"
#include "rules/hand.h"
#include "rules/trace.h"
#include "rules/turns.h"

namespace bv::testing {
namespace {

constexpr int32_t Grey = 0x808080;

// The battle window shown over painted ground (rows 0 to 12 of columns 0
// to 20, tiles told apart by their column), Ace on (10, 10) facing east,
// the others out of the way.
class TrailTest : public PlayTest {
protected:
    TrailTest() {
        Place(0, 10, 10);
        Place(1, 30, 30);
        Place(20, 40, 30);
        window.show();
        for (int i = 0; i < 100 && !window.windowHandle()->isExposed(); ++i)
            QApplication::processEvents();
        for (int y = 0; y <= 12; ++y) {
            for (int x = 0; x <= 20; ++x) {
                g->Cells(x, y).Tile = static_cast<int16_t>(x % 4);
                window.PaintCell(x, y);
            }
        }
        g->Bullet.Power = 50;
        g->Bullet.Accuracy = 50;
        g->Bullet.Horizon = 1000;
    }
    ~TrailTest() override { window.hide(); }

    // What the screen shows of rectangle r of the battlefield.
    QImage Shown(const QRect& r) { return ScreenShows(window, area, r); }

    // A projectile flown from the muzzle (x1, y1) towards (x2, y2) as the
    // rules fly it, busy; at its wait each shows what the screen shows of
    // rectangle r.
    std::vector<QImage> Fly(int x1, int y1, int x2, int y2, const QRect& r) {
        std::vector<QImage> shown;
        g->onWait = [&](double) { shown.push_back(Shown(r)); };
        {
            const BusyScope busy(*g);
            BulletTrace(*g, static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                        static_cast<int16_t>(x2), static_cast<int16_t>(y2));
        }
        g->onWait = nullptr;
        return shown;
    }

    // picture, which shows rectangle r of the field, with the row y of
    // the trail drawn from x first to x last.
    static QImage WithTrail(QImage picture, const QRect& r, int y, int first, int last) {
        for (int x = std::min(first, last); x <= std::max(first, last); ++x)
            SetPixelAt(picture, x - r.x(), y - r.y(), Grey);
        return picture;
    }

    PictureBox& area = ControlNamed<PictureBox>(window, "area");
};

// While the trail shows, every point the projectile passed is grey on the
// screen and nothing else changed; once wiped, the battlefield is the
// picture it was, to the pixel. A later repaint of a cell it crossed
// draws nothing of it again. A trail running off the picture draws only
// where the picture is.
TEST_F(TrailTest, ATrailShowsWhileItWaitsAndIsWipedWithTheFieldAsItWas) {
    struct Case {
        const char* name;
        int shooterX, shooterY;
        int x1, y1, x2, y2;
        int lastX;  // the row y1 is grey from x1 to here
        int repaintX;
    };
    const Case cases[] = {
        {"east over open ground", 10, 10, 220, 210, 310, 210, 311, 12},
        {"west off the field", 1, 0, 20, 10, -200, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(0, c.shooterX, c.shooterY);
        window.PaintCell(10, 10);
        window.PaintCell(c.shooterX, c.shooterY);
        const QImage before = area.surface().copy();
        const QRect row(0, c.y1 - 10, 420, 20);
        const QImage rowBefore = Shown(row);
        ASSERT_EQ(rowBefore, before.copy(row));

        const std::vector<QImage> shown = Fly(c.x1, c.y1, c.x2, c.y2, row);

        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front(), WithTrail(rowBefore, row, c.y1, c.x1, c.lastX));
        EXPECT_EQ(Shown(row), rowBefore);
        EXPECT_EQ(area.surface(), before);
        window.PaintCell(c.repaintX, c.y1 / 20);
        EXPECT_EQ(area.surface(), before);
    }
}

// Ace fires east over a glass pane, or at Zed lying at 0 health with a
// gun in his hand. The pane breaks, or Zed falls and his gun drops: the
// cell is repainted while the trail flies over it. While the trail shows
// it lies grey over the new picture; once wiped, the cell shows the new
// picture whole, with nothing of the old one where the trail lay, and the
// fallen's background buffer holds the cell without the trail.
TEST_F(TrailTest, ACellRepaintedUnderTheFlyingTrailKeepsItOnTop) {
    Fighter(21, 50, 40, "Yul");  // Zed does not fall alone: the battle goes on
    struct Case {
        const char* name;
        int x;
        std::function<void()> setUp;
        std::function<QImage()> after;
    };
    const Case cases[] = {
        {"a pane breaks", 12,
         [&] {
             CellRec& pane = g->Cells(12, 10);
             pane.Kind = 3;
             pane.Tile = 11;
             pane.Strength = 5;
             pane.PassCode = 1;
             window.PaintCell(12, 10);
         },
         [] {
             QImage broken = MakeSurface(20, 20, 0);
             BitBlt(broken, 0, 0, 20, 20, Sheets().map, 13 * 20, 3 * 20, Rop::SrcCopy);
             return broken;
         }},
        {"a fighter falls", 13,
         [&] {
             UnitRec& zed = g->Units[20];
             Place(20, 13, 10);
             zed.Health = 0;
             zed.Inventory[SlotHand].Code = "ak";
             g->Units[0].Sighted[0] = 1;
             window.PaintCell(13, 10);
         },
         [] {
             QImage body = MakeSurface(20, 20, 0);
             BitBlt(body, 0, 0, 20, 20, Sheets().map, 13 % 4 * 20, 0, Rop::SrcCopy);
             MaskedBlit(body, 0, 0, Sheets().sprites, 13 * 20, 0, 160);
             QImage withBody = body.copy();
             MaskedBlit(withBody, 0, 0, Sheets().sprites, 14 * 20, 0, 160);
             return withBody;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        const QRect cell(c.x * 20, 200, 20, 20);
        QImage expected = area.surface().copy();
        BitBlt(expected, cell.x(), cell.y(), 20, 20, c.after(), 0, 0, Rop::SrcCopy);

        const std::vector<QImage> shown = Fly(220, 210, 310, 210, cell);

        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front(), WithTrail(c.after(), QRect(0, 200, 20, 20), 210, 0, 19));
        EXPECT_EQ(Shown(cell), c.after());
        // Beyond the cell too, nothing of the trail is left.
        EXPECT_EQ(area.surface(), expected);
    }
    QImage bufferOfTheFallen = MakeSurface(20, 20, 0);
    BitBlt(bufferOfTheFallen, 0, 0, 20, 20, Sheets().map, 13 % 4 * 20, 0, Rop::SrcCopy);
    MaskedBlit(bufferOfTheFallen, 0, 0, Sheets().sprites, 13 * 20, 0, 160);
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picBuffer(20)").surface(), bufferOfTheFallen);
}

// Each trail is waited on while it shows: a lone shot's for about a tenth
// of a second; the trails of full auto and of a shotgun's thirty pellets
// share a little over half a second, so the volley does not drag.
TEST_F(TrailTest, TrailsStayLongEnoughToSeeAndAVolleyDoesNotDrag) {
    struct Case {
        const char* name;
        const char* code;
        int modeIndex;
        size_t trails;
        double eachAtLeast, eachAtMost, allAtMost;
    };
    const Case cases[] = {
        {"aimed shot", "uzi", 0, 1, 0.08, 0.12, 0.12},
        {"burst of three", "uzi", 1, 3, 0.08, 0.12, 0.36},
        {"full auto", "uzi", 2, 20, 0.02, 0.04, 0.65},
        {"shotgun round", "nova", 0, 30, 0.015, 0.03, 0.65},
    };
    for (const char* code : {"uzi", "nova"}) {
        WeaponRec& w = Weapon(code, ItemClass::RoundByRound, 1000);
        w.Modes[ModeAimed] = 1;
        w.Power = std::string(code) == "uzi" ? 30 : 75;
        w.Accuracy = 100;
        w.Range = 60;
        w.TimeCost = 5;
        if (w.Code == "uzi") {
            w.Modes[ModeBurst] = 3;
            w.Modes[ModeAuto] = 1;
        }
        Picture(std::string("pic/inv/") + code + ".gif", 117, 42, 0xff808080);
    }
    UnitRec& ace = g->Units[0];
    ace.Marksmanship = 255;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ace.Time = 500;
        ItemRec& hand = ace.Inventory[SlotHand];
        hand = ItemRec{};
        hand.Code = c.code;
        hand.Capacity = 30;
        hand.Rounds = 30;
        hand.Capacity2 = 5;
        hand.Rounds2 = 2;
        HandItemSelect(*g);
        HandModeSelect(*g, c.modeIndex);
        std::vector<double> waits;
        g->onWait = [&](double seconds) {
            const QImage row = area.surface().copy(200, 200, 420, 20);
            bool grey = false;
            for (int x = 0; x < row.width() && !grey; ++x) grey = PixelAt(row, x, 10) == Grey;
            EXPECT_TRUE(grey) << "a wait with no trail on the field";
            waits.push_back(seconds);
        };
        ClickField(window, QPointF(400, 210), Qt::RightButton);
        g->onWait = nullptr;
        ASSERT_EQ(waits.size(), c.trails);
        for (double w : waits) {
            EXPECT_GE(w, c.eachAtLeast);
            EXPECT_LE(w, c.eachAtMost);
        }
        EXPECT_LE(std::accumulate(waits.begin(), waits.end(), 0.0), c.allAtMost);
        EXPECT_EQ(g->VolleyTraces, 1);  // the next lone shot waits its full time again
    }
}

}  // namespace
}  // namespace bv::testing
