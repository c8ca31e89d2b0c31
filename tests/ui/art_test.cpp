// The art the game carries and the art files beside it: every sheet at its
// size with clean masks, and every picture and sound the game can ask for.
#include <gtest/gtest.h>

#include <QImage>

#include "art/sheet_names.h"
#include "art/sheets.h"

namespace bv {
namespace {

QImage Sheet(const char* name) {
    art::initResources();
    return QImage(QString(name)).convertToFormat(QImage::Format_RGB32);
}

// Every pixel of the rectangle is pure black or pure white.
::testing::AssertionResult PureMask(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QRgb p = img.pixel(x, y) & 0xffffff;
            if (p != 0 && p != 0xffffff)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << p;
        }
    return ::testing::AssertionSuccess();
}

// Outside its figure (mask white) an image cell is pure black, so the
// invert step of the masked blit leaves the field untouched.
::testing::AssertionResult BlackSurround(const QImage& img, const QRect& images, int maskOffset) {
    for (int y = images.top(); y <= images.bottom(); ++y)
        for (int x = images.left(); x <= images.right(); ++x) {
            bool figure = (img.pixel(x, y + maskOffset) & 0xffffff) == 0;
            if (!figure && (img.pixel(x, y) & 0xffffff) != 0)
                return ::testing::AssertionFailure() << "image pixel (" << x << ", " << y << ") outside the mask";
            if (figure && (img.pixel(x, y) & 0xffffff) == 0)
                return ::testing::AssertionFailure() << "figure pixel (" << x << ", " << y << ") is black";
        }
    return ::testing::AssertionSuccess();
}

TEST(ArtSheets, EveryEmbeddedSheetHasItsSize) {
    struct Case {
        const char* name;
        int w, h;
    };
    std::vector<Case> cases = {
        {art::Terrain, 640, 640},       {art::Figures, 640, 320},     {art::Markers, 640, 320},
        {art::Canopy, 440, 40},         {art::Font, 450, 16},         {art::Digits, 50, 24},
        {art::SlateU, 801, 10},         {art::SlateL, 20, 470},       {art::SlateR, 20, 470},
        {art::SlateD, 801, 200},        {art::MarkH, 20, 10},         {art::MarkV, 10, 20},
        {art::BarsFrame, 210, 31},      {art::DurabilityUnder, 5, 42}, {art::DurabilityCover, 3, 40},
        {art::ProgressBar, 460, 3},     {art::ProgressFrame, 529, 67}, {art::InfoBackground, 760, 640},
    };
    for (const char* bar : art::Bar) cases.push_back({bar, 135, 3});
    std::vector<std::string> buttons;
    for (int k = 0; k < 16; ++k) buttons.push_back(QString::asprintf(art::ButtonPattern, k).toStdString());
    for (const std::string& b : buttons) cases.push_back({b.c_str(), 60, 19});
    for (const Case& c : cases) {
        QImage img = Sheet(c.name);
        ASSERT_FALSE(img.isNull()) << c.name;
        EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.name;
    }
}

TEST(ArtSheets, SpriteMasksArePureAndImagesSitOnBlack) {
    struct Case {
        const char* name;
        QRect images;
        int maskOffset;
    };
    const Case cases[] = {
        {art::Figures, QRect(0, 0, 640, 160), 160},
        {art::Markers, QRect(0, 0, 640, 160), 160},
        {art::Canopy, QRect(0, 0, 440, 20), 20},
    };
    for (const Case& c : cases) {
        QImage img = Sheet(c.name);
        EXPECT_TRUE(PureMask(img, c.images.translated(0, c.maskOffset))) << c.name;
        EXPECT_TRUE(BlackSurround(img, c.images, c.maskOffset)) << c.name;
    }
}

TEST(ArtSheets, EveryDrawnCellHasAFigure) {
    // Figures: 13 columns (three sides in four stances, the spare set) by
    // eight facings; markers 12..17 of row 0; canopy tiles 0..21.
    auto hasFigure = [](const QImage& img, int x, int y, int maskOffset) {
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 20; ++i)
                if ((img.pixel(x + i, y + j + maskOffset) & 0xffffff) == 0) return true;
        return false;
    };
    QImage figures = Sheet(art::Figures), markers = Sheet(art::Markers), canopy = Sheet(art::Canopy);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 32; ++col)
            EXPECT_EQ(hasFigure(figures, col * 20, row * 20, 160), col <= 12) << col << ", " << row;
    for (int col = 0; col < 32; ++col)
        EXPECT_EQ(hasFigure(markers, col * 20, 0, 160), col >= 12 && col <= 17) << col;
    for (int t = 0; t < 22; ++t) EXPECT_TRUE(hasFigure(canopy, t * 20, 0, 20)) << t;
}

TEST(ArtSheets, FigureFacingsDifferAndSidesDifferInColour) {
    QImage figures = Sheet(art::Figures);
    auto cell = [&](int col, int row) { return figures.copy(col * 20, row * 20, 20, 40); };
    for (int col = 0; col < 12; ++col)
        for (int a = 0; a < 8; ++a)
            for (int b = a + 1; b < 8; ++b) EXPECT_NE(cell(col, a), cell(col, b)) << col << ": " << a << " " << b;
    // Stances of one side differ in outline (mask), not only in colour.
    for (int side = 0; side < 3; ++side)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_NE(figures.copy((side * 4 + a) * 20, 160, 20, 20), figures.copy((side * 4 + b) * 20, 160, 20, 20));
    // The same stance and facing on two sides: same kind of figure, other colours.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) EXPECT_NE(cell(a * 4 + 2, 0), cell(b * 4 + 2, 0));
}

TEST(ArtSheets, FontMasksAreBlackOnWhiteAndGlyphsYellow) {
    QImage font = Sheet(art::Font);
    EXPECT_TRUE(PureMask(font, QRect(0, 0, 450, 8)));
    for (int cell = 0; cell < 50; ++cell) {
        bool drawn = false;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 9; ++x) {
                QRgb mask = font.pixel(9 * cell + x, y) & 0xffffff, img = font.pixel(9 * cell + x, 8 + y) & 0xffffff;
                if (x == 8) {
                    EXPECT_EQ(mask, 0xffffffu) << "ninth column of cell " << cell;
                }
                if (mask == 0xffffff) {
                    EXPECT_EQ(img, 0u) << "cell " << cell;
                }
                if (mask == 0) {
                    drawn = true;
                    QColor c(img);
                    EXPECT_GT(c.red(), c.blue()) << "cell " << cell;  // yellow shades
                    EXPECT_GT(c.green(), c.blue()) << "cell " << cell;
                }
            }
        EXPECT_EQ(drawn, cell < 48) << "cell " << cell;
    }
    // The top rows are the lightest, the fourth the darkest (letter E).
    const int e = 4;
    EXPECT_EQ(QColor(font.pixel(9 * e, 8 + 1)), QColor(246, 240, 178));
    EXPECT_EQ(QColor(font.pixel(9 * e, 8 + 3)), QColor(135, 130, 66));
    EXPECT_EQ(QColor(font.pixel(9 * e, 8 + 6)), QColor(205, 197, 100));
}

TEST(ArtSheets, DigitStripShowsEachBarInItsColour) {
    QImage digits = Sheet(art::Digits);
    const QColor colours[4] = {{235, 172, 25}, {235, 102, 25}, {6, 148, 73}, {58, 129, 202}};
    for (int row = 0; row < 4; ++row)
        for (int d = 0; d < 10; ++d) {
            int lit = 0;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 5; ++x) lit += QColor(digits.pixel(d * 5 + x, row * 6 + y)) == colours[row];
            EXPECT_GT(lit, 4) << "row " << row << " digit " << d;
        }
    // Digits differ from one another.
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) EXPECT_NE(digits.copy(a * 5, 0, 5, 6), digits.copy(b * 5, 0, 5, 6));
}

}  // namespace
}  // namespace bv
