#include "screen/depot.h"

#include <QFont>
#include <QPainter>

#include "art/sheet_names.h"
#include "platform/raster.h"

namespace bv {

namespace {

QImage FromResource(const char* resource, int w, int h) {
    QImage img(resource);
    if (img.isNull() || img.width() != w || img.height() != h) return {};
    return img.convertToFormat(QImage::Format_RGB32);
}

// Stand-in tiles: one shade per terrain kind, lighter and darker by column.
QImage StandInTerrain() {
    static const int32_t kindColour[13] = {
        Rgb(78, 112, 52),  Rgb(40, 72, 140),   Rgb(30, 84, 30),   Rgb(120, 86, 48),
        Rgb(150, 150, 144), Rgb(112, 108, 100), Rgb(96, 88, 72),  Rgb(86, 70, 44),
        Rgb(100, 96, 60),  Rgb(70, 80, 96),    Rgb(110, 104, 80), Rgb(64, 64, 64),
        Rgb(132, 112, 70)};
    QImage img = MakeSurface(640, 640, 0);
    for (int row = 0; row < 13; ++row) {
        for (int col = 0; col < 32; ++col) {
            const int32_t c = kindColour[row];
            const int shade = (col % 4) * 6 - 9;
            auto part = [&](int shift) { return std::clamp(((c >> shift) & 0xff) + shade, 0, 255); };
            const int32_t base = Rgb(part(16), part(8), part(0));
            FillBox(img, col * 20, row * 20, col * 20 + 19, row * 20 + 19, base);
            // A few darker specks so the ground has some grain.
            for (int k = 0; k < 6; ++k) {
                const int x = col * 20 + (k * 7 + col * 3) % 19;
                const int y = row * 20 + (k * 11 + col * 5) % 19;
                SetPixelAt(img, x, y, Rgb(part(16) * 3 / 4, part(8) * 3 / 4, part(0) * 3 / 4));
            }
        }
    }
    return img;
}

// Stand-in masked sheet: a disc in colour for every filled cell of row 0..7,
// its mask 160 pixels below.
QImage StandInMasked(int w, int h, int maskOffset, int32_t (*colourOf)(int col, int row)) {
    QImage img = MakeSurface(w, h, 0);
    FillBox(img, 0, maskOffset, w - 1, h - 1, Rgb(255, 255, 255));
    for (int row = 0; row * 20 < maskOffset; ++row) {
        for (int col = 0; col * 20 < w; ++col) {
            const int32_t c = colourOf(col, row);
            if (c < 0) continue;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) {
                    const int dx = x - 10, dy = y - 10;
                    if (dx * dx + dy * dy > 36) continue;
                    SetPixelAt(img, col * 20 + x, row * 20 + y, c);
                    SetPixelAt(img, col * 20 + x, row * 20 + y + maskOffset, 0);
                }
            }
        }
    }
    return img;
}

int32_t PeopleColour(int col, int row) {
    if (row > 7 || col > 12) return -1;
    static const int32_t side[4] = {Rgb(90, 200, 90), Rgb(210, 80, 70), Rgb(90, 90, 220),
                                    Rgb(200, 200, 200)};
    return side[std::min(col / 4, 3)];
}

int32_t SpriteColour(int col, int row) {
    if (row != 0) return -1;
    switch (col) {
    case 12: return Rgb(220, 60, 30);    // charge
    case 13: return Rgb(170, 170, 160);  // weapon on the ground
    case 14: return Rgb(110, 30, 30);    // body
    case 15: return Rgb(230, 30, 30);
    case 16: return Rgb(40, 200, 40);
    case 17: return Rgb(40, 160, 40);
    default: return -1;
    }
}

int32_t CanopyColour(int col, int row) { return row == 0 ? Rgb(24, 70, 24) + col : -1; }

// Stand-in font: the characters of the table written with a small system
// font, mask on top, yellow image below.
QImage StandInFont() {
    static const char glyphs[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,'\":;-_!?#%0123456789";
    QImage img = MakeSurface(450, 16, 0);
    FillBox(img, 0, 0, 449, 7, Rgb(255, 255, 255));
    QImage cell(8, 8, QImage::Format_RGB32);
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(9);
    font.setBold(true);
    for (int c = 0; glyphs[c]; ++c) {
        cell.fill(Qt::black);
        QPainter p(&cell);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, -1, 8, 10), Qt::AlignCenter, QString(QChar(glyphs[c])));
        p.end();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (qGray(cell.pixel(x, y)) < 100) continue;
                SetPixelAt(img, c * 9 + x, y, 0);
                SetPixelAt(img, c * 9 + x, 8 + y, y < 3 ? Rgb(246, 240, 178) : Rgb(205, 197, 100));
            }
        }
    }
    return img;
}

QImage Load(const char* resource, int w, int h, QImage (*standIn)()) {
    QImage img = FromResource(resource, w, h);
    return img.isNull() ? standIn() : img;
}

}  // namespace

const Depot& Sheets() {
    static const Depot depot = [] {
        Depot d;
        d.map = Load(art::Terrain, 640, 640, StandInTerrain);
        d.people = Load(art::Figures, 640, 320, [] { return StandInMasked(640, 320, 160, PeopleColour); });
        d.sprites = Load(art::Markers, 640, 320, [] { return StandInMasked(640, 320, 160, SpriteColour); });
        d.forest = Load(art::Canopy, 440, 40, [] { return StandInMasked(440, 40, 20, CanopyColour); });
        d.script = Load(art::Font, 450, 16, StandInFont);
        return d;
    }();
    return depot;
}

QImage WindowArt(const char* resource, int w, int h) {
    QImage img = FromResource(resource, w, h);
    if (!img.isNull()) return img;
    // Stand-in: the panel's dark green with a lighter rim.
    img = MakeSurface(w, h, Rgb(44, 58, 40));
    OutlineBox(img, 0, 0, w - 1, h - 1, Rgb(88, 104, 78));
    return img;
}

}  // namespace bv
