// Overlays over the battlefield: the centring with its blink, the ruler
// marks, the canopy overlay and the two animations.
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include "drawing/depot.h"
#include "info_input.h"
#include "platform/pictures.h"
#include "play_fixture.h"
#include "rules/turns.h"
#include "screen/overlays.h"

namespace bv::testing {
namespace {

// The battle window shown, with the real overlay pictures of the game in
// place of the plain stand-ins: tree tops and blast frames see-through
// around their shapes, target frames in many colours.
class ShownOverlayTest : public PlayTest {
protected:
    ShownOverlayTest() {
        namespace fs = std::filesystem;
        for (const char* sub : {"pic/blowup", "pic/forest", "pic/target"})
            fs::copy(std::string(BV_RUNTIME) + sub, base + sub,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        window.show();
        for (int i = 0; i < 100 && !window.windowHandle()->isExposed(); ++i)
            QApplication::processEvents();
        area.surface().fill(QColor(90, 60, 30));
        area.drawnOn(area.rect());
        area.refresh();
    }
    ~ShownOverlayTest() override { window.hide(); }

    PictureBox& area = ControlNamed<PictureBox>(window, "area");

    // What the screen shows of rectangle r of the battlefield.
    QImage Shown(const QRect& r) {
        const QPoint at = area.mapTo(&window, r.topLeft());
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .copy(QRect(at, r.size()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The picture file laid over rectangle r of the field as it is drawn:
    // its own colours where it is solid, the field where it is see-through.
    QImage Over(const QRect& r, const std::string& file) {
        QImage expected = area.surface().copy(r).convertToFormat(QImage::Format_RGB32);
        QPainter(&expected).drawImage(0, 0, LoadPicture(base, file));
        return expected;
    }
};

TEST_F(ShownOverlayTest, BlastAndTargetFramesShowInTheirOwnColours) {
    const BusyScope busy(*g);  // as the rules run the animations
    std::vector<QImage> shown;
    QRect frame(80, 80, 60, 60);  // a blast on (5, 5) covers the cells 4..6 x 4..6
    g->onWait = [&](double) { shown.push_back(Shown(frame)); };
    window.ShowCellEffect(CellEffect::Blast, 5, 5);
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(shown[i - 1] == Over(frame, "pic/blowup/0" + std::to_string(i) + ".gif")) << i;

    shown.clear();
    frame = QRect(200, 60, 20, 20);
    window.ShowCellEffect(CellEffect::TargetHit, 10, 3);
    ASSERT_EQ(shown.size(), 15u);  // five frames, three times
    for (int k = 0; k < 15; ++k)
        EXPECT_TRUE(shown[k] == Over(frame, "pic/target/0" + std::to_string(k % 5 + 1) + ".gif"))
            << k;
}

TEST_F(ShownOverlayTest, TheCanopyOverAFighterUnderTreesShowsInItsOwnColoursAndTakesNoClick) {
    CellRec& trees = g->Cells(6, 5);
    trees.Kind = 2;
    trees.Tile = 7;
    trees.PassCode = 2;  // walkable, blocks sight
    Place(0, 5, 5);      // facing east
    KeyTo(&window, Qt::Key_Right);
    ASSERT_EQ(g->unit().CellX, 6);
    ASSERT_FALSE(ControlNamed<ImageControl>(window, "imgCover").isHidden());
    const QRect cell(120, 100, 20, 20);
    EXPECT_TRUE(Shown(cell) == Over(cell, "pic/forest/07.gif"));

    // A click on the covered fighter reaches the battlefield under the tree top.
    g->unit().Time = 2;  // it cannot act: the click hands on to the next one
    ClickAt(&area, cell.center());
    EXPECT_EQ(g->CurUnit, 1);
}

TEST_F(PlayTest, CenteringPutsTheFighterAtTheSameSpotOfTheOpening) {
    const BusyScope busy(*g);  // as the rules run the animations
    const QScrollBar& h = ControlNamed<QScrollBar>(window, "HScrollArea");
    const QScrollBar& v = ControlNamed<QScrollBar>(window, "VScrollArea");
    const QWidget& select = ControlNamed<QWidget>(window, "shpSelect");
    struct Case {
        int px, py, h, v;
    };
    const Case cases[] = {{400, 300, 40, 80}, {100, 100, 0, 0}, {1500, 900, 760, 460}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.px);
        g->Units[20].PixelX = static_cast<int16_t>(c.px);
        g->Units[20].PixelY = static_cast<int16_t>(c.py);
        window.CenterOnUnit(20);
        EXPECT_EQ(h.value(), c.h);
        EXPECT_EQ(v.value(), c.v);
        EXPECT_EQ(ControlNamed<PictureBox>(window, "area").pos(), QPoint(20 - c.h, 10 - c.v));
        EXPECT_EQ(select.pos(), QPoint(c.px, c.py));
        EXPECT_TRUE(select.isHidden());
        // The ruler marks stay on the current fighter, at (100, 100).
        EXPECT_EQ(ControlNamed<ImageControl>(window, "imgMarkH").x(), 100 + 20 - c.h);
        EXPECT_EQ(ControlNamed<ImageControl>(window, "imgMarkV").y(), 100 + 10 - c.v);
    }
}

// Ace walks east from (6, 5) through two trees cells into the open: each
// trees cell's tree top shows over it as she enters it; turning where she
// stands leaves it as it is; stepping into the open hides it, and the next
// step in the open leaves it hidden.
TEST_F(PlayTest, CanopyOverlayFollowsAWalkerThroughTrees) {
    const ImageControl& cover = ControlNamed<ImageControl>(window, "imgCover");
    g->Cells(7, 5).Kind = 2;
    g->Cells(7, 5).Tile = 7;
    g->Cells(8, 5).Kind = 2;
    g->Cells(8, 5).Tile = 13;
    Place(0, 6, 5);  // facing east
    Place(20, 40, 30);
    window.winId();  // keys go to the window's own handle
    KeyTo(&window, Qt::Key_Right);
    ASSERT_EQ(g->unit().CellX, 7);
    EXPECT_FALSE(cover.isHidden());
    EXPECT_EQ(cover.pos(), QPoint(140, 100));
    EXPECT_EQ(cover.picture().pixel(0, 0), 0xff006007u);  // pic/forest/07
    KeyTo(&window, Qt::Key_Right);
    EXPECT_EQ(cover.pos(), QPoint(160, 100));
    EXPECT_EQ(cover.picture().pixel(0, 0), 0xff00600du);  // pic/forest/13
    KeyTo(&window, Qt::Key_Up);                           // turns north, in place
    KeyTo(&window, Qt::Key_Right);                        // and back east
    ASSERT_EQ(g->unit().CellX, 8);
    EXPECT_FALSE(cover.isHidden());
    EXPECT_EQ(cover.pos(), QPoint(160, 100));
    KeyTo(&window, Qt::Key_Right);  // into the open
    ASSERT_EQ(g->unit().CellX, 9);
    EXPECT_TRUE(cover.isHidden());
    EXPECT_TRUE(cover.picture().isNull());
    EXPECT_EQ(cover.pos(), QPoint(660, 20));
    KeyTo(&window, Qt::Key_Right);  // open to open: stays hidden
    ASSERT_EQ(g->unit().CellX, 10);
    EXPECT_TRUE(cover.isHidden());
}

// A fighter drawn on a trees cell gets the tree top painted over its
// figure, for the tiles the canopy strip holds; nothing beyond the cell
// changes.
TEST_F(PlayTest, CanopyIsPaintedOverTheFigureOnlyForTilesOfTheStrip) {
    QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    const QImage& strip = ControlNamed<PictureBox>(window, "picForest").surface();
    const UnitRec& ace = g->unit();
    Place(0, 7, 5);
    for (int tile : {3, 25}) {
        SCOPED_TRACE(tile);
        g->Cells(7, 5).Kind = 2;
        g->Cells(7, 5).Tile = static_cast<int16_t>(tile);
        field.fill(QColor(90, 60, 30));
        const QImage before = field.copy();
        window.FighterChanged(0, FigureChange::Placed);
        QImage expected = before.copy(140, 100, 20, 20);
        MaskedBlit(expected, 0, 0, Sheets().people, (ace.Side * 4 + ace.Stance) * 20,
                   ace.Facing * 20, 160);
        if (tile < 22) MaskedBlit(expected, 0, 0, strip, tile * 20, 0, 20);
        EXPECT_EQ(field.copy(140, 100, 20, 20), expected);
        // Nothing beyond the cell.
        EXPECT_EQ(field.copy(120, 80, 60, 20), before.copy(120, 80, 60, 20));
        EXPECT_EQ(field.copy(120, 120, 60, 20), before.copy(120, 120, 60, 20));
    }
}

TEST_F(PlayTest, AnimationsEndHiddenAndPutAway) {
    const ImageControl& cover = ControlNamed<ImageControl>(window, "imgCover");
    const ImageControl& blowup = ControlNamed<ImageControl>(window, "imgBlowup");
    g->Cells(6, 5).Kind = 2;
    window.winId();
    KeyTo(&window, Qt::Key_Right);  // Ace steps under the trees
    ASSERT_FALSE(cover.isHidden());
    const BusyScope busy(*g);                            // as the rules run the animations
    window.ShowCellEffect(CellEffect::TargetHit, 3, 3);  // takes the canopy overlay over
    EXPECT_TRUE(cover.isHidden());
    EXPECT_TRUE(cover.picture().isNull());
    EXPECT_EQ(cover.pos(), QPoint(660, 20));

    window.ShowCellEffect(CellEffect::Blast, 5, 5);
    EXPECT_TRUE(blowup.isHidden());
    EXPECT_TRUE(blowup.picture().isNull());
    EXPECT_EQ(blowup.pos(), QPoint(660, 20));
}

TEST_F(PlayTest, PulseAndFlashLeaveTheFighterCellAsItsBufferHoldsIt) {
    const UnitRec& u = g->unit();
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    PictureBox& buffer = ControlNamed<PictureBox>(window, "picBuffer(0)");
    area.surface().fill(QColor(90, 60, 30));
    BitBlt(buffer.surface(), 0, 0, 20, 20, area.surface(), u.PixelX, u.PixelY, Rop::SrcCopy);
    const QImage before = area.surface().copy(u.PixelX - 20, u.PixelY - 20, 60, 60);
    const BusyScope busy(*g);  // as the rules would run them
    for (auto effect : {&PulseUnit, &FlashUnit}) {
        effect(*g, area, buffer, u.PixelX + 10, u.PixelY + 10);
        EXPECT_EQ(area.surface().copy(u.PixelX - 20, u.PixelY - 20, 60, 60), before);
    }
}

}  // namespace
}  // namespace bv::testing
