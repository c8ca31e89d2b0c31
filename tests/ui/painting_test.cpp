// Painting cells and sprites onto the battlefield, the background buffers
// and the bitmap font.
#include <QScreen>
#include <QScrollBar>

#include "content/map_files.h"
#include "drawing/depot.h"
#include "drawing/font.h"
#include "guarded_surface.h"
#include "platform/raster.h"
#include "play_fixture.h"
#include "rules/charges.h"
#include "rules/hand.h"
#include "rules/turns.h"

namespace bv::testing {
namespace {

QImage Block(const QImage& img, int x, int y) { return img.copy(x, y, 20, 20); }

// The 20 x 20 tile of sheet cell (col, row) with the given markers drawn
// over it in order.
QImage TileWithMarkers(int col, int row, std::initializer_list<int> markers) {
    QImage expected = MakeSurface(20, 20, 0);
    BitBlt(expected, 0, 0, 20, 20, Sheets().map, col * 20, row * 20, Rop::SrcCopy);
    for (int m : markers) MaskedBlit(expected, 0, 0, Sheets().sprites, m * 20, 0, 160);
    return expected;
}

TEST(MaskedBlit, PutsTheFigureOverTheBackgroundAndKeepsTheRest) {
    QImage sheet = MakeSurface(20, 180, 0);
    FillBox(sheet, 0, 160, 19, 179, Rgb(255, 255, 255));  // mask: nothing
    SetPixelAt(sheet, 5, 5, Rgb(250, 10, 10));            // a red figure pixel
    SetPixelAt(sheet, 5, 165, 0);
    SetPixelAt(sheet, 6, 165, 0);  // a black figure pixel
    QImage dst = MakeSurface(30, 30, Rgb(0, 0, 200));
    MaskedBlit(dst, 10, 10, sheet, 0, 0, 160);
    EXPECT_EQ(PixelAt(dst, 15, 15), Rgb(250, 10, 10));
    EXPECT_EQ(PixelAt(dst, 16, 15), 0);  // black inside the figure stays black
    EXPECT_EQ(PixelAt(dst, 10, 10), Rgb(0, 0, 200));
    EXPECT_EQ(PixelAt(dst, 29, 29), Rgb(0, 0, 200));
}

TEST_F(WindowTest, PaintCellDrawsTileThenChargeThenWeapon) {
    const QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    CellRec& cell = g->Cells(3, 2);
    cell.Tile = 5;
    cell.Kind = 2;
    g->BlockLast[BlockCharges] = 0;
    g->Units[100].CellX = 3;
    g->Units[100].CellY = 2;
    window.PaintCell(3, 2);
    EXPECT_EQ(Block(field, 60, 40), TileWithMarkers(5, 2, {12}));

    g->BlockLast[BlockMarkers] = 1;  // the second marker lies there
    g->Units[121].CellX = 3;
    g->Units[121].CellY = 2;
    window.PaintCell(3, 2);
    const QImage both = TileWithMarkers(5, 2, {12, 13});
    EXPECT_EQ(Block(field, 60, 40), both);
    EXPECT_NE(both, TileWithMarkers(5, 2, {13, 12}));
}

// Where each showing of a control put it.
class ShowWatch : public QObject {
public:
    std::vector<QPoint> shownAt;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) shownAt.push_back(static_cast<QWidget*>(watched)->pos());
        return false;
    }
};

// A walker past the middle of the opening (column 18, row 11) in the
// direction of its step stays on the same screen pixel: the view slides
// one pixel a frame, up to the scroll bars' limits.
TEST_F(PlayTest, TheViewFollowsAWalkerPastTheMiddle) {
    QScrollBar& h = ControlNamed<QScrollBar>(window, "HScrollArea");
    QScrollBar& v = ControlNamed<QScrollBar>(window, "VScrollArea");
    struct Case {
        int cellX, cellY, dX, dY, scrollH, scrollV, endH, endV;
    };
    const BusyScope busy(*g);  // as the rules step a fighter
    const Case cases[] = {
        {18, 5, 1, 0, 0, 0, 20, 0},          // at opening column 18, stepping east
        {18, 5, -1, 0, 0, 0, 0, 0},          // west at the left end: nothing to scroll
        {25, 5, -1, 0, 400, 0, 380, 0},      // left of the middle, stepping west
        {70, 40, 1, 1, 760, 440, 760, 460},  // east at the limit, south up to it
        {5, 5, 1, 0, 0, 0, 0, 0},            // left of the middle stepping east
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellX);
        Place(0, c.cellX + c.dX, c.cellY + c.dY);
        g->CurUnit = 0;
        h.setValue(c.scrollH);
        v.setValue(c.scrollV);
        window.FighterStepped(0, c.cellX, c.cellY, true);
        EXPECT_EQ(h.value(), c.endH);
        EXPECT_EQ(v.value(), c.endV);
        // The field moved with the bars.
        EXPECT_EQ(ControlNamed<PictureBox>(window, "area").pos(), QPoint(20 - c.endH, 10 - c.endV));
    }
}

// A charge as the player sees it: thrown with a right click onto the cell
// two cells ahead, its marker is on the screen there at once and through
// the countdown; at the tenth new turn the blast shows over that cell and
// its neighbours, and the crater is left on the screen in its place.
TEST_F(PlayTest, AThrownChargeShowsOnItsCellUntilItBlowsThere) {
    WeaponRec& c4 = Weapon("c4", ItemClass::RoundByRound, 1000);
    c4.Modes[ModeThrow] = 1;
    c4.Supply = "gren";
    c4.Range = 2;
    c4.Power = 220;
    c4.Accuracy = 100;
    c4.TimeCost = 10;
    Picture("pic/inv/c4.gif", 42, 42, 0xff808080);
    ItemRec& hand = g->unit().Inventory[SlotHand];
    hand.Code = "c4";
    hand.Supply = "gren";
    hand.Capacity = 1;
    hand.Rounds = 1;
    HandItemSelect(*g);
    ASSERT_EQ(ControlNamed<QComboBox>(window, "comboMode").currentText().toStdString(), "Throw");
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    g->Cells(7, 5).Strength = 200;  // level ground
    window.show();
    QApplication::processEvents();
    const auto onScreen = [&](int cx, int cy) {
        QApplication::processEvents();
        const QPoint at = area.mapTo(&window, QPoint(cx * 20, cy * 20));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), 20, 20)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };

    const QPointF aim(150, 110);  // the middle of cell (7, 5), due east of Ace on (5, 5)
    ClickField(window, aim, Qt::RightButton);
    ASSERT_TRUE(Logged("charge 0 set"));
    ASSERT_EQ(g->Units[100].CellX, 7);
    ASSERT_EQ(g->Units[100].CellY, 5);
    const QImage marked = TileWithMarkers(0, 0, {12});
    EXPECT_EQ(onScreen(7, 5), marked);

    ShowWatch blast;
    ControlNamed<ImageControl>(window, "imgBlowup").installEventFilter(&blast);
    // As each change of turn counts the charges down, busy.
    const auto tick = [&] {
        const BusyScope busy(*g);
        ChargeTick(*g);
    };
    for (int turn = 1; turn < 10; ++turn) {
        tick();
        EXPECT_EQ(onScreen(7, 5), marked) << turn;
    }
    EXPECT_TRUE(blast.shownAt.empty());
    tick();
    EXPECT_EQ(blast.shownAt, std::vector<QPoint>{QPoint(120, 80)});
    EXPECT_EQ(onScreen(7, 5), TileWithMarkers(15, 7, {}));  // a shallow crater
    window.hide();
}

TEST_F(WindowTest, PaintCellWithAGivenTileAndTheSmallMapSquare) {
    g->Cells(75, 45).Tile = 1;
    g->Cells(75, 45).Kind = 1;
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    const PictureBox& smallMap = ControlNamed<PictureBox>(window, "picAreaMap");
    // tileX or tileY -1: the cell's own tile.
    for (auto [tx, ty] : {std::pair{-1, 4}, {4, -1}}) {
        window.PaintCell(75, 45, area, tx, ty);
        EXPECT_EQ(Block(area.surface(), 1500, 900), TileWithMarkers(1, 1, {}));
    }
    window.PaintCell(75, 45, area, 3, 4);
    EXPECT_EQ(Block(area.surface(), 1500, 900), TileWithMarkers(3, 4, {}));
    // The square (150..151, 90..91) of the small map shrinks the cell.
    QImage square = MakeSurface(2, 2, 0);
    StretchBlt(square, 0, 0, 2, 2, area.surface(), 1500, 900, 20, 20);
    EXPECT_EQ(smallMap.surface().copy(150, 90, 2, 2), square);

    // While the map is first painted the small map is left alone.
    window.SetMapBuilding(true);
    const QImage before = smallMap.surface().copy();
    window.PaintCell(75, 45, area, 0, 0);
    EXPECT_EQ(smallMap.surface(), before);
}

TEST_F(WindowTest, PaintCellRenewsTheOccupantsBufferAndFigure) {
    const QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    const QImage& buffer = ControlNamed<PictureBox>(window, "picBuffer(1)").surface();
    g->BlockLast[BlockPlayer] = 1;
    PlaceFighter(*g, 1, "Bo", 4, 3, 100).Facing = 5;
    g->Cells(4, 3).Tile = 2;
    g->CurUnit = 0;
    g->CurTeam = 0;

    window.SetMapBuilding(true);  // the loader's pass: tile only
    window.PaintCell(4, 3);
    EXPECT_EQ(Block(field, 80, 60), TileWithMarkers(2, 0, {}));
    EXPECT_EQ(buffer, MakeSurface(20, 20, Rgb(0, 80, 0)));

    window.SetMapBuilding(false);
    window.PaintCell(4, 3);
    EXPECT_EQ(buffer, TileWithMarkers(2, 0, {}));
    QImage figure = TileWithMarkers(2, 0, {});
    MaskedBlit(figure, 0, 0, Sheets().people, (0 * 4 + StanceWalk) * 20, 5 * 20, 160);
    EXPECT_EQ(Block(field, 80, 60), figure);
    EXPECT_EQ(g->CurUnit, 0);
    EXPECT_EQ(g->CurTeam, 0);
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMapUnit").pos(),
              QPoint(8, 6));  // the dot moved to it
}

// Every cell of the grid, for a before-and-after comparison.
std::vector<CellRec> AllCells(const Game& g) {
    std::vector<CellRec> cells;
    for (long y = 0; y < CellGrid::Rows; ++y)
        for (long x = 0; x < CellGrid::Columns; ++x) cells.push_back(g.Cells(x, y));
    return cells;
}

// A fighter whose pixel lies off its cell (11 pixels right of it, nearer
// the next cell) is drawn again where its record puts it: the repaint of
// its cell, or of the fighter alone, moves nobody and changes no record.
TEST_F(WindowTest, ARepaintDrawsTheFighterFromItsRecordAndMovesNobody) {
    const QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    const QImage& buffer = ControlNamed<PictureBox>(window, "picBuffer(1)").surface();
    g->BlockLast[BlockPlayer] = 1;
    UnitRec& f = g->Units[1];
    f.CellX = 4;
    f.CellY = 3;
    f.PixelX = 80 + 11;
    f.PixelY = 60;
    f.Side = 0;
    f.Stance = StanceRun;
    f.Facing = 2;
    f.Status = StatusActive;
    g->Cells(4, 3).Occupant = 1;
    g->Cells(4, 3).Tile = 2;
    g->CurUnit = 0;
    g->CurTeam = 0;
    const auto units = g->Units;
    const std::vector<CellRec> cells = AllCells(*g);

    for (const bool wholeCell : {true, false}) {
        SCOPED_TRACE(wholeCell ? "the cell" : "the fighter");
        if (wholeCell)
            window.PaintCell(4, 3);
        else
            window.PaintCellUnit(4, 3);
        EXPECT_TRUE(g->Units == units);
        EXPECT_TRUE(AllCells(*g) == cells);
        EXPECT_EQ(g->CurUnit, 0);
        EXPECT_EQ(g->CurTeam, 0);
        QImage figure = buffer.copy();
        MaskedBlit(figure, 0, 0, Sheets().people, (0 * 4 + StanceRun) * 20, 2 * 20, 160);
        EXPECT_EQ(Block(field, 91, 60), figure);
        EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMapUnit").pos(), QPoint(8, 6));
    }
}

// An enemy no player fighter has sighted stays off the repainted cell,
// which shows its bare tile; once sighted, its redraw shows it there with
// the red dot.
TEST_F(WindowTest, AnEnemyNobodyHasSightedIsLeftOffItsCell) {
    QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    g->BlockLast[BlockPlayer] = 0;
    g->BlockLast[BlockComputer] = 0;
    g->Units[0].CellX = 1;
    g->Units[0].CellY = 1;
    UnitRec& e = PlaceFighter(*g, 20, "Zed", 6, 3, 100);
    e.Stance = StanceCrouch;
    e.Facing = 4;
    g->Cells(6, 3).Tile = 3;
    FillBox(field, 120, 60, 139, 79, Rgb(200, 0, 0));  // a figure left over

    window.PaintCell(6, 3);
    EXPECT_EQ(Block(field, 120, 60), TileWithMarkers(3, 0, {}));
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picBuffer(20)").surface(),
              TileWithMarkers(3, 0, {}));

    g->Units[0].Sighted[0] = 1;
    window.PaintCellUnit(6, 3);
    QImage figure = TileWithMarkers(3, 0, {});
    MaskedBlit(figure, 0, 0, Sheets().people, (1 * 4 + StanceCrouch) * 20, 4 * 20, 160);
    EXPECT_EQ(Block(field, 120, 60), figure);
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMapUnit").pos(), QPoint(12, 6));
    EXPECT_EQ(PixelAt(ControlNamed<PictureBox>(window, "picAreaMapUnit").surface(), 0, 0),
              Rgb(255, 66, 66));
}

// A fighter placed on the field takes the field under it into its
// background buffer before its figure is drawn over it.
TEST_F(WindowTest, APlacedFighterKeepsTheFieldUnderItsFigure) {
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    FillBox(area.surface(), 100, 100, 119, 119, Rgb(1, 2, 3));
    const UnitRec& f = PlaceFighter(*g, 7, "Gus", 5, 5, 100);
    window.FighterChanged(7, FigureChange::Placed);
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picBuffer(7)").surface(),
              MakeSurface(20, 20, Rgb(1, 2, 3)));
    QImage figure = MakeSurface(20, 20, Rgb(1, 2, 3));
    MaskedBlit(figure, 0, 0, Sheets().people, (f.Side * 4 + f.Stance) * 20, f.Facing * 20, 160);
    EXPECT_EQ(Block(area.surface(), 100, 100), figure);
}

// A new battle empties the field to its back colour and keeps it out of
// sight while it is set up; once set up the field shows, and the small
// map's frame with it.
TEST_F(WindowTest, SettingUpABattleHidesTheEmptiedFieldUntilItIsReady) {
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    const PictureBox& frame = ControlNamed<PictureBox>(window, "picAreaMapCover");
    FillBox(area.surface(), 0, 0, 1519, 919, Rgb(7, 8, 9));
    window.SettingUpBattle(true);
    EXPECT_TRUE(area.isHidden());
    EXPECT_EQ(area.surface(), MakeSurface(1520, 920, Rgb(0, 84, 0)));
    window.SettingUpBattle(false);
    EXPECT_FALSE(area.isHidden());
    EXPECT_FALSE(frame.isHidden());
}

TEST_F(WindowTest, LoadMapPaintsEveryCellAndBuildsTheSmallMapOnce) {
    g->baseDir = BV_FIXTURES "window/";
    LoadMap(*g, "49");
    const QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    const PictureBox& smallMap = ControlNamed<PictureBox>(window, "picAreaMap");
    // Cell (33, 7) is water, (52, 27) trees, (40, 20) a start point turned surface.
    EXPECT_EQ(Block(field, 33 * 20, 7 * 20), TileWithMarkers(0, 1, {}));
    EXPECT_EQ(Block(field, 52 * 20, 27 * 20), TileWithMarkers(0, 2, {}));
    EXPECT_EQ(Block(field, 40 * 20, 20 * 20), TileWithMarkers(0, 0, {}));
    EXPECT_EQ(smallMap.size(), QSize(152, 92));
    QImage small = MakeSurface(152, 92, 0);
    StretchBlt(small, 0, 0, 152, 92, field, 0, 0, 1520, 920);
    EXPECT_EQ(smallMap.surface(), small);
}

// --- the bitmap font ---------------------------------------------------------

struct Print {
    const char* text;
    int x, y;
};
struct GlyphAt {
    int cell, x, y;
};

// What the target shows when the given glyphs are drawn on black.
QImage Glyphs(std::initializer_list<GlyphAt> glyphs) {
    QImage expected = MakeSurface(120, 60, Rgb(0, 0, 120));
    for (const GlyphAt& gl : glyphs) {
        BitBlt(expected, gl.x, gl.y, 8, 8, Sheets().script, 9 * gl.cell, 0, Rop::SrcAnd);
        BitBlt(expected, gl.x, gl.y, 8, 8, Sheets().script, 9 * gl.cell, 8, Rop::SrcInvert);
    }
    return expected;
}

TEST(PrintText, PlacesGlyphsAndMovesTheSharedPen) {
    struct Case {
        std::vector<Print> prints;
        std::initializer_list<GlyphAt> glyphs;
        int16_t textX, textY, lineX;
    };
    const Case cases[] = {
        {{{"AB", 10, 20}}, {{0, 10, 25}, {1, 20, 25}}, 30, 20, 10},
        {{{"AB", 10, 20}, {"C", -1, 99}}, {{0, 10, 25}, {1, 20, 25}, {2, 30, 25}}, 40, 20, 10},
        {{{"A.B", 0, 0}}, {{0, 0, 5}, {26, 10, 5}, {1, 17, 5}}, 27, 0, 0},
        {{{"AB\rC", 10, 20}}, {{0, 10, 25}, {1, 20, 25}, {2, 10, 35}}, 20, 30, 10},
        {{{"X", 50, 0}, {"a\rb", -1, -1}}, {{23, 50, 5}, {0, 60, 5}, {1, 50, 15}}, 60, 10, 50},
        {{{"ab", 10, 20}}, {{0, 10, 25}, {1, 20, 25}}, 30, 20, 10},
        {{{"", 7, 9}}, {}, 7, 9, 7},
        {{{"09-%", 0, 0}}, {{38, 0, 5}, {47, 10, 5}, {32, 20, 5}, {37, 30, 5}}, 40, 0, 0},
        {{{"A@ B", 0, 0}}, {{0, 0, 5}, {1, 30, 5}}, 40, 0, 0},  // outside the table: advance 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prints.front().text);
        TextPen pen;
        QImage target = MakeSurface(120, 60, Rgb(0, 0, 120));
        for (const Print& p : c.prints) PrintText(pen, p.text, 0, target, p.x, p.y);
        EXPECT_EQ(target, Glyphs(c.glyphs));
        EXPECT_EQ(pen.TextX, c.textX);
        EXPECT_EQ(pen.TextY, c.textY);
        EXPECT_EQ(pen.TextLineX, c.lineX);
    }
}

// Text printed past an edge of its picture is cut at the edge: the picture
// shows what a larger one would show within its bounds, and nothing is
// written beside it. The weapon bar's "200" reaches past x 117.
TEST(PrintText, TextPastAnEdgeIsCutThere) {
    constexpr int W = 117, H = 42, Margin = 20;
    const auto background = [](int x, int y) {
        return static_cast<uint32_t>(Rgb(40 + x, 60 + 3 * y, 200 - x));
    };
    const Print cases[] = {
        {"200", 90, 24},   // the weapon bar's rounds of an m249
        {"88", 100, 30},   // past the right and the bottom edge
        {"MW", 30, 31},    // past the bottom edge, shadow and all
        {"XY", -6, -9},    // from left of and above the picture
        {"A\rB", 50, 25},  // a second line past the bottom edge
    };
    for (const Print& c : cases) {
        SCOPED_TRACE(c.text);
        TextPen pen;
        // The same text on a picture reaching Margin pixels further each way.
        QImage larger(W + 2 * Margin, H + 2 * Margin, QImage::Format_RGB32);
        for (int y = 0; y < larger.height(); ++y)
            for (int x = 0; x < larger.width(); ++x)
                larger.setPixel(x, y, 0xff000000u | background(x - Margin, y - Margin));
        const QImage untouched = larger.copy();
        PrintText(pen, c.text, 1, larger, c.x + Margin, c.y + Margin);
        const QRect inside(Margin, Margin, W, H);
        const QImage expected = larger.copy(inside);
        int drawnBeside = 0;
        for (int y = 0; y < larger.height(); ++y)
            for (int x = 0; x < larger.width(); ++x)
                drawnBeside +=
                    !inside.contains(x, y) && larger.pixel(x, y) != untouched.pixel(x, y);
        ASSERT_GT(drawnBeside, 0) << "the text does not cross an edge";
        ASSERT_NE(FirstDifference(expected, untouched.copy(inside)), "") << "nor falls inside";

        GuardedSurface bar(W, H, background);
        PrintText(pen, c.text, 1, bar.image(), c.x, c.y);
        EXPECT_EQ(FirstDifference(bar.image(), expected), "");
        EXPECT_EQ(bar.spoiltGuards(), 0);
    }
}

TEST(PrintText, ShadowIsABlackCopyOnePixelRightAndBelow) {
    TextPen pen;
    QImage plain = MakeSurface(40, 30, Rgb(0, 0, 120));
    QImage shadowed = plain.copy();
    PrintText(pen, "W", 0, plain, 10, 10);
    PrintText(pen, "W", 1, shadowed, 10, 10);
    int shadowPixels = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool glyph = PixelAt(Sheets().script, 9 * 22 + x - 10, y - 15) == 0 && x >= 10 &&
                               x < 18 && y >= 15 && y < 23;
            const bool below = PixelAt(Sheets().script, 9 * 22 + x - 11, y - 16) == 0 && x >= 11 &&
                               x < 19 && y >= 16 && y < 24;
            if (below && !glyph) {
                EXPECT_EQ(PixelAt(shadowed, x, y), 0) << x << "," << y;
                ++shadowPixels;
            } else {
                EXPECT_EQ(PixelAt(shadowed, x, y), PixelAt(plain, x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(shadowPixels, 0);
}

}  // namespace
}  // namespace bv::testing
