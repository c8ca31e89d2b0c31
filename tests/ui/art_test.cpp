// The art the game carries and the art files beside it: every sheet at its
// size with clean masks, and every picture and sound the game can ask for.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "art/sheet_names.h"
#include "art/sheets.h"
#include "content/checked.h"
#include "drawing/depot.h"
#include "info/info_layout.h"

namespace bv {
namespace {

QImage Sheet(const char* name) { return art::Sheet(name); }

// Every pixel of the rectangle is pure black or pure white.
::testing::AssertionResult PureMask(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QRgb p = img.pixel(x, y) & 0xffffff;
            if (p != 0 && p != 0xffffff)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << p;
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
                return ::testing::AssertionFailure()
                       << "image pixel (" << x << ", " << y << ") outside the mask";
            if (figure && (img.pixel(x, y) & 0xffffff) == 0)
                return ::testing::AssertionFailure()
                       << "figure pixel (" << x << ", " << y << ") is black";
        }
    return ::testing::AssertionSuccess();
}

TEST(ArtSheets, EveryEmbeddedSheetHasItsSize) {
    struct Case {
        const char* name;
        int w, h;
    };
    std::vector<Case> cases = {
        {art::Terrain, 640, 640},   {art::Figures, 640, 320},      {art::Markers, 640, 320},
        {art::Canopy, 440, 40},     {art::Font, 450, 16},          {art::Digits, 50, 24},
        {art::SlateU, 801, 10},     {art::SlateL, 20, 470},        {art::SlateR, 20, 470},
        {art::SlateD, 801, 200},    {art::MarkH, 20, 10},          {art::MarkV, 10, 20},
        {art::BarsFrame, 210, 31},  {art::DurabilityUnder, 5, 42}, {art::DurabilityCover, 3, 40},
        {art::ProgressBar, 460, 3}, {art::ProgressFrame, 529, 67}, {art::InfoBackground, 760, 640},
    };
    for (const char* bar : art::Bar) cases.push_back({bar, 135, 3});
    std::vector<std::string> buttons;
    for (int k = 0; k < 16; ++k)
        buttons.push_back(QString::asprintf(art::ButtonPattern, k).toStdString());
    for (const std::string& b : buttons) cases.push_back({b.c_str(), 60, 19});
    for (const Case& c : cases) {
        QImage img = Sheet(c.name);
        ASSERT_FALSE(img.isNull()) << c.name;
        EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.name;
    }
}

TEST(ArtSheets, TheWindowsDrawFromTheProgramsOwnBytesAndABadSheetStopsTheGame) {
    // In place: the battle window's sheets are the embedded pixels, not copies.
    for (int i = 0; i < art::EmbeddedSheetCount; ++i) {
        const art::EmbeddedSheet& e = art::EmbeddedSheets[i];
        EXPECT_EQ(WindowArt(e.name, e.width, e.height).constBits(), e.pixels) << e.name;
    }
    EXPECT_EQ(Sheets().map.constBits(), art::Sheet(art::Terrain).constBits());
    EXPECT_TRUE(art::Sheet("no such sheet").isNull());
    struct Case {
        const char* name;
        int w, h;
        const char* error;
    };
    const Case cases[] = {
        {"no such sheet", 20, 20, "no such sheet: picture sheet missing from the program"},
        {art::Terrain, 640, 320, "terrain: picture sheet is 640 x 640, expected 640 x 320"},
    };
    for (const Case& c : cases) {
        try {
            WindowArt(c.name, c.w, c.h);
            ADD_FAILURE() << c.name << ": expected a GameError";
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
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
    QImage figures = Sheet(art::Figures), markers = Sheet(art::Markers),
           canopy = Sheet(art::Canopy);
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
            for (int b = a + 1; b < 8; ++b)
                EXPECT_NE(cell(col, a), cell(col, b)) << col << ": " << a << " " << b;
    // Stances of one side differ in outline (mask), not only in colour.
    for (int side = 0; side < 3; ++side)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_NE(figures.copy((side * 4 + a) * 20, 160, 20, 20),
                          figures.copy((side * 4 + b) * 20, 160, 20, 20));
    // The same stance and facing on two sides: same kind of figure, other colours.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) EXPECT_NE(cell(a * 4 + 2, 0), cell(b * 4 + 2, 0));
}

// The angle, in degrees from the facing, at which a figure holds its gun:
// the main axis of the cell's grey pixels (the gun is the one grey part of
// a figure of the three sides).
double GunAngle(const QImage& figures, int col, int facing) {
    static const int stepX[8] = {1, -1, 0, 0, 1, 1, -1, -1}, stepY[8] = {0, 0, -1, 1, -1, 1, 1, -1};
    std::vector<QPointF> gun;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QColor c(figures.pixel(col * 20 + x, facing * 20 + y));
            if (c.red() > 70 && c.red() < 160 && std::abs(c.red() - c.green()) < 6 &&
                std::abs(c.blue() - c.green()) < 10)
                gun.emplace_back(x, y);
        }
    if (gun.size() < 4) return -1;
    double mx = 0, my = 0;
    for (const QPointF& p : gun) mx += p.x() / gun.size(), my += p.y() / gun.size();
    double sxx = 0, syy = 0, sxy = 0;
    for (const QPointF& p : gun) {
        sxx += (p.x() - mx) * (p.x() - mx);
        syy += (p.y() - my) * (p.y() - my);
        sxy += (p.x() - mx) * (p.y() - my);
    }
    const double axis = 0.5 * std::atan2(2 * sxy, sxx - syy) * 180 / M_PI;
    const double ahead = std::atan2(stepY[facing], stepX[facing]) * 180 / M_PI;
    const double off = std::fmod(std::abs(axis - ahead), 180.0);
    return std::min(off, 180 - off);
}

// A walking figure holds its gun ready along its facing; a running one
// carries it slantwise across the chest, so the two differ at a glance in
// more than their stride.
TEST(ArtSheets, WalkersHoldTheGunAheadRunnersAcrossTheChest) {
    const QImage figures = Sheet(art::Figures);
    for (int side = 0; side < 3; ++side)
        for (int facing = 0; facing < 8; ++facing) {
            SCOPED_TRACE(::testing::Message() << "side " << side << " facing " << facing);
            const double walk = GunAngle(figures, side * 4 + 2, facing),
                         run = GunAngle(figures, side * 4 + 3, facing);
            EXPECT_LE(walk, 15);
            EXPECT_GE(run, 30);
        }
}

TEST(ArtSheets, FontMasksAreBlackOnWhiteAndGlyphsYellow) {
    QImage font = Sheet(art::Font);
    EXPECT_TRUE(PureMask(font, QRect(0, 0, 450, 8)));
    for (int cell = 0; cell < 50; ++cell) {
        bool drawn = false;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 9; ++x) {
                QRgb mask = font.pixel(9 * cell + x, y) & 0xffffff,
                     img = font.pixel(9 * cell + x, 8 + y) & 0xffffff;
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
                for (int x = 0; x < 5; ++x)
                    lit += QColor(digits.pixel(d * 5 + x, row * 6 + y)) == colours[row];
            EXPECT_GT(lit, 4) << "row " << row << " digit " << d;
        }
    // Digits differ from one another.
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b)
            EXPECT_NE(digits.copy(a * 5, 0, 5, 6), digits.copy(b * 5, 0, 5, 6));
}

// A fence opening (tiles 11 to 14 of the fence row; odd ones in a fence
// running north to south) shows the fence at both ends of its line and
// the grass between them, here and there under a fallen board.
TEST(ArtSheets, FenceOpeningsShowTheirGap) {
    const QImage terrain = Sheet(art::Terrain);
    const int fenceRow = 12;
    auto green = [](QRgb p) { return qGreen(p) > qRed(p) + 15 && qGreen(p) > qBlue(p) + 15; };
    for (int tile = 11; tile <= 14; ++tile) {
        const bool upright = tile % 2 == 1;
        // The fence's middle line, from one end of the cell to the other.
        auto along = [&](int a) {
            const int x = upright ? 10 : a, y = upright ? a : 10;
            return terrain.pixel(tile * 20 + x, fenceRow * 20 + y);
        };
        for (int a : {0, 1, 18, 19})
            EXPECT_FALSE(green(along(a))) << "tile " << tile << " end " << a;
        int grass = 0;
        for (int a = 6; a <= 13; ++a) grass += green(along(a));
        EXPECT_GE(grass, 4) << "tile " << tile;
    }
}

// The mean brightness of a rectangle of an image.
double Brightness(const QImage& img, const QRect& r) {
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) sum += QColor(img.pixel(x, y)).value();
    return sum / (r.width() * r.height());
}

// Whether word is printed in colour down the image, one letter under the
// other, from (x, y): every pixel of each letter's glyph in the font sheet.
bool WordDownAt(const QImage& img, const QImage& font, const char* word, int x, int y,
                QRgb colour) {
    for (int k = 0; word[k]; ++k) {
        const int cell = word[k] - 'A';
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i)
                if ((font.pixel(9 * cell + i, j) & 0xffffff) == 0 &&
                    (img.pixel(x + i, y + 9 * k + j) & 0xffffff) != (colour & 0xffffff))
                    return false;
    }
    return true;
}

TEST(ArtSheets, InfoBackgroundLabelsTheHandAndSideRowsBesideThem) {
    const QImage bg = Sheet(art::InfoBackground), font = Sheet(art::Font);
    const QRgb title = qRgb(200, 206, 170);
    struct Case {
        const char* word;
        int slot;
    };  // the row's left-hand slot
    for (const Case c : {Case{"HANDS", 1}, Case{"SIDES", 3}}) {
        const SlotHome row = SlotHomeOf(c.slot);
        bool found = false;
        for (int x = 0; x + 8 < row.x && !found; ++x)
            for (int y = row.y - 2; y + 9 * 4 + 8 <= row.y + row.h + 2 && !found; ++y)
                found = WordDownAt(bg, font, c.word, x, y, title);
        EXPECT_TRUE(found) << c.word << " beside the row at y " << row.y;
    }
}

// The rank insignia stands on the plate itself, with no dark box behind it.
TEST(ArtSheets, InfoBackgroundHasNoBoxBehindTheRankInsignia) {
    const QImage bg = Sheet(art::InfoBackground);
    const double plate = Brightness(bg, QRect(300, 72, 32, 32));
    EXPECT_NEAR(Brightness(bg, QRect(264, 72, 32, 32)), plate, plate * 0.1);
}

// The bottom panel's WEAPON label stands whole, shadow and all, below the
// horizontal scroll bar (568, 0, 209 x 17) and the frame of the recess it
// sits in, and above the recess of the weapon bar (656, 31, 117 x 42).
TEST(ArtSheets, TheWeaponLabelStandsClearOfTheScrollBar) {
    const QImage panel = Sheet(art::SlateD), font = Sheet(art::Font);
    const QRgb ink = qRgb(170, 176, 150), shadow = qRgb(20, 22, 18);
    const QRect barRecess = QRect(568, 0, 209, 17).adjusted(-2, 0, 2, 2);
    const QRect weaponRecess = QRect(656, 31, 117, 42).adjusted(-2, -2, 2, 2);
    // The label's ink: everything in its colour between the panel's top
    // edge and the weapon bar, right of the stance buttons.
    QRect label;
    for (int y = 0; y < weaponRecess.bottom(); ++y)
        for (int x = 612; x < panel.width(); ++x)
            if ((panel.pixel(x, y) & 0xffffff) == (ink & 0xffffff)) label |= QRect(x, y, 1, 1);
    ASSERT_FALSE(label.isEmpty());
    const QRect withShadow = label.adjusted(0, 0, 1, 1);
    EXPECT_FALSE(withShadow.intersects(barRecess)) << "label top at " << label.top();
    EXPECT_FALSE(withShadow.intersects(weaponRecess)) << "label bottom at " << label.bottom();
    // Every glyph pixel of the word in ink, its shadow one pixel right and
    // down wherever the glyphs leave it, and no other ink.
    const char* word = "WEAPON";
    auto glyph = [&](int x, int y) {
        const int k = (x - label.left()) / 10, i = (x - label.left()) % 10, j = y - label.top();
        return k >= 0 && k < 6 && i < 8 && j >= 0 && j < 8 &&
               (font.pixel(9 * (word[k] - 'A') + i, j) & 0xffffff) == 0;
    };
    for (int y = label.top(); y <= withShadow.bottom(); ++y)
        for (int x = label.left(); x <= withShadow.right(); ++x) {
            const QRgb p = panel.pixel(x, y) & 0xffffff;
            if (glyph(x, y))
                EXPECT_EQ(p, ink & 0xffffff) << x << ", " << y;
            else if (glyph(x - 1, y - 1))
                EXPECT_EQ(p, shadow & 0xffffff) << x << ", " << y;
            else
                EXPECT_NE(p, ink & 0xffffff) << x << ", " << y;
        }
}

}  // namespace
}  // namespace bv

// --- the files beside the program -------------------------------------------------

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "content/catalogue.h"
#include "content/map_files.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "drawing/font.h"

namespace bv {
namespace {

QString Two(int n) { return QString("%1").arg(n, 2, 10, QChar('0')); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The shipped content, read through the game's own loaders.
std::unique_ptr<Game> ShippedGame() {
    auto g = makeGame();
    g->baseDir = BV_RUNTIME;
    g->pace = 0;
    InitTables(*g);
    LoadCountries(*g);
    LoadRoster(*g);
    LoadApc(*g);
    LoadGroundItems(*g, "49", [](int, int) {});
    LoadMap(*g, "49");
    return g;
}

// Every picture name the game can build from its tables and content, with
// the size it must load at.
std::map<QString, QSize> PicturesTheGameNames(const Game& g) {
    std::map<QString, QSize> want;
    const QSize cell(20, 20), shortItem(42, 42), longItem(117, 42);
    for (int i = 1; i <= 5; ++i) {
        want["blowup/" + Two(i) + ".gif"] = {60, 60};
        want["target/" + Two(i) + ".gif"] = cell;
    }
    for (int s = 0; s <= 4; ++s)
        for (const char* state : {"on", "off"})
            want[QString("stance%1%2.gif").arg(s).arg(state)] = {32, 25};
    want["weapon.gif"] = longItem;
    for (int step : {0, 25, 50, 75}) want[QString("wea_%1.gif").arg(step)] = {3, 40};
    for (int n = 1; n <= 20; ++n) want["counter/" + Two(n) + ".bmp"] = {25, 19};
    for (const RankRec& r : g.Ranks) want["chevrons/" + Q(r.Abbr).toLower() + ".gif"] = {32, 32};
    for (int a = 0; a < 25; ++a)
        for (int n = 1; n <= 20; ++n) want["awards/" + Two(a) + Two(n) + ".bmp"] = {105, 41};

    // Canopy overlays of every trees tile on the field (the strip covers 0..21).
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            const CellRec& c = g.Cells.at(x, y);
            if (c.Kind == 2 && c.Tile <= 21) want["forest/" + Two(c.Tile) + ".gif"] = cell;
        }

    // Flags: the country list, the catalogue's makers, the squad; "void".
    want["flags/void.gif"] = {18, 12};
    for (size_t i = 0; i + 1 < g.Countries.size(); i += 2)
        want["flags/" + Q(g.Countries[i]) + ".gif"] = {18, 12};
    for (const WeaponRec& w : g.Weapons) want["flags/" + Q(w.Country) + ".gif"] = {18, 12};

    // The squad's portraits and nationalities; capacities held anywhere.
    std::map<std::string, std::set<int>> held;
    auto hold = [&](const ItemRec& it) {
        if (it.Code.empty()) return;
        held[it.Code].insert(it.Capacity);
        held[it.Supply].insert(it.Capacity);
    };
    const char* extension[] = {".bmp", ".jpg", ".gif"};
    for (int u = 60; u <= 60 + g.BlockLast[BlockRoster]; ++u) {
        const UnitRec& f = g.Units[u];
        std::string format = f.FaceFormat.str();
        int e = format == "b" ? 0 : format == "j" ? 1 : 2;
        want["faces/" + Q(f.FacePrefix.str() + f.FaceLetter.str()) + Two(f.FaceNumber) +
             extension[e]] = {140, 140};
        want["flags/" + Q(f.Country.str()) + ".gif"] = {18, 12};
        for (const ItemRec& it : f.Inventory) hold(it);
    }
    for (const ItemRec& it : g.ApcStash) hold(it);
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x)
            for (int s = 0; s < GroundSlots; ++s) hold(g.GroundItems.at(s, x, y));

    auto capacities = [&](const std::string& code, const std::string& supply) {
        std::set<int> caps{0};
        for (int16_t size : SupplyLookup(g, supply).Sizes)
            if (size > 0) caps.insert(size);
        caps.insert(held[code].begin(), held[code].end());
        return caps;
    };
    // Inventory pictures by the slot rule, the drag pictures (a gun's
    // magazine on the mouse) and the pack grids.
    for (const WeaponRec& w : g.Weapons) {
        const QSize size = w.IsLong == 1 ? longItem : shortItem;
        if (w.Code == "40gren") want["inv/40grenhe.gif"] = size;
        if (ComesInSizes(w.Class)) {
            for (int c : capacities(w.Code, w.Supply))
                want["inv/" + Q(w.Code) + QString::number(c) + ".gif"] = size;
        } else {
            want["inv/" + Q(w.Code) + ".gif"] = size;
        }
        if (w.Class == ItemClass::MagazineGun)
            for (int c : capacities(w.Supply, w.Supply))
                if (!want.count("inv/" + Q(w.Supply) + QString::number(c) + ".gif"))
                    want["inv/" + Q(w.Supply) + QString::number(c) + ".gif"] = shortItem;
        if (w.Supply == "pack")
            for (int c : capacities(w.Code, w.Supply))
                if (c >= 3)
                    want["inv/infoP" + Q(w.Code.substr(1)) + QString::number(c) + ".bmp"] = {142,
                                                                                             192};
    }
    return want;
}

TEST(ArtFiles, EveryPictureTheGameCanAskForExistsAtItsSize) {
    auto g = ShippedGame();
    const std::map<QString, QSize> want = PicturesTheGameNames(*g);
    ASSERT_GT(want.size(), 700u);  // the tables and content were really read
    for (const auto& [name, size] : want) {
        QImage img(QString(BV_RUNTIME) + "pic/" + name);
        EXPECT_FALSE(img.isNull()) << "pic/" << name.toStdString() << " is missing or unreadable";
        if (!img.isNull()) {
            EXPECT_EQ(img.size(), size) << "pic/" << name.toStdString();
        }
    }
}

// The guns of the catalogue: every item that shoots, as its picture shows
// it with nothing loaded (a magazine gun without its magazine).
std::vector<std::pair<std::string, QImage>> GunPictures(const Game& g) {
    static const std::set<std::string> shooting = {"pistol", "revolver", "smg",     "rifle",
                                                   "sniper", "mg",       "shotgun", "launcher",
                                                   "airgun", "bow"};
    std::vector<std::pair<std::string, QImage>> guns;
    for (const WeaponRec& w : g.Weapons) {
        if (!shooting.count(w.Sound) || CategoryOf(w.Class) != Category::Weapon) continue;
        const QString file = Q(w.Code) + (w.Class == ItemClass::MagazineGun ? "0" : "") + ".gif";
        guns.emplace_back(
            w.Code,
            QImage(QString(BV_RUNTIME) + "pic/inv/" + file).convertToFormat(QImage::Format_ARGB32));
    }
    return guns;
}

// How many pixels of a long slot are covered by one picture and not by
// the other (a short picture lies at the slot's top-left corner).
int OutlineDifference(const QImage& a, const QImage& b) {
    const auto covered = [](const QImage& img, int x, int y) {
        return x < img.width() && y < img.height() && qAlpha(img.pixel(x, y)) > 0;
    };
    int differ = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 117; ++x) differ += covered(a, x, y) != covered(b, x, y);
    return differ;
}

// Every gun of the catalogue has an outline of its own: even the closest
// two differ in a good many pixels, not only in length or colour. And a
// submachine gun reads as one: shorter than any rifle.
TEST(ArtFiles, EveryGunHasAnOutlineOfItsOwn) {
    auto g = ShippedGame();
    const auto guns = GunPictures(*g);
    ASSERT_GE(guns.size(), 40u);
    for (const auto& [code, img] : guns) ASSERT_FALSE(img.isNull()) << code;
    int closest = 42 * 117;
    std::string closestPair;
    for (size_t a = 0; a < guns.size(); ++a)
        for (size_t b = a + 1; b < guns.size(); ++b) {
            const int differ = OutlineDifference(guns[a].second, guns[b].second);
            if (differ < closest)
                closest = differ, closestPair = guns[a].first + " and " + guns[b].first;
        }
    // A barrel a dozen pixels longer alone changes about 60.
    EXPECT_GE(closest, 120) << closestPair;

    // The drawn length of a long gun: its rightmost covered column.
    const auto length = [](const QImage& img) {
        int right = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 0) right = std::max(right, x);
        return right;
    };
    int longestSmg = 0, shortestRifle = 117;
    for (size_t i = 0; i < guns.size(); ++i) {
        const WeaponRec w = WeaponLookup(*g, guns[i].first);
        if (w.IsLong != 1) continue;
        if (w.Sound == "smg") longestSmg = std::max(longestSmg, length(guns[i].second));
        if (w.Sound == "rifle") shortestRifle = std::min(shortestRifle, length(guns[i].second));
    }
    ASSERT_GT(longestSmg, 0);
    EXPECT_LT(longestSmg + 15, shortestRifle);
}

// On the info window's page the rank insignia stands between the rank
// text and the name, touching neither, for every rank and whatever letter
// the name starts with.
TEST(ArtFiles, EveryRankInsigniaStandsClearOfTheRankAndTheName) {
    auto g = ShippedGame();
    const QRect page(0, 0, 360, 110);
    const QImage plate =
        Sheet(art::InfoBackground).convertToFormat(QImage::Format_RGB32).copy(page);
    for (const RankRec& rank : g->Ranks) {
        SCOPED_TRACE(rank.Abbr);
        // The rank text where the page prints it, then every letter in turn
        // where the name starts.
        QImage text = plate.copy();
        TextPen pen;
        PrintText(pen, rank.Abbr + "  ", 1, text, 240, 80);
        const int nameX = pen.TextX;
        for (char c = 'A'; c <= 'Z'; ++c) PrintText(pen, std::string(1, c), 1, text, nameX, 80);
        const QImage insignia =
            QImage(QString(BV_RUNTIME) + "pic/chevrons/" + Q(rank.Abbr).toLower() + ".gif")
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(insignia.size(), QSize(32, 32));
        int ink = 0, touching = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (qAlpha(insignia.pixel(x, y)) == 0) continue;
                ++ink;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint at(264 + x + dx, 72 + y + dy);
                        touching += text.pixel(at) != plate.pixel(at);
                    }
            }
        EXPECT_GE(ink, 20);  // a real insignia, not a speck
        EXPECT_EQ(touching, 0);
    }
}

// Repeats of an award are worn as stars in a row on its ribbon: a bronze
// one for each repeat, five of them making one silver star.
TEST(ArtFiles, AwardRepeatsAreWornAsStars) {
    auto ribbon = [](int award, int count) {
        return QImage(QString(BV_RUNTIME) + "pic/awards/" + Two(award) + Two(count) + ".bmp")
            .convertToFormat(QImage::Format_RGB32);
    };
    // The pixels a ribbon's devices cover: where it differs from the bare one.
    auto deviceArea = [](const QImage& bare, const QImage& worn) {
        int n = 0;
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x) n += bare.pixel(x, y) != worn.pixel(x, y);
        return n;
    };
    for (int award : {0, 13, 24}) {
        SCOPED_TRACE(award);
        const QImage bare = ribbon(award, 1);
        ASSERT_FALSE(bare.isNull());
        const double star = deviceArea(bare, ribbon(award, 2));
        ASSERT_GT(star, 20);
        for (int count = 3; count <= 20; ++count) {
            const int stars = (count - 1) / 5 + (count - 1) % 5;
            EXPECT_EQ(std::lround(deviceArea(bare, ribbon(award, count)) / star), stars) << count;
        }
        // One silver star is not one bronze star.
        EXPECT_NE(ribbon(award, 6), ribbon(award, 2));
    }
}

// The 8 x 8 glyph of a font cell: true where the glyph has a pixel.
using GlyphMask = std::array<bool, 64>;

GlyphMask MaskOf(const QImage& font, int cell) {
    GlyphMask mask{};
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) mask[8 * j + i] = (font.pixel(9 * cell + i, j) & 0xffffff) == 0;
    return mask;
}

// Whether the 8 x 8 square of img at (x, y) shows the glyph: every glyph
// pixel in one colour that no other pixel of the square has.
bool GlyphAt(const QImage& img, int x, int y, const GlyphMask& glyph) {
    auto at = [&](int k) { return img.pixel(x + k % 8, y + k / 8) & 0xffffff; };
    int first = 0;
    while (!glyph[first]) ++first;
    const QRgb colour = at(first);
    // The pixels beside the glyph first: on a plain stripe they tell at once.
    for (int k = 0; k < 64; ++k)
        if (!glyph[k] && at(k) == colour) return false;
    for (int k = first; k < 64; ++k)
        if (glyph[k] && at(k) != colour) return false;
    return true;
}

// A ribbon shows the ribbon alone (its tooltip names the award): no digit
// of the game's font anywhere on any ribbon.
TEST(ArtFiles, AwardRibbonsCarryNoDigits) {
    const QImage font = art::Sheet(art::Font);
    std::vector<GlyphMask> digits;
    for (int d = 0; d <= 9; ++d) digits.push_back(MaskOf(font, 38 + d));
    int ribbons = 0;
    const std::filesystem::path folder = std::filesystem::path(BV_RUNTIME) / "pic/awards";
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const QImage img =
            QImage(QString::fromStdString(e.path().string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull()) << e.path();
        ++ribbons;
        for (int y = 0; y + 8 <= img.height(); ++y)
            for (int x = 0; x + 8 <= img.width(); ++x)
                for (int d = 0; d <= 9; ++d)
                    ASSERT_FALSE(GlyphAt(img, x, y, digits[d]))
                        << e.path().filename() << ": the digit " << d << " at " << x << ", " << y;
    }
    EXPECT_EQ(ribbons, 25 * 20);
}

// A BMP takes a palette whenever 256 colours hold the picture; pic/ stays
// under 4 MB.
TEST(ArtFiles, PicturesAreSmallPaletteFiles) {
    namespace fs = std::filesystem;
    const fs::path pic = fs::path(BV_RUNTIME) / "pic";
    ASSERT_TRUE(fs::exists(pic));
    uintmax_t total = 0, palette = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(pic)) {
        if (!e.is_regular_file()) continue;
        total += e.file_size();
        if (e.path().extension() != ".bmp") continue;
        QFile f(QString::fromStdString(e.path().string()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.path();
        const QByteArray bytes = f.readAll();
        ASSERT_GT(bytes.size(), 30) << e.path();
        if (uint8_t(bytes[28]) == 8) {
            ++palette;
            continue;
        }
        const QImage img = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        std::set<QRgb> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
        EXPECT_GT(colours.size(), 256u) << e.path() << " could have been a palette picture";
    }
    EXPECT_GT(palette, 500u);
    EXPECT_LT(total, 4u * 1024 * 1024);
}

TEST(ArtFiles, EverySoundTheGameCanPlayIsShort16BitPcm) {
    auto g = ShippedGame();
    std::set<QString> names = {"weapons/empty",  "weapons/med",    "weapons/bloop", "weapons/shot",
                               "weapons/gren40", "weapons/reload", "ric/wood",      "bump/wound2",
                               "bump/wound3",    "bump/death2",    "bump/glass2",   "bump/step1",
                               "bump/step2",     "click"};
    for (const WeaponRec& w : g->Weapons)
        if (!w.Sound.empty()) names.insert("weapons/" + Q(w.Sound));
    std::set<QByteArray> distinct;
    for (const QString& name : names) {
        QFile f(QString(BV_RUNTIME) + "wav/" + name + ".wav");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray b = f.readAll();
        ASSERT_GT(b.size(), 44) << name.toStdString();
        auto u16 = [&](int at) { return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8; };
        EXPECT_EQ(b.left(4), "RIFF") << name.toStdString();
        EXPECT_EQ(b.mid(8, 8), "WAVEfmt ") << name.toStdString();
        EXPECT_EQ(u16(20), 1) << name.toStdString() << " is not PCM";
        EXPECT_EQ(u16(34), 16) << name.toStdString() << " is not 16-bit";
        EXPECT_LT(b.size(), 45000 * 2 * 2) << name.toStdString() << " lasts two seconds or more";
        distinct.insert(b.mid(44));
    }
    EXPECT_EQ(distinct.size(), names.size()) << "two sounds are the same";
}

// The generator writes its files as any program makes a new file: read
// and write for all, less what the umask takes away, so that a player
// other than the one who built the game can read its pictures and sounds.
// A file an earlier run wrote with another mode is written again.
TEST(ArtFiles, TheGeneratorGivesEveryFileTheModeTheUmaskLeaves) {
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    for (const char* content : {"dat", "map"})
        fs::copy(fs::path(BV_RUNTIME) / content, folder / content, fs::copy_options::recursive);
    const struct {
        const char* umask;
        fs::perms mode;
    } runs[] = {
        {"022", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                    fs::perms::others_read},
        {"027", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string("umask ") + run.umask);
        const std::string command = std::string("umask ") + run.umask +
                                    " && '" BV_ARTGEN "' runtime '" + folder.string() +
                                    "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        int files = 0;
        std::vector<std::string> otherMode;
        for (const char* written : {"pic", "wav"})
            for (const fs::directory_entry& e :
                 fs::recursive_directory_iterator(folder / written)) {
                if (!e.is_regular_file()) continue;
                ++files;
                if ((e.status().permissions() & fs::perms::all) != run.mode)
                    otherMode.push_back(fs::relative(e.path(), folder).string());
            }
        EXPECT_GT(files, 1000);
        EXPECT_EQ(otherMode.size(), 0u) << "first: " << (otherMode.empty() ? "" : otherMode[0]);
    }
}

}  // namespace
}  // namespace bv
