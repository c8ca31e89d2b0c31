// Our toolkit layer: raster operations, stretching, pixels, boxes, image
// controls and the event rules the windows rely on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QScrollBar>

#include "platform/controls.h"
#include "platform/raster.h"
#include "platform/sound.h"

namespace bv {
namespace {

TEST(Raster, SurfacesLargeAndSmallAreFilledWritableAndCopiedOnWrite) {
    for (const QSize size : {QSize(20, 20), QSize(1520, 920)}) {  // the battlefield takes large pages
        SCOPED_TRACE(size.width());
        QImage surface = MakeSurface(size.width(), size.height(), Rgb(10, 20, 30));
        ASSERT_EQ(surface.size(), size);
        ASSERT_EQ(surface.format(), QImage::Format_RGB32);
        const int x = size.width() - 1, y = size.height() - 1;
        EXPECT_EQ(PixelAt(surface, 0, 0), Rgb(10, 20, 30));
        EXPECT_EQ(PixelAt(surface, x, y), Rgb(10, 20, 30));
        QImage copy = surface;
        SetPixelAt(copy, x, y, Rgb(200, 0, 0));
        EXPECT_EQ(PixelAt(copy, x, y), Rgb(200, 0, 0));
        EXPECT_EQ(PixelAt(surface, x, y), Rgb(10, 20, 30));
        SetPixelAt(surface, x, 0, Rgb(0, 200, 0));
        EXPECT_EQ(PixelAt(surface, x, 0), Rgb(0, 200, 0));
    }
}

TEST(Raster, BitBltCombinesPixelsByItsOperation) {
    struct Case { Rop rop; int32_t dst, src, expected; };
    const Case cases[] = {
        {Rop::SrcCopy, 0x123456, 0xabcdef, 0xabcdef},
        {Rop::SrcAnd, 0xf0f0f0, 0x0ff00f, 0x00f000},
        {Rop::SrcInvert, 0xf0f0f0, 0x0ff00f, 0xff00ff},
        {Rop::SrcInvert, 0x112233, 0x000000, 0x112233},  // black changes nothing
    };
    for (const Case& c : cases) {
        QImage dst = MakeSurface(4, 4, c.dst);
        const QImage src = MakeSurface(2, 2, c.src);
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
    BitBlt(dst, -3, -3, 20, 20, src, 0, 0, Rop::SrcCopy);
    EXPECT_EQ(PixelAt(dst, 0, 0), 0x00ff00);
    EXPECT_EQ(PixelAt(dst, 1, 1), 0);
    BitBlt(dst, 8, 8, 4, 4, src, 0, 0, Rop::SrcCopy);
    EXPECT_EQ(PixelAt(dst, 9, 9), 0xff0000);
    BitBlt(dst, 5, 5, 4, 4, src, -2, -2, Rop::SrcCopy);  // source off the picture
    EXPECT_EQ(PixelAt(dst, 5, 5), 0);
    EXPECT_EQ(PixelAt(dst, 7, 7), 0xff0000);
}

TEST(Raster, PixelsOffThePictureReadMinusOneAndDrawNothing) {
    QImage img = MakeSurface(3, 2, 0x010203);
    EXPECT_EQ(PixelAt(img, 2, 1), 0x010203);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_EQ(PixelAt(img, x, y), -1);
        SetPixelAt(img, x, y, 0xffffff);
    }
    EXPECT_EQ(img, MakeSurface(3, 2, 0x010203));
}

TEST(Raster, BoxesIncludeBothCorners) {
    QImage img = MakeSurface(6, 6, 0);
    FillBox(img, 1, 1, 3, 2, 0xff);
    EXPECT_EQ(PixelAt(img, 1, 1), 0xff);
    EXPECT_EQ(PixelAt(img, 3, 2), 0xff);
    EXPECT_EQ(PixelAt(img, 4, 2), 0);
    EXPECT_EQ(PixelAt(img, 3, 3), 0);
    QImage outline = MakeSurface(6, 6, 0);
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
    StretchBlt(dst, 0, 0, 2, 2, src, 0, 0, 20, 20);
    EXPECT_EQ(PixelAt(dst, 0, 0), Rgb(200, 100, 0));
    EXPECT_EQ(PixelAt(dst, 1, 1), 0);
    QImage one = MakeSurface(1, 1, 0);
    StretchBlt(one, 0, 0, 1, 1, src, 0, 0, 20, 20);
    EXPECT_EQ(PixelAt(one, 0, 0), Rgb(100, 50, 0));
    StretchBlt(one, 0, 0, 1, 1, src, 0, 0, 20, 20, 20);
    EXPECT_EQ(PixelAt(one, 0, 0), Rgb(151, 101, 51));
}

TEST(Controls, AnImageControlShowsItsPictureUnscaledAndCut) {
    QWidget parent;
    ImageControl image(&parent, "img");
    QImage picture = MakeSurface(30, 10, Rgb(9, 9, 9));
    SetPixelAt(picture, 0, 0, Rgb(255, 0, 0));
    image.setPicture(picture);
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
    SetPixelAt(box.surface(), 0, 0, 0xff0000);
    box.resize(8, 2);
    EXPECT_EQ(box.surface().size(), QSize(8, 2));
    EXPECT_EQ(PixelAt(box.surface(), 0, 0), 0xff0000);
    EXPECT_EQ(PixelAt(box.surface(), 7, 1), Rgb(0, 84, 0));
}

TEST(Controls, PictureClipCutsCellsRowByRow) {
    QImage strip = MakeSurface(50, 24, 0);
    FillBox(strip, 5, 6, 9, 11, 0xffffff);  // row 1, column 1
    const PictureClip clip(strip, 4, 10);
    EXPECT_EQ(clip.cell(11).size(), QSize(5, 6));
    EXPECT_EQ(PixelAt(clip.cell(11), 0, 0), 0xffffff);
    EXPECT_EQ(PixelAt(clip.cell(1), 0, 0), 0);
    EXPECT_TRUE(clip.cell(40).isNull());
}

TEST(Events, SelectingAListEntryFromCodeRunsTheClickEveryTime) {
    QComboBox list;
    list.addItems({"a", "b"});
    int clicks = 0;
    SelectEntry(&list, 1, [&] { ++clicks; });
    SelectEntry(&list, 1, [&] { ++clicks; });  // same entry again
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.currentIndex(), 1);
}

TEST(Events, SettingAScrollValueFromCodeRunsTheChangeAtOnce) {
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 760);
    int seen = -1;
    QObject::connect(&bar, &QScrollBar::valueChanged, [&](int v) { seen = v; });
    bar.setValue(40);
    EXPECT_EQ(seen, 40);  // before the next statement
}

TEST(Sound, PanAndVolumeFollowTheScreenColumn) {
    struct Case { int16_t column, fighter; int hScroll; int16_t pan, volume; };
    const Case cases[] = {
        {20, 0, 0, 0, 0},           // centre
        {0, 0, 0, -1000, -1000},
        {37, 0, 0, 850, -850},
        {30, 0, 200, 0, 0},         // first visible column 10
        {10, 0, 200, -1000, -1000},
        {88, 20, 300, 0, 0},        // the fighter's column 20 is never corrected
        {88, 25, 200, -250, -250},
        {30, 0, 210, 0, 0},         // 210 / 20 = 10.5 rounds to 10
        {30, 0, 230, -100, -100},   // 11.5 rounds to 12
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
    EXPECT_NEAR(GainFromMillibels(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(GainFromMillibels(-1000), 0.316228f, 1e-5);
    EXPECT_FLOAT_EQ(StereoX(0), 0.0f);
    EXPECT_FLOAT_EQ(StereoX(-1000), -0.5f);
    EXPECT_FLOAT_EQ(StereoX(2750), 1.0f);
}

}  // namespace
}  // namespace bv
