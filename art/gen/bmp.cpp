/*
 * Encodes a picture of at most 256 distinct colours as an 8-bit palette BMP file in memory.
 * PaletteBmp collects the distinct RGB values in an ordered map, numbers them in ascending order
 * as the palette, and turns the picture into rows of palette indices. Those rows are coded twice,
 * by RunLength (each row through RunLengthRow plus an end marker) and by Plain (uncompressed,
 * four-byte padded), and the smaller result goes into the file. Both write the rows bottom-up, and
 * the headers use little-endian fields from Put16 and Put32.
 */
#include "art/gen/bmp.h"

#include <map>
#include <vector>

namespace bv::art {

namespace {

constexpr uint32_t Uncompressed = 0;       // BI_RGB
constexpr uint32_t RunLength8 = 1;         // BI_RLE8
constexpr uint32_t PixelsPerMetre = 2835;  // 72 dots an inch

// Low byte first, as every multi-byte BMP field is little-endian; Put32 does the same for four
// bytes, so 40 becomes 28 00 00 00.
void Put16(QByteArray& out, uint16_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((v >> shift) & 0xff));
}

void Put8(QByteArray& out, int v) { out.append(static_cast<char>(v)); }

// Rows bottom-up, each padded to four bytes.
QByteArray Plain(const std::vector<std::vector<uint8_t>>& rows) {
    QByteArray out;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        out.append(reinterpret_cast<const char*>(row->data()), static_cast<qsizetype>(row->size()));
        while (out.size() % 4) Put8(out, 0);
    }
    return out;
}

// One row in RLE8: runs of two or more as (count, index); stretches of
// three or more unlike pixels in absolute mode (0, count, indices, padded
// to an even length); the odd one or two unlike pixels as runs of one.
void RunLengthRow(QByteArray& out, const std::vector<uint8_t>& row) {
    const size_t w = row.size();
    size_t i = 0;
    while (i < w) {
        // run counts the pixels from i equal to row[i], capped at 255 because the count is one
        // byte; 7 7 7 2 gives run 3 and emits (3, 7).
        size_t run = 1;
        while (i + run < w && run < 255 && row[i + run] == row[i]) ++run;
        if (run >= 2) {
            Put8(out, static_cast<int>(run));
            Put8(out, row[i]);
            i += run;
            continue;
        }
        size_t j = i;
        while (j < w && j - i < 255 && !(j + 1 < w && row[j] == row[j + 1])) ++j;
        const size_t n = j - i;
        // Absolute mode needs three or more pixels, as a count byte of 0, 1 or 2 after the zero
        // would read as an escape.
        if (n >= 3) {
            Put8(out, 0);
            Put8(out, static_cast<int>(n));
            out.append(reinterpret_cast<const char*>(row.data() + i), static_cast<qsizetype>(n));
            // Absolute data must end on a 16-bit boundary, so an odd count gets one filler byte.
            if (n % 2) Put8(out, 0);
        } else {
            // A lone pixel as a run of one costs two bytes.
            for (size_t k = i; k < j; ++k) {
                Put8(out, 1);
                Put8(out, row[k]);
            }
        }
        i = j;
    }
}

QByteArray RunLength(const std::vector<std::vector<uint8_t>>& rows) {
    QByteArray out;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        RunLengthRow(out, *row);
        Put8(out, 0);
        Put8(out, std::next(row) == rows.rend() ? 1 : 0);  // end of the picture, or of a line
    }
    return out;
}

}  // namespace

std::optional<QByteArray> PaletteBmp(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    std::map<QRgb, uint8_t> index;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            index.emplace(line[x] & 0xffffffu, 0);
            if (index.size() > 256) return std::nullopt;
        }
    }
    std::vector<QRgb> palette;
    for (auto& [colour, i] : index) {
        i = static_cast<uint8_t>(palette.size());
        palette.push_back(colour);
    }
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h),
                                           std::vector<uint8_t>(static_cast<size_t>(w)));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = index.at(line[x] & 0xffffffu);
    }

    QByteArray pixels = RunLength(rows);
    uint32_t compression = RunLength8;
    const QByteArray plain = Plain(rows);
    // Ties go to plain: a 4 x 1 row of four different colours is 4 bytes plain against 8 coded (0,
    // 4, four indices, then 0, 1).
    if (plain.size() <= pixels.size()) {
        pixels = plain;
        compression = Uncompressed;
    }

    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry; three colours give 66.
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(palette.size());
    QByteArray out;
    out.append("BM");
    Put32(out, offset + static_cast<uint32_t>(pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    // Info header: its own size, width, positive height (rows stored bottom-up), one plane, 8 bits
    // a pixel.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(w));
    Put32(out, static_cast<uint32_t>(h));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, compression);
    Put32(out, static_cast<uint32_t>(pixels.size()));
    Put32(out, PixelsPerMetre);
    Put32(out, PixelsPerMetre);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    // Each palette entry is blue, green, red, then a zero byte.
    for (QRgb c : palette) {
        Put8(out, qBlue(c));
        Put8(out, qGreen(c));
        Put8(out, qRed(c));
        Put8(out, 0);
    }
    out.append(pixels);
    return out;
}

}  // namespace bv::art
