// Our toolkit layer: raster operations, stretching, pixels, boxes, image
// controls and the event rules the windows rely on.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <cstdio>
#include <string>
#include <vector>

#include "guarded_surface.h"
#include "platform/controls.h"
#include "platform/raster.h"
#include "platform/sound.h"

namespace bv {
namespace {

// Checks the toolkit layer's drawing helpers against exact pixel values: surfaces from MakeSurface
// read and written through PixelAt and SetPixelAt, copies by BitBlt with three raster operations,
// inclusive boxes, and StretchBlt's averaging, rounding, brightening and clipping. Ramp and Pixels
// serve the stretch tests: Ramp gives every pixel a distinct colour, and Pixels turns a whole
// picture into one string to compare. The control tests check that ImageControl, PictureBox and
// PictureClip crop, resize and cut without scaling or writing into the picture they were given.
// The last tests check a Qt scroll signal's timing and the sound placement arithmetic; no test
// shares state with another.
TEST(Raster, SurfacesLargeAndSmallAreFilledWritableAndCopiedOnWrite) {
    for (const QSize size :
         {QSize(20, 20), QSize(1520, 920)}) {  // the battlefield takes large pages
        SCOPED_TRACE(size.width());
        QImage surface = MakeSurface(size.width(), size.height(), Rgb(10, 20, 30));
        ASSERT_EQ(surface.size(), size);
        ASSERT_EQ(surface.format(), QImage::Format_RGB32);
        const int x = size.width() - 1, y = size.height() - 1;
        EXPECT_EQ(PixelAt(surface, 0, 0), Rgb(10, 20, 30));
        EXPECT_EQ(PixelAt(surface, x, y), Rgb(10, 20, 30));
        // The copy shares the surface's pixels until written, so the write below must leave the
        // original as it was.
        QImage copy = surface;
        SetPixelAt(copy, x, y, Rgb(200, 0, 0));
        EXPECT_EQ(PixelAt(copy, x, y), Rgb(200, 0, 0));
        EXPECT_EQ(PixelAt(surface, x, y), Rgb(10, 20, 30));
        SetPixelAt(surface, x, 0, Rgb(0, 200, 0));
        EXPECT_EQ(PixelAt(surface, x, 0), Rgb(0, 200, 0));
    }
}

TEST(Raster, BitBltCombinesPixelsByItsOperation) {
    struct Case {
        Rop rop;
        int32_t dst, src, expected;
    };
    // SrcAnd and SrcInvert work bit by bit on the colour: 0xf0f0f0 & 0x0ff00f is 0x00f000, and
    // 0xf0f0f0 ^ 0x0ff00f is 0xff00ff.
    const Case cases[] = {
        {Rop::SrcCopy, 0x123456, 0xabcdef, 0xabcdef},
        {Rop::SrcAnd, 0xf0f0f0, 0x0ff00f, 0x00f000},
        {Rop::SrcInvert, 0xf0f0f0, 0x0ff00f, 0xff00ff},
        {Rop::SrcInvert, 0x112233, 0x000000, 0x112233},  // black changes nothing
    };
    for (const Case& c : cases) {
        QImage dst = MakeSurface(4, 4, c.dst);
        const QImage src = MakeSurface(2, 2, c.src);
        // Only the 2 x 2 box at (1, 1) is written, so the corner pixels checked below must keep
        // the destination's colour.
        BitBlt(dst, 1, 1, 2, 2, src, 0, 0, c.rop);
        EXPECT_EQ(PixelAt(dst, 1, 1), c.expected);
        EXPECT_EQ(PixelAt(dst, 2, 2), c.expected);
        EXPECT_EQ(PixelAt(dst, 0, 0), c.dst);
        EXPECT_EQ(PixelAt(dst, 3, 3), c.dst);
    }
}

TEST(Raster, CopiesClipAtEveryEdgeOfBothPictures) {
    QImage dst = MakeSurface(10, 10, 0);
    QImage src = MakeSurface(4, 4, 0xff0000);
    SetPixelAt(src, 3, 3, 0x00ff00);
    // Placed at (-3, -3), source pixel (3, 3) lands on destination (0, 0); destination (1, 1)
    // would need source (4, 4), which is off the source, so it stays black.
    BitBlt(dst, -3, -3, 20, 20, src, 0, 0, Rop::SrcCopy);
    EXPECT_EQ(PixelAt(dst, 0, 0), 0x00ff00);
    EXPECT_EQ(PixelAt(dst, 1, 1), 0);
    // Only 2 x 2 of the 4 x 4 source fits at (8, 8), and destination (9, 9) takes source (1, 1).
    BitBlt(dst, 8, 8, 4, 4, src, 0, 0, Rop::SrcCopy);
    EXPECT_EQ(PixelAt(dst, 9, 9), 0xff0000);
    // Destination (5, 5) would take source (-2, -2) and is left alone; the source's (0, 0) lands
    // two pixels on, at (7, 7).
    BitBlt(dst, 5, 5, 4, 4, src, -2, -2, Rop::SrcCopy);  // source off the picture
    EXPECT_EQ(PixelAt(dst, 5, 5), 0);
    EXPECT_EQ(PixelAt(dst, 7, 7), 0xff0000);
}

// A copy that runs past an edge of its destination changes the box that
// is left after clipping and nothing else: no other pixel, and no memory
// before, between or after the picture's rows.
TEST(Raster, AClippedCopyTouchesNothingOutsideItsBox) {
    constexpr int W = 12, H = 9;
    // Each pixel gets its own colour, so a write to the wrong pixel cannot go unseen.
    const auto background = [](int x, int y) {
        return static_cast<uint32_t>(0x400000 + y * 16 + x);
    };
    QImage src = MakeSurface(8, 6, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) SetPixelAt(src, x, y, Rgb(0x80 + x, 0x90 + y, 0x5a));
    struct Case {
        const char* what;
        int dx, dy, w, h, sx, sy;
        Rop rop;
        QRect box;    // the destination pixels the copy changes
        QPoint from;  // the source pixel copied to the box's top-left
    };
    // Each box is the request cut to both pictures: from left of and above the source, sx -2 and
    // sy -1 move the start to (6, 4), and the 6 x 4 request shrinks to 4 x 3.
    const Case cases[] = {
        {"past the right edge", 8, 2, 6, 4, 0, 0, Rop::SrcCopy, {8, 2, 4, 4}, {0, 0}},
        {"past the bottom edge", 3, 6, 5, 6, 1, 0, Rop::SrcCopy, {3, 6, 5, 3}, {1, 0}},
        {"past the corner", 10, 7, 8, 6, 0, 0, Rop::SrcCopy, {10, 7, 2, 2}, {0, 0}},
        {"from left of and above the picture",
         -3,
         -2,
         8,
         6,
         0,
         0,
         Rop::SrcCopy,
         {0, 0, 5, 4},
         {3, 2}},
        {"from left of and above the source",
         4,
         3,
         6,
         4,
         -2,
         -1,
         Rop::SrcCopy,
         {6, 4, 4, 3},
         {0, 0}},
        {"larger than both pictures", -1, 0, 40, 40, 0, 2, Rop::SrcCopy, {0, 0, 7, 4}, {1, 2}},
        {"masked past the right edge", 9, 4, 8, 8, 2, 1, Rop::SrcAnd, {9, 4, 3, 5}, {2, 1}},
        {"inverted past the bottom edge", 0, 5, 7, 9, 0, 0, Rop::SrcInvert, {0, 5, 7, 4}, {0, 0}},
        {"wholly beyond the right edge", 12, 0, 4, 4, 0, 0, Rop::SrcCopy, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuardedSurface dst(W, H, background);
        BitBlt(dst.image(), c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, c.rop);
        EXPECT_EQ(dst.spoiltGuards(), 0);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const int32_t before = static_cast<int32_t>(background(x, y));
                int32_t expected = before;
                if (c.box.contains(x, y)) {
                    // The source pixel is found by the offset from the box's top-left corner,
                    // added to the point the box starts from.
                    const int32_t s =
                        PixelAt(src, c.from.x() + x - c.box.x(), c.from.y() + y - c.box.y());
                    expected = c.rop == Rop::SrcCopy  ? s
                               : c.rop == Rop::SrcAnd ? (before & s)
                                                      : (before ^ s);
                }
                EXPECT_EQ(PixelAt(dst.image(), x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST(Raster, PixelsOffThePictureReadMinusOneAndDrawNothing) {
    QImage img = MakeSurface(3, 2, 0x010203);
    EXPECT_EQ(PixelAt(img, 2, 1), 0x010203);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        // Every off-picture read gives -1, and the write after it must change nothing; the
        // comparison below checks the whole picture.
        EXPECT_EQ(PixelAt(img, x, y), -1);
        SetPixelAt(img, x, y, 0xffffff);
    }
    EXPECT_EQ(img, MakeSurface(3, 2, 0x010203));
}

TEST(Raster, BoxesIncludeBothCorners) {
    QImage img = MakeSurface(6, 6, 0);
    // Both corners are inside the box, so corners (1, 1) and (3, 2) fill 3 x 2 pixels.
    FillBox(img, 1, 1, 3, 2, 0xff);
    EXPECT_EQ(PixelAt(img, 1, 1), 0xff);
    EXPECT_EQ(PixelAt(img, 3, 2), 0xff);
    EXPECT_EQ(PixelAt(img, 4, 2), 0);
    EXPECT_EQ(PixelAt(img, 3, 3), 0);
    // Corners in any order; a box over the edge fills the part on the picture.
    QImage clipped = MakeSurface(6, 6, 0);
    // The corners give x 4 to 7 and y -2 to 4 after ordering; cut to the 6 x 6 picture, that
    // leaves x 4 to 5 and y 0 to 4.
    FillBox(clipped, 7, 4, 4, -2, 0xff);
    QImage expected = MakeSurface(6, 6, 0);
    for (int y = 0; y <= 4; ++y)
        for (int x = 4; x <= 5; ++x) SetPixelAt(expected, x, y, 0xff);
    EXPECT_EQ(clipped, expected);
    QImage outline = MakeSurface(6, 6, 0);
    // The corners are given in reverse order, and only the border of the box from (1, 1) to (4, 4)
    // is drawn.
    OutlineBox(outline, 4, 4, 1, 1, 0xff00);
    EXPECT_EQ(PixelAt(outline, 1, 1), 0xff00);
    EXPECT_EQ(PixelAt(outline, 4, 4), 0xff00);
    EXPECT_EQ(PixelAt(outline, 4, 2), 0xff00);
    EXPECT_EQ(PixelAt(outline, 2, 2), 0);  // hollow
    EXPECT_EQ(PixelAt(outline, 5, 5), 0);
}

TEST(Raster, StretchAveragesTheSourceAndBrightens) {
    QImage src = MakeSurface(20, 20, 0);
    FillBox(src, 0, 0, 9, 19, Rgb(200, 100, 0));  // left half
    QImage dst = MakeSurface(2, 2, 0);
    // Each destination pixel averages a 10 x 10 block, all coloured on the left and all black on
    // the right.
    StretchBlt(dst, 0, 0, 2, 2, src, 0, 0, 20, 20);
    EXPECT_EQ(PixelAt(dst, 0, 0), Rgb(200, 100, 0));
    EXPECT_EQ(PixelAt(dst, 1, 1), 0);
    QImage one = MakeSurface(1, 1, 0);
    StretchBlt(one, 0, 0, 1, 1, src, 0, 0, 20, 20);
    EXPECT_EQ(PixelAt(one, 0, 0), Rgb(100, 50, 0));
    // The last argument brightens: each channel ends 51 above the plain half-and-half average of
    // (100, 50, 0).
    StretchBlt(one, 0, 0, 1, 1, src, 0, 0, 20, 20, 20);
    EXPECT_EQ(PixelAt(one, 0, 0), Rgb(151, 101, 51));
}

// A 9 x 7 picture whose every pixel differs: red counts the columns,
// green the rows.
QImage Ramp() {
    QImage img = MakeSurface(9, 7, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) SetPixelAt(img, x, y, Rgb(30 * x, 40 * y, 7 * x + 11 * y));
    return img;
}

// Every pixel of a picture, row by row, rows parted by "|".
std::string Pixels(const QImage& img) {
    std::string text;
    for (int y = 0; y < img.height(); ++y) {
        if (y > 0) text += " |";
        for (int x = 0; x < img.width(); ++x) {
            char hex[8];
            // The colour is printed as six hex digits, each with a leading space, so an expected
            // string lists pixels exactly in this form.
            std::snprintf(hex, sizeof hex, " %06x", static_cast<unsigned>(PixelAt(img, x, y)));
            text += hex;
        }
    }
    return text;
}

TEST(Raster, StretchKeepsItsExactAveragesRoundingAndClipping) {
    struct Case {
        const char* what;
        int dstW, dstH, dx, dy, dw, dh, sx, sy, sw, sh, brightness;
        const char* expected;
    };
    const Case cases[] = {
        {"whole 3 x 3 blocks", 3, 2, 0, 0, 3, 2, 0, 0, 9, 6, 0,
         " 1e2812 782827 d2283c | 1ea033 78a048 d2a05d"},
        {"uneven blocks, halves rounded up", 4, 3, 0, 0, 4, 3, 0, 0, 9, 7, 0,
         " 0f1409 4b1417 871425 d21437 | 0f641f 4b642d 87643b d2644d | 0fc83b 4bc849 87c857 "
         "d2c868"},
        {"enlarged", 5, 3, 0, 0, 5, 3, 2, 3, 3, 2, 0,
         " 3c782f 3c782f 5a7836 5a7836 78783d | 3c782f 3c782f 5a7836 5a7836 78783d | 3ca03a 3ca03a "
         "5aa041 5aa041 78a048"},
        {"source and destination partly off", 3, 3, -1, 1, 4, 3, -3, -2, 9, 7, 0,
         " 010203 010203 010203 | 000000 2d000b 78001c | 001406 2d1410 781422"},
        {"source wholly off to the right", 2, 2, 0, 0, 2, 2, 20, 0, 4, 4, 0,
         " 010203 010203 | 010203 010203"},
        {"source wholly off to the left", 2, 2, 0, 0, 2, 2, -30, 0, 4, 4, 0,
         " 001406 001406 | 00641c 00641c"},
        {"brightened, clamped at white", 3, 2, 0, 0, 3, 2, 0, 0, 9, 6, 37,
         " 7c8670 d68685 ff869a | 7cfe91 d6fea6 fffebb"},
        {"unscaled and brightened", 3, 2, 0, 0, 3, 2, 1, 1, 3, 2, 20,
         " 515b45 6f5b4c 8d5b53 | 518350 6f8357 8d835e"},
        {"unscaled, partly off the destination", 3, 2, -1, 1, 3, 2, 6, 4, 3, 2, 0,
         " 010203 010203 010203 | d2a05d f0a064 010203"},
        {"unscaled, partly off the source", 3, 2, 0, 0, 3, 2, 7, 6, 3, 2, 0,
         " d2f073 f0f07a 010203 | 010203 010203 010203"},
        {"darkened, clamped at black", 4, 3, 0, 0, 4, 3, 0, 0, 9, 7, -60,
         " 000000 000000 000000 390000 | 000000 000000 000000 390000 | 002f00 002f00 002f00 "
         "392f00"},
    };
    const QImage src = Ramp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The destination starts as Rgb(1, 2, 3), so any pixel the stretch does not reach reads
        // 010203 in the expected strings.
        QImage dst = MakeSurface(c.dstW, c.dstH, Rgb(1, 2, 3));
        StretchBlt(dst, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, c.brightness);
        EXPECT_EQ(Pixels(dst), c.expected);
    }
    // Rows far wider than a block of the small map add up without loss.
    QImage wide = MakeSurface(700, 2, Rgb(255, 254, 253));
    FillBox(wide, 350, 0, 699, 1, 0);
    QImage one = MakeSurface(1, 1, 0);
    StretchBlt(one, 0, 0, 1, 1, wide, 0, 0, 700, 2);
    // The row is half (255, 254, 253) and half black, so the averages are 127.5, 127 and 126.5,
    // which round up to 128, 127 and 127.
    EXPECT_EQ(PixelAt(one, 0, 0), Rgb(128, 127, 127));  // halves rounded up
    // Within one picture every average is of the pixels as they were before.
    QImage same = Ramp();
    // The 6 x 4 source overlaps the 3 x 2 destination box at (3, 2), so this checks that no
    // average reads a pixel the stretch has already written.
    StretchBlt(same, 3, 2, 3, 2, same, 0, 0, 6, 4);
    EXPECT_EQ(Pixels(same),
              " 000000 1e0007 3c000e 5a0015 78001c 960023 b4002a d20031 f00038 |"
              " 00280b 1e2812 3c2819 5a2820 782827 96282e b42835 d2283c f02843 |"
              " 005016 1e501d 3c5024 0f1409 4b1417 871425 b45040 d25047 f0504e |"
              " 007821 1e7828 3c782f 0f641f 4b642d 87643b b4784b d27852 f07859 |"
              " 00a02c 1ea033 3ca03a 5aa041 78a048 96a04f b4a056 d2a05d f0a064 |"
              " 00c837 1ec83e 3cc845 5ac84c 78c853 96c85a b4c861 d2c868 f0c86f |"
              " 00f042 1ef049 3cf050 5af057 78f05e 96f065 b4f06c d2f073 f0f07a");
}

TEST(Controls, AnImageControlShowsItsPictureUnscaledAndCut) {
    QWidget parent;
    ImageControl image(&parent, "img");
    QImage picture = MakeSurface(30, 10, Rgb(9, 9, 9));
    SetPixelAt(picture, 0, 0, Rgb(255, 0, 0));
    image.setPicture(picture);
    // Setting a picture resizes the control to the picture's size; the resize below then crops it.
    EXPECT_EQ(image.size(), QSize(30, 10));  // a picture sizes the control
    image.resize(12, 3);
    const QImage shown = image.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(12, 3));
    EXPECT_EQ(shown.pixel(0, 0) & 0xffffff, 0xff0000u);  // top-left kept, not scaled
    EXPECT_EQ(shown.pixel(11, 2) & 0xffffff, 0x090909u);
}

TEST(Controls, APictureBoxSurfaceFollowsItsSizeAlsoWhileHidden) {
    QWidget parent;
    PictureBox box(&parent, "box", Rgb(0, 84, 0));
    box.resize(4, 4);
    box.hide();
    // The pixel is drawn while the box is hidden; after the resize it must still be there, and the
    // new area must take the box's background colour.
    SetPixelAt(box.surface(), 0, 0, 0xff0000);
    box.resize(8, 2);
    EXPECT_EQ(box.surface().size(), QSize(8, 2));
    EXPECT_EQ(PixelAt(box.surface(), 0, 0), 0xff0000);
    EXPECT_EQ(PixelAt(box.surface(), 7, 1), Rgb(0, 84, 0));
}

TEST(Controls, DrawingOnAPictureBoxLeavesThePictureItShowsUntouched) {
    // A picture over read-only pixels, as the program's own sheets are;
    // one the size of the box and one smaller.
    static const uint32_t pixels[4] = {0xff102030, 0xff405060, 0xff708090, 0xffa0b0c0};
    // The 8 is the bytes per row of this 2 x 2 picture, and the pixels are read-only, so any
    // drawing on the box must go to its own surface.
    const QImage sheet(reinterpret_cast<const uchar*>(pixels), 2, 2, 8, QImage::Format_RGB32);
    for (const QSize boxSize : {QSize(2, 2), QSize(3, 3)}) {
        SCOPED_TRACE(boxSize.width());
        QWidget parent;
        PictureBox box(&parent, "box", Rgb(0, 84, 0));
        box.resize(boxSize);
        box.setPicture(sheet);
        EXPECT_EQ(PixelAt(box.surface(), 1, 1), 0xa0b0c0);
        SetPixelAt(box.surface(), 1, 1, 0xff0000);
        BitBlt(box.surface(), 0, 0, 1, 1, MakeSurface(1, 1, 0x00ff00), 0, 0, Rop::SrcCopy);
        EXPECT_EQ(PixelAt(box.surface(), 1, 1), 0xff0000);
        EXPECT_EQ(PixelAt(box.surface(), 0, 0), 0x00ff00);
        EXPECT_EQ(PixelAt(sheet, 1, 1), 0xa0b0c0);
        EXPECT_EQ(PixelAt(sheet, 0, 0), 0x102030);
        // Clearing fills the box's surface with its background colour and leaves the sheet it
        // showed as it was.
        box.clear();
        EXPECT_EQ(PixelAt(box.surface(), 1, 0), Rgb(0, 84, 0));
        EXPECT_EQ(PixelAt(sheet, 1, 0), 0x405060);
    }
}

TEST(Controls, PictureClipCutsCellsRowByRow) {
    QImage strip = MakeSurface(50, 24, 0);
    FillBox(strip, 5, 6, 9, 11, 0xffffff);  // row 1, column 1
    // With 4 rows and 10 columns, each cell of the 50 x 24 strip is 5 x 6, and cell 11 is row 1,
    // column 1, the box at x 5 to 9 and y 6 to 11 filled above; there are 40 cells, so index 40
    // gives a null picture.
    const PictureClip clip(strip, 4, 10);
    EXPECT_EQ(clip.cell(11).size(), QSize(5, 6));
    EXPECT_EQ(PixelAt(clip.cell(11), 0, 0), 0xffffff);
    EXPECT_EQ(PixelAt(clip.cell(1), 0, 0), 0);
    EXPECT_TRUE(clip.cell(40).isNull());
}

// Every pixel of the strip tells where it lies, so a cell shows which
// rectangle it was cut from. Cells off the diagonal, whose row and column
// differ, give a swapped row and column away; the second grid, with more
// rows than columns and cells wider than high, gives away a cell size or a
// count taken for the other.
TEST(Controls, PictureClipCutsEachCellFromItsOwnRowAndColumn) {
    auto where = [](int x, int y) { return Rgb(x, y, 0x5a); };
    struct Cell {
        int index, row, column;
    };
    struct Grid {
        int width, height, rows, columns;
        std::vector<Cell> cells;
    };
    const Grid grids[] = {
        {50, 24, 4, 10, {{3, 0, 3}, {12, 1, 2}, {21, 2, 1}, {27, 2, 7}, {30, 3, 0}, {39, 3, 9}}},
        {36, 15, 5, 3, {{2, 0, 2}, {3, 1, 0}, {7, 2, 1}, {12, 4, 0}, {14, 4, 2}}},
    };
    for (const Grid& grid : grids) {
        QImage strip = MakeSurface(grid.width, grid.height, 0);
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x) SetPixelAt(strip, x, y, where(x, y));
        const PictureClip clip(strip, grid.rows, grid.columns);
        // The cell size comes from whole-number division: the second grid's cells are 36 / 3 = 12
        // wide and 15 / 5 = 3 high.
        const int w = grid.width / grid.columns, h = grid.height / grid.rows;
        // An index counts along the rows: in 3 columns, cell 7 is row 7 / 3 = 2 and column 7 % 3 =
        // 1.
        for (const Cell& c : grid.cells) {
            SCOPED_TRACE(std::to_string(grid.rows) + " x " + std::to_string(grid.columns) +
                         ", cell " + std::to_string(c.index));
            const QImage cell = clip.cell(c.index);
            ASSERT_EQ(cell.size(), QSize(w, h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(PixelAt(cell, x, y), where(c.column * w + x, c.row * h + y))
                        << x << "," << y;
        }
    }
}

TEST(Events, SettingAScrollValueFromCodeRunsTheChangeAtOnce) {
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 760);
    int seen = -1;
    // The handler is connected on the bar's own thread, so Qt calls it directly inside setValue.
    QObject::connect(&bar, &QScrollBar::valueChanged, [&](int v) { seen = v; });
    bar.setValue(40);
    EXPECT_EQ(seen, 40);  // before the next statement
}

TEST(Sound, PanAndVolumeFollowTheScreenColumn) {
    struct Case {
        int16_t column, fighter;
        int hScroll;
        int16_t pan, volume;
    };
    // The pan is 50 for each column away from the visible column 20, and the volume is minus the
    // pan's size: column 37 is 17 to the right, giving 850 and -850, and column 0 is 20 to the
    // left, giving -1000.
    const Case cases[] = {
        {20, 0, 0, 0, 0},  // centre
        {0, 0, 0, -1000, -1000},
        {37, 0, 0, 850, -850},
        {30, 0, 200, 0, 0},  // first visible column 10
        {10, 0, 200, -1000, -1000},
        {88, 20, 300, 0, 0},  // the fighter's column 20 is never corrected
        {88, 25, 200, -250, -250},
        {30, 0, 210, 0, 0},        // 210 / 20 = 10.5 rounds to 10
        {30, 0, 230, -100, -100},  // 11.5 rounds to 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.column << " at " << c.hScroll);
        const SoundPlacement p = PlaceOnScreen(ScreenColumn(c.column, c.fighter, c.hScroll));
        EXPECT_EQ(p.pan, c.pan);
        EXPECT_EQ(p.volume, c.volume);
    }
}

TEST(Sound, GainAndStereoPositionFromHundredthsOfADecibel) {
    EXPECT_FLOAT_EQ(GainFromMillibels(0), 1.0f);
    // The gain is 10 raised to the millibels over 2000: -2000 gives 0.1, and -1000 gives the
    // square root of 0.1.
    EXPECT_NEAR(GainFromMillibels(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(GainFromMillibels(-1000), 0.316228f, 1e-5);
    EXPECT_FLOAT_EQ(StereoX(0), 0.0f);
    // The position is the millibels over 2000, held at 1: -1000 gives -0.5, and 2750 would give
    // 1.375 but gives 1.
    EXPECT_FLOAT_EQ(StereoX(-1000), -0.5f);
    EXPECT_FLOAT_EQ(StereoX(2750), 1.0f);
}

}  // namespace
}  // namespace bv
