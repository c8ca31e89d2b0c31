// The fighter's page: portrait, rank, flag, attributes with right-aligned
// values and value bars, award ribbons and the hand item's flag.
#include "art/sheet_names.h"
#include "drawing/depot.h"
#include "drawing/font.h"
#include "info_fixture.h"
#include "info_input.h"
#include "platform/pictures.h"
#include "platform/raster.h"

namespace bv::testing {
namespace {

// The 8 x 8 glyph cell printed at pen (x, y), with its shadow pixels.
QImage GlyphCell(const QImage& surface, int x, int y) { return surface.copy(x, y + 5, 8, 8); }

// What text printed alone at (x, y) over the window's background looks
// like in the glyph cell at (x, y).
QImage Expected(const std::string& text, int x, int y) {
    QImage background =
        WindowArt(art::InfoBackground, 760, 640).convertToFormat(QImage::Format_RGB32);
    TextPen pen;
    PrintText(pen, text, 1, background, x, y);
    return GlyphCell(background, x, y);
}

TEST_F(InfoTest, PicturesOfTheFighterAndTheirTooltips) {
    UnitRec& u = AddFighter(0, 10, 10, "Avery");
    u.Rank = 2;
    u.Country = "de";
    InfoWindow& w = Open();
    const auto image = [&](const char* name) { return InfoControl<ImageControl>(w, name); };
    EXPECT_EQ(image("imgFace")->picture(), LoadPicture(g->baseDir, "pic/faces/sqf01.gif"));
    const std::string abbr = g->Ranks[2].Abbr;
    std::string lower = abbr;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    EXPECT_EQ(image("imgChevron")->picture(),
              LoadPicture(g->baseDir, "pic/chevrons/" + lower + ".gif"));
    EXPECT_EQ(image("imgChevron")->toolTip().toStdString(), g->Ranks[2].Title);
    EXPECT_EQ(image("imgManFlag")->picture(), LoadPicture(g->baseDir, "pic/flags/de.gif"));
    EXPECT_EQ(image("imgManFlag")->toolTip().toStdString(), "Germany");
}

TEST_F(InfoTest, AMissingPortraitStopsWithTheFileNamed) {
    AddFighter(0, 10, 10, "Avery").FaceNumber = 77;
    try {
        Open();
        FAIL() << "opened without a portrait";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("pic/faces/sqf77.gif"), std::string::npos) << e.what();
    }
    EXPECT_EQ(OpenedInfoWindow(), nullptr);
}

TEST_F(InfoTest, AttributeValuesEndInOneColumn) {
    UnitRec& u = AddFighter(0, 10, 10, "Avery");
    u.Vitality = 5;
    u.Strength = 50;
    u.Agility = 150;
    InfoWindow& w = Open();
    // The window's own picture, without the controls over it.
    QImage s(w.size(), QImage::Format_RGB32);
    w.render(&s, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // Line k's pen is at y 120 + 20k; the last digit of every value stands
    // in the cell at x 607, the blanks before it leave the picture alone.
    EXPECT_EQ(GlyphCell(s, 607, 120), Expected("5", 607, 120));
    EXPECT_EQ(GlyphCell(s, 597, 120), Expected(" ", 597, 120));
    EXPECT_EQ(GlyphCell(s, 597, 140), Expected("5", 597, 140));
    EXPECT_EQ(GlyphCell(s, 607, 140), Expected("0", 607, 140));
    EXPECT_EQ(GlyphCell(s, 587, 140), Expected(" ", 587, 140));
    EXPECT_EQ(GlyphCell(s, 587, 160), Expected("1", 587, 160));
    EXPECT_EQ(GlyphCell(s, 607, 160), Expected("0", 607, 160));
    // The labels start at x 440, the last one at y 380.
    EXPECT_EQ(GlyphCell(s, 440, 120), Expected("V", 440, 120));
    EXPECT_EQ(GlyphCell(s, 440, 380), Expected("E", 440, 380));
    // The name follows the rank and its two blanks on the same line.
    const int nameX = 240 + 10 * static_cast<int>(g->Ranks[0].Abbr.size()) + 20;
    EXPECT_EQ(GlyphCell(s, nameX, 80), Expected("A", nameX, 80));
    // The page prints with the pen it was lent, the program's one pen: it
    // is left where the last attribute line's two carriage returns took it.
    EXPECT_EQ(pen.TextLineX, 440);
    EXPECT_EQ(pen.TextX, 440);
    EXPECT_EQ(pen.TextY, 400);
}

TEST_F(InfoTest, ValueBarsRunFromDarkToPaleWithCapsAndStayInTheirColumn) {
    UnitRec& u = AddFighter(0, 10, 10, "Avery");
    struct Case {
        uint8_t UnitRec::*field;
        int line;
        uint8_t value;
        int length;
    };
    // Over 100 a bar fills its column, 160 pixels, ending before the last
    // digit of the value above it and far from the ground page at x 622.
    const Case cases[] = {{&UnitRec::Vitality, 0, 0, 10},
                          {&UnitRec::Strength, 1, 100, 160},
                          {&UnitRec::Perception, 3, 150, 160},  // after a first look
                          {&UnitRec::Agility, 2, 255, 160}};
    for (const Case& c : cases) u.*c.field = c.value;
    InfoWindow& w = Open();
    const QImage s = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background =
        WindowArt(art::InfoBackground, 760, 640).convertToFormat(QImage::Format_RGB32);
    const int x0 = 441;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int y = 135 + 20 * c.line;
        EXPECT_EQ(PixelAt(s, x0 - 1, y + 2), Rgb(126, 126, 0));  // left cap
        EXPECT_EQ(PixelAt(s, x0, y + 2), Rgb(7, 7, 0));          // darkest slice
        EXPECT_EQ(PixelAt(s, x0, y - 1), Rgb(124, 124, 0));      // its rim
        const int right = x0 + c.length;
        EXPECT_EQ(PixelAt(s, right + 1, y + 2), Rgb(0, 0, 50));  // right cap
        if (c.length >= 63) {                                    // slices at least a pixel wide
            EXPECT_EQ(PixelAt(s, right, y + 2), Rgb(255, 255, 100));  // palest slice
            EXPECT_EQ(PixelAt(s, right, y + 6), Rgb(0, 0, 50));       // its rim
        }
        // Beyond the cap the window shows its own picture, to its right edge.
        const QRect beyond(right + 2, y - 1, 760 - (right + 2), 8);
        EXPECT_EQ(s.copy(beyond), background.copy(beyond));
        // Colour grows steadily lighter from left to right.
        int previous = -1;
        for (int x = x0; x <= right; ++x) {
            const int red = PixelAt(s, x, y + 2) >> 16;
            EXPECT_GE(red, previous) << x;
            previous = red;
        }
    }
    // The number still tells the value.
    EXPECT_EQ(GlyphCell(s, 587, 180), Expected("1", 587, 180));
    EXPECT_EQ(GlyphCell(s, 597, 180), Expected("5", 597, 180));
    EXPECT_EQ(GlyphCell(s, 607, 180), Expected("0", 607, 180));
}

TEST_F(InfoTest, RibbonsShowTheAwardsHeldAndNameThemOnHover) {
    UnitRec& u = AddFighter(0, 10, 10, "Avery");
    u.AwardCount[5] = 1;
    u.AwardCount[7] = 3;
    InfoWindow& w = Open();
    const auto ribbon = [&](int i) { return InfoControl<ImageControl>(w, "imgAward", i); };
    EXPECT_EQ(ribbon(5)->picture(), LoadPicture(g->baseDir, "pic/awards/0501.bmp"));
    EXPECT_EQ(ribbon(7)->picture(), LoadPicture(g->baseDir, "pic/awards/0703.bmp"));
    EXPECT_TRUE(ribbon(6)->picture().isNull());

    struct Case {
        int index;
        std::string tip;
    };
    const Case cases[] = {
        {5, g->Awards[5].Title}, {7, g->Awards[7].Title + ": 3"}, {6, g->Awards[6].Title}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ImageControl* control = ribbon(c.index);
        MoveTo(control, control->rect().center());
        EXPECT_EQ(control->toolTip().toStdString(), c.tip);
    }
}

TEST_F(InfoTest, HandFlagFollowsTheRightHandItem) {
    AddFighter(0, 10, 10, "Avery");
    g->GroundItems(0, 10, 10) = Item("g36");
    InfoWindow& w = Open();
    const ImageControl* flag = InfoControl<ImageControl>(w, "imgFlag");
    // An empty hand shows the first catalogue entry.
    const WeaponRec& first = g->Weapons[0];
    EXPECT_EQ(flag->picture(), LoadPicture(g->baseDir, "pic/flags/" + first.Country + ".gif"));
    EXPECT_EQ(flag->toolTip().toStdString(),
              first.Model + " [" + CountryName(*g, first.Country) + "]");

    // A gun dropped into the hand brings its own flag.
    Click(w, 30);
    Click(w, 0);
    const WeaponRec g36 = WeaponLookup(*g, "g36");
    EXPECT_EQ(flag->picture(), LoadPicture(g->baseDir, "pic/flags/" + g36.Country + ".gif"));
    EXPECT_EQ(flag->toolTip().toStdString(), g36.Model + " [" + CountryName(*g, g36.Country) + "]");
}

}  // namespace
}  // namespace bv::testing
