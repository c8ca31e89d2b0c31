/*
 * Builds one tall picture of all the generated art, and a smaller 256-colour copy of it.
 * WriteContactSheet fills a page with Plate, then moves down it with a Layout: each Title advances
 * y and prints a heading, each Row places images left to right with wrapping, so sections appear
 * in call order. Images come from the sheets folder and the runtime pic folder through Load, which
 * throws on any unreadable file; masked cells are composed over ground with Blit and enlarged with
 * Zoom. The page is cropped at the final y. WriteContactPreview re-encodes a finished sheet at
 * shrinking sizes until its PNG is under 1 MB.
 */
#include "art/gen/contact.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "art/gen/font.h"
#include "art/gen/paint.h"
#include "art/gen/panels.h"
#include "content/checked.h"
#include "content/game.h"
#include "content/map_files.h"

namespace bv::art {

namespace {

QImage Load(const QString& path) {
    QImage img(path);
    if (img.isNull()) throw GameError("cannot read " + path.toStdString());
    // One missing or unreadable picture aborts the whole sheet; ARGB32 gives every later step one
    // pixel format.
    return img.convertToFormat(QImage::Format_ARGB32);
}

// scaled() with its default fast transformation turns each pixel into an f x f block with no
// blending.
QImage Zoom(const QImage& img, int f) { return img.scaled(img.width() * f, img.height() * f); }

// A masked cell drawn the way the battle window draws it: mask with AND,
// image with XOR, over a ground tile.
QImage Blit(const QImage& ground, const QImage& sheet, int sx, int sy, int maskOffset) {
    // Only the top-left 20 x 20 pixels are composed: the image cell at (sx, sy), its mask
    // maskOffset rows lower. A black mask pixel clears the ground and the image shows; a white one
    // keeps the ground, which a black image pixel then leaves unchanged. Alpha is forced opaque.
    QImage out = ground.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            QRgb d = out.pixel(x, y), m = sheet.pixel(sx + x, sy + y + maskOffset),
                 i = sheet.pixel(sx + x, sy + y);
            out.setPixel(x, y, ((d & m) ^ i) | 0xff000000u);
        }
    return out;
}

// Map 49 as the battle window paints it, shrunk to fit the page.
QImage Battlefield(const QString& runtime, const QImage& terrain) {
    auto game = makeGame();
    game->baseDir = (runtime + "/").toStdString();
    game->pace = 0;
    LoadMap(*game, "49");
    QImage field = Blank(MapWidth * 20, MapHeight * 20);
    QPainter p(&field);
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            const CellRec& c = game->Cells.at(x, y);
            // Each CellRec picks its terrain cell by Tile as column and Kind as row, both in
            // 20-pixel steps.
            p.drawImage(x * 20, y * 20, terrain, c.Tile * 20, c.Kind * 20, 20, 20);
        }
    p.end();
    // 1280 wide plus the 16-pixel margins on both sides fills the 1312-pixel page, so Row never
    // wraps it.
    return field.scaledToWidth(1280, Qt::SmoothTransformation);
}

// Cursor over the page: y is the top of the next line, and rows wrap at page width minus 16.
struct Layout {
    QImage page;
    int y = 0;
    void Title(const QString& text) {
        y += 10;
        PrintYellow(page, text, 16, y, 2);
        y += 24;
    }
    // Each line advances y by its tallest image plus gap; images 60 and 40 tall with gap 6 move y
    // by 66.
    void Row(const std::vector<QImage>& images, int gap = 6) {
        int x = 16, h = 0;
        for (const QImage& img : images) {
            if (x + img.width() > page.width() - 16) {
                x = 16;
                y += h + gap;
                h = 0;
            }
            // The temporary painter ends with the statement, so no painter stays open on the page
            // between calls.
            QPainter(&page).drawImage(x, y, img);
            x += img.width() + gap;
            h = std::max(h, img.height());
        }
        y += h + gap;
    }
};

}  // namespace

void WriteContactSheet(const QString& sheets, const QString& runtime, const QString& out) {
    const QString pic = runtime + "/pic/";
    // The height is room to spare; the page is cut to l.y + 10 at the end.
    Layout l{Blank(1312, 6000), 0};
    Plate(l.page, l.page.rect(), 99);
    PrintYellow(l.page, "BRAKVANE", 16, 12, 4);
    // Below the scale-4 heading, whose 8-pixel glyphs reach y 44.
    l.y = 52;

    const QImage terrain = Load(sheets + "/terrain.png");
    l.Title("THE BATTLEFIELD");
    l.Row({Battlefield(runtime, terrain)});
    l.Title("TERRAIN: 13 KINDS, 32 TILES EACH");
    // 32 tiles of 20 pixels make 640 across, 13 kinds make 260 down.
    l.Row({Zoom(terrain.copy(0, 0, 640, 260), 2)});

    const QImage figures = Load(sheets + "/figures.png"), markers = Load(sheets + "/markers.png");
    // The top-left terrain cell is the ground under every sprite shown.
    const QImage grass = terrain.copy(0, 0, 20, 20);
    l.Title("FIGURES: SIDE, STANCE, FACING");
    // One line per facing, 13 columns each; masks sit 160 rows lower, below the eight 20-pixel
    // facing rows.
    for (int facing = 0; facing < 8; ++facing) {
        std::vector<QImage> row;
        for (int col = 0; col < 13; ++col)
            row.push_back(Zoom(Blit(grass, figures, col * 20, facing * 20, 160), 3));
        l.Row(row, 2);
    }
    l.Title("MARKERS AND CANOPY");
    std::vector<QImage> marks;
    for (int col = 12; col < 18; ++col)
        marks.push_back(Zoom(Blit(grass, markers, col * 20, 0, 160), 3));
    const QImage canopy = Load(sheets + "/canopy.png");
    // Each of 22 canopy cells pairs with the terrain tile of the same column in row 2 (y 40) and
    // the figure cell from column 2; the canopy mask lies 20 rows below its image.
    for (int t = 0; t < 22; ++t) {
        // A figure under the trees, then the canopy over it.
        QImage under = Blit(terrain.copy(t * 20, 40, 20, 20), figures, 40, 0, 160);
        marks.push_back(Zoom(Blit(under, canopy, t * 20, 0, 20), 3));
    }
    l.Row(marks, 2);

    l.Title("FONT, DIGITS, BARS");
    l.Row({Zoom(Load(sheets + "/font.png"), 2), Zoom(Load(sheets + "/digits.png"), 4)});
    l.Row({Zoom(Load(sheets + "/bars.png"), 2), Zoom(Load(sheets + "/bar0.png"), 2),
           Zoom(Load(sheets + "/bar1.png"), 2), Zoom(Load(sheets + "/bar2.png"), 2),
           Zoom(Load(sheets + "/bar3.png"), 2)});

    l.Title("BATTLE WINDOW AND PROGRESS");
    l.Row({Load(sheets + "/slate_u.png")});
    l.Row({Load(sheets + "/slate_d.png"), Load(sheets + "/slate_l.png"),
           Load(sheets + "/slate_r.png")});
    std::vector<QImage> small = {
        Zoom(Load(sheets + "/mark_h.png"), 2), Zoom(Load(sheets + "/mark_v.png"), 2),
        Zoom(Load(sheets + "/wunder.png"), 2), Zoom(Load(sheets + "/wcover.png"), 2)};
    for (int s : {0, 25, 50, 75})
        small.push_back(Zoom(Load(pic + QString("wea_%1.gif").arg(s)), 2));
    for (int s = 0; s <= 4; ++s) {
        small.push_back(Zoom(Load(pic + QString("stance%1on.gif").arg(s)), 2));
        small.push_back(Zoom(Load(pic + QString("stance%1off.gif").arg(s)), 2));
    }
    for (int n : {1, 3, 12})
        small.push_back(Zoom(Load(pic + QString("counter/%1.bmp").arg(n, 2, 10, QChar('0'))), 2));
    small.push_back(Load(pic + "weapon.gif"));
    l.Row(small);
    l.Row({Load(sheets + "/progress_frame.png"), Load(sheets + "/progress_bar.png")});

    l.Title("BLOW-UP AND TARGET");
    std::vector<QImage> anim;
    for (int i = 1; i <= 5; ++i) {
        // A 3 x 3 patch of grass, 60 x 60, behind each frame, so any transparent part shows
        // ground.
        QImage back = Blank(60, 60);
        QPainter p(&back);
        for (int k = 0; k < 9; ++k) p.drawImage((k % 3) * 20, (k / 3) * 20, grass);
        p.drawImage(0, 0, Load(pic + QString("blowup/0%1.gif").arg(i)));
        p.end();
        anim.push_back(Zoom(back, 2));
    }
    for (int i = 1; i <= 5; ++i)
        anim.push_back(Zoom(Load(pic + QString("target/0%1.gif").arg(i)), 3));
    l.Row(anim);

    l.Title("INFO WINDOW");
    std::vector<QImage> buttons;
    for (int b = 0; b < 16; ++b)
        buttons.push_back(
            Zoom(Load(sheets + QString("/button%1.png").arg(b, 2, 10, QChar('0'))), 2));
    l.Row(buttons);
    l.Row({Load(sheets + "/info_background.png")});

    // Content pictures: whatever the build made for this content.
    auto folder = [&](const QString& sub, int limit, int zoom) {
        std::vector<QImage> row;
        QDir dir(pic + sub);
        for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) {
            if (int(row.size()) >= limit) break;
            if (f.endsWith(".new")) continue;
            row.push_back(Zoom(Load(dir.filePath(f)), zoom));
        }
        if (!row.empty()) l.Row(row);
    };
    l.Title("FACES, RANKS, FLAGS, AWARDS");
    folder("faces", 8, 1);
    folder("chevrons", 24, 2);
    folder("flags", 40, 2);
    std::vector<QImage> awards;
    for (int a = 0; a < 25; ++a)
        awards.push_back(Load(pic + QString("awards/%1%2.bmp")
                                        .arg(a, 2, 10, QChar('0'))
                                        .arg(a % 8 + 1, 2, 10, QChar('0'))));
    l.Row(awards);
    l.Title("INVENTORY");
    folder("inv", 60, 1);

    // Only the used height is saved.
    SavePng(l.page.copy(0, 0, l.page.width(), l.y + 10), out);
}

void WriteContactPreview(const QString& full, const QString& out) {
    // The largest of full, three-quarter and half size that stays under
    // 1 MB with 256 colours.
    const QImage sheet = Load(full);
    QByteArray bytes;
    // Full, three-quarter and half size in turn; if even half reaches 1 MB, the half-size bytes
    // are written anyway. Widths use integer division, 1312 * 3 / 4 = 984.
    for (int quarters : {4, 3, 2}) {
        const QImage scaled =
            sheet.scaled(sheet.width() * quarters / 4, sheet.height() * quarters / 4,
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The buffer must start empty on each pass so the size test sees only this encoding.
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!Reduce256(scaled).save(&buffer, "PNG"))
            throw GameError("cannot draw the contact sheet's preview");
        if (bytes.size() < 1024 * 1024) break;
    }
    // Creates the output's folder first, then writes the bytes whole or throws.
    MakeParent(out);
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw GameError("cannot write " + out.toStdString());
}

}  // namespace bv::art
