/*
 * Shared drawing and saving helpers for the art generator. Hash, Noise and TextSeed turn numbers
 * or text into repeatable pseudo-random values, and Mix, Shade and Jitter derive colours from
 * them, while Blank and Clear make ARGB32 canvases. SplitSprite and Outline prepare drawn figures
 * for cells stored as an image with a mask below it. The Save functions create the parent folder
 * first and throw GameError on failure; SaveBmp writes palette files through PaletteBmp, and
 * SaveGif writes through giflib with a median-cut palette from Palette matched by Nearest, the
 * same pair Reduce256 uses for an indexed QImage.
 */
#include "art/gen/paint.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "art/gen/bmp.h"
#include "content/checked.h"

namespace bv::art {

// Mixes the four inputs in turn into 32 bits using only fixed-width integer arithmetic, so equal
// inputs give equal results on every run.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t h = 0x9e3779b9u;
    for (uint32_t v : {a, b, c, d}) {
        h ^= v + 0x7f4a7c15u + (h << 6) + (h >> 2);
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
    }
    return h;
}

double Noise(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Keeps the low 24 bits and divides by 2^24, giving a value in [0, 1) that a double holds
    // exactly; low bits 0x800000 give 0.5.
    return (Hash(a, b, c, d) & 0xffffffu) / double(0x1000000);
}

uint32_t TextSeed(const QString& text) {
    // Each UTF-16 code unit is XORed in, then the value multiplied, so equal strings always give
    // equal seeds.
    uint32_t h = 2166136261u;
    for (QChar ch : text) {
        h ^= ch.unicode();
        h *= 16777619u;
    }
    return h;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Each channel, alpha included, becomes x + (y - x) * t, rounded and clamped to 0..255; red
    // 100 to 200 at t 0.25 gives 125, and t outside 0..1 still stays in range.
    auto m = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                  m(a.alpha(), b.alpha()));
}

QColor Shade(const QColor& c, double factor) {
    // Alpha is kept; red 200 with factor 1.5 caps at 255.
    auto s = [factor](int x) { return std::clamp(int(std::lround(x * factor)), 0, 255); };
    return QColor(s(c.red()), s(c.green()), s(c.blue()), c.alpha());
}

QColor Jitter(const QColor& c, double amount, uint32_t seed) {
    // Noise mapped to [-1, 1) scales the colour by 1 plus or minus amount; amount 0.1 gives
    // factors from 0.9 up to just under 1.1.
    return Shade(c, 1.0 + (Noise(seed) * 2.0 - 1.0) * amount);
}

QImage Blank(int w, int h, const QColor& fill) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

QImage Clear(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

void Smooth(QPainter& p) { p.setRenderHint(QPainter::Antialiasing, true); }

// Writes each pixel twice: its colour at (x + i, y + j) and its mask maskOffset rows lower. Alpha
// at least cut is solid, kept without alpha over a black mask; anything else becomes black over a
// white mask, which an AND-then-XOR blit leaves as background.
void SplitSprite(const QImage& drawing, QImage& sheet, int x, int y, int maskOffset, int cut) {
    for (int j = 0; j < drawing.height(); ++j) {
        for (int i = 0; i < drawing.width(); ++i) {
            QRgb px = drawing.pixel(i, j);
            bool solid = qAlpha(px) >= cut;
            QRgb colour = solid ? qRgb(qRed(px), qGreen(px), qBlue(px)) : qRgb(0, 0, 0);
            // A figure pixel that happens to be pure black would vanish in the
            // blit's invert step; nudge it to the darkest visible grey.
            if (solid && colour == qRgb(0, 0, 0)) colour = qRgb(1, 1, 1);
            sheet.setPixel(x + i, y + j, colour);
            sheet.setPixel(x + i, y + j + maskOffset, solid ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
}

void Outline(QImage& drawing, const QColor& rim) {
    // Reads from a copy so rim pixels just set never count as figure, keeping the rim one pixel
    // thick. A pixel under alpha 128 becomes rim when any of its four side neighbours is 128 or
    // more; diagonals do not count.
    QImage src = drawing.copy();
    for (int j = 0; j < src.height(); ++j) {
        for (int i = 0; i < src.width(); ++i) {
            if (qAlpha(src.pixel(i, j)) >= 128) continue;
            bool edge = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int u = i + dx, v = j + dy;
                if (u >= 0 && v >= 0 && u < src.width() && v < src.height() &&
                    qAlpha(src.pixel(u, v)) >= 128)
                    edge = true;
            }
            if (edge) drawing.setPixel(i, j, rim.rgba());
        }
    }
}

// Creates every missing folder above path.
void MakeParent(const QString& path) { QDir().mkpath(QFileInfo(path).absolutePath()); }

static void Fail(const QString& path) { throw GameError("cannot write " + path.toStdString()); }

static void SaveQt(const QImage& image, const QString& path, const char* format, int quality) {
    MakeParent(path);
    // Alpha is dropped before saving; quality -1 leaves Qt's default.
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, format, quality)) Fail(path);
}

void SavePng(const QImage& image, const QString& path) {
    MakeParent(path);
    // Sheets are opaque: store them as plain RGB so their bytes never
    // depend on an alpha channel nobody reads.
    QImage rgb = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!rgb.save(path, "PNG")) Fail(path);
}

// A picture of at most 256 colours is written with a palette (see
// PaletteBmp); one with more keeps 24 bits a pixel. Every palette file is
// read back before it is kept, so a picture never changes on its way.
void SaveBmp(const QImage& image, const QString& path) {
    const std::optional<QByteArray> bytes = PaletteBmp(image);
    if (!bytes) {
        SaveQt(image, path, "BMP", -1);
        return;
    }
    // Decodes the new bytes with Qt's reader and compares in RGB32, so any pixel that differs from
    // the picture throws before anything is written.
    if (QImage::fromData(*bytes, "BMP").convertToFormat(QImage::Format_RGB32) !=
        image.convertToFormat(QImage::Format_RGB32))
        throw GameError(path.toStdString() + ": the BMP written does not read back as drawn");
    MakeParent(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) Fail(path);
}
void SaveJpg(const QImage& image, const QString& path) { SaveQt(image, path, "JPG", 92); }

namespace {

// Median cut over the opaque colours of an image, deterministic: boxes
// are split on their widest channel at the median of the sorted pixels.
std::vector<QRgb> Palette(const std::vector<QRgb>& pixels, size_t room) {
    // Returns the unique colours in ascending RGB order when they fit in room. Otherwise boxes of
    // unique colours, each counted once, are split until there are room boxes or none can be
    // split, and each box is averaged weighted by pixel counts. Each pass takes, over boxes of two
    // or more colours, the channel with the widest spread; ties keep the first found, red before
    // green before blue.
    std::map<QRgb, int> counts;
    for (QRgb p : pixels) counts[p & 0xffffff]++;
    std::vector<QRgb> unique;
    for (auto& [c, n] : counts) unique.push_back(c);
    if (unique.size() <= room) return unique;

    std::vector<std::vector<QRgb>> boxes{unique};
    auto range = [](const std::vector<QRgb>& box, int shift) {
        int lo = 255, hi = 0;
        for (QRgb c : box) {
            int v = (c >> shift) & 0xff;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    while (boxes.size() < room) {
        size_t best = 0;
        int bestRange = -1, bestShift = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].size() < 2) continue;
            for (int shift : {16, 8, 0}) {
                int r = range(boxes[b], shift);
                if (r > bestRange) bestRange = r, best = b, bestShift = shift;
            }
        }
        // Stays -1 only when every box holds one colour, as two distinct colours differ on some
        // channel; the palette then has fewer than room entries.
        if (bestRange <= 0) break;
        auto& box = boxes[best];
        std::sort(box.begin(), box.end(), [bestShift](QRgb a, QRgb b) {
            return ((a >> bestShift) & 0xff) < ((b >> bestShift) & 0xff);
        });
        // The lower half keeps the smaller channel values; a box of 5 keeps 2 and the new box
        // takes 3.
        std::vector<QRgb> upper(box.begin() + box.size() / 2, box.end());
        box.resize(box.size() / 2);
        boxes.push_back(upper);
    }
    std::vector<QRgb> palette;
    for (auto& box : boxes) {
        long r = 0, g = 0, b = 0, n = 0;
        for (QRgb c : box) {
            long w = counts[c];
            r += qRed(c) * w, g += qGreen(c) * w, b += qBlue(c) * w, n += w;
        }
        // n is positive because no box is ever left empty.
        palette.push_back(qRgb(int(r / n), int(g / n), int(b / n)));
    }
    return palette;
}

int Nearest(const std::vector<QRgb>& palette, QRgb c) {
    int best = 0;
    long bestD = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = qRed(palette[i]) - qRed(c), dg = qGreen(palette[i]) - qGreen(c),
             db = qBlue(palette[i]) - qBlue(c);
        // Green weighs 4, red 3, blue 2, and the first of equal distances wins; from black, (10,
        // 0, 0) scores 300 and (0, 0, 10) 200.
        long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestD < 0 || d < bestD) bestD = d, best = int(i);
    }
    return best;
}

}  // namespace

QImage Reduce256(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    std::vector<QRgb> pixels;
    pixels.reserve(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(image.pixel(x, y));
    std::vector<QRgb> palette = Palette(pixels, 256);
    // An empty image gives an empty palette; one black entry keeps the colour table non-empty.
    if (palette.empty()) palette.push_back(qRgb(0, 0, 0));
    QImage out(w, h, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (QRgb c : palette) table.push_back(c | 0xff000000u);
    out.setColorTable(table);
    // Caches Nearest per distinct colour, so each colour is searched once.
    std::map<QRgb, int> lookup;
    for (int y = 0; y < h; ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb key = image.pixel(x, y) & 0xffffff;
            auto it = lookup.find(key);
            line[x] =
                uchar(it != lookup.end() ? it->second : (lookup[key] = Nearest(palette, key)));
        }
    }
    return out;
}

void SaveGif(const QImage& source, const QString& path, bool transparent) {
    MakeParent(path);
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    std::vector<QRgb> opaque;
    bool anyClear = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QRgb p = image.pixel(x, y);
            // Only with transparent set are pixels under alpha 128 left out of the palette;
            // otherwise their RGB counts like any other.
            if (transparent && qAlpha(p) < 128)
                anyClear = true;
            else
                opaque.push_back(p);
        }
    const bool useClear = transparent && anyClear;
    // One slot is held back for the clear index, added last as black, so the total stays within
    // 256.
    std::vector<QRgb> palette = Palette(opaque, useClear ? 255 : 256);
    if (palette.empty()) palette.push_back(qRgb(0, 0, 0));
    const int clearIndex = useClear ? int(palette.size()) : -1;
    if (useClear) palette.push_back(qRgb(0, 0, 0));

    int bits = 1;
    while ((1 << bits) < int(palette.size())) ++bits;
    std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                  GifByteType(qBlue(palette[i]))};

    std::map<QRgb, int> lookup;
    std::vector<GifByteType> indices(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QRgb p = image.pixel(x, y);
            int index;
            if (useClear && qAlpha(p) < 128) {
                index = clearIndex;
            } else {
                QRgb key = p & 0xffffff;
                auto it = lookup.find(key);
                index = it != lookup.end() ? it->second : (lookup[key] = Nearest(palette, key));
            }
            indices[size_t(y) * w + x] = GifByteType(index);
        }

    // giflib would create the file for its owner alone; made here, it
    // gets the mode every other file gets (what the umask leaves of 0666),
    // so every player can read the built pictures.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) Fail(path);
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &error);
    if (!gif) {
        ::close(fd);
        Fail(path);
    }
    // Writes GIF89, which the graphics control extension needs.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    bool ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_OK;
    if (ok && useClear) {
        // Names clearIndex as the transparent colour, with no delay and disposal unspecified.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, clearIndex};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
    }
    // One image covering the whole screen, not interlaced, with no local map, so the global
    // colours apply.
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    // Lines go out top to bottom; the first failure stops the rest.
    for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, &indices[size_t(y) * w], w) == GIF_OK;
    GifFreeMapObject(map);
    // The file is closed even after a failed write, and a failed close also throws.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) Fail(path);
}

}  // namespace bv::art
