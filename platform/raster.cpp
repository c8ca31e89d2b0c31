#include "platform/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/huge_pages.h"

namespace bv {

namespace {

// A surface of several megabytes (the battlefield) takes huge pages.
QImage HugeSurface(int w, int h) {
    void* pixels = AllocateInHugePages(size_t(w) * size_t(h) * 4);
    if (!pixels) return QImage(w, h, QImage::Format_RGB32);
    return QImage(
        static_cast<uchar*>(pixels), w, h, w * 4, QImage::Format_RGB32,
        [](void* p) { std::free(p); }, pixels);
}

}  // namespace

QImage MakeSurface(int w, int h, int32_t rgb) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    QImage img = size_t(w) * size_t(h) * 4 >= HugePage ? HugeSurface(w, h)
                                                       : QImage(w, h, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
    return img;
}

namespace {

// Clips a w x h copy from (sx, sy) to (dx, dy) to both pictures.
// Returns false when nothing is left.
bool ClipCopy(int& dx, int& dy, int& w, int& h, int& sx, int& sy, const QImage& dst,
              const QImage& src) {
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    w = std::min({w, src.width() - sx, dst.width() - dx});
    h = std::min({h, src.height() - sy, dst.height() - dy});
    return w > 0 && h > 0;
}

// The operation is chosen once for the whole block: a ground tile is twenty
// short rows, and the battlefield thousands of tiles.
void CopyRows(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy,
              Rop rop) {
    const qsizetype inStride = src.bytesPerLine() / 4, outStride = dst.bytesPerLine() / 4;
    const auto* in = reinterpret_cast<const uint32_t*>(src.constBits()) + sy * inStride + sx;
    auto* out = reinterpret_cast<uint32_t*>(dst.bits()) + dy * outStride + dx;
    const auto rows = [&](auto pixel) {
        for (int row = 0; row < h; ++row, in += inStride, out += outStride)
            for (int i = 0; i < w; ++i) out[i] = pixel(out[i], in[i]);
    };
    switch (rop) {
    case Rop::SrcCopy:
        for (int row = 0; row < h; ++row, in += inStride, out += outStride)
            std::memcpy(out, in, static_cast<size_t>(w) * 4);
        break;
    case Rop::SrcAnd: rows([](uint32_t o, uint32_t i) { return (o & i) | 0xff000000u; }); break;
    case Rop::SrcInvert: rows([](uint32_t o, uint32_t i) { return (o ^ i) | 0xff000000u; }); break;
    }
}

// The source pixels [from, to) that destination pixel k of n averages when
// len source pixels from start are stretched over n: its share of them,
// at least one pixel, none before 0 nor from limit on.
struct Span {
    int from = 0;
    int to = 0;
    int size() const { return to - from; }
};

Span SourceSpan(int start, int len, int k, int n, int limit) {
    const int from = std::max(start + k * len / n, 0);
    const int to = std::min(std::max(start + (k + 1) * len / n, from + 1), limit);
    return {from, to};
}

// The red, green and blue totals of some pixels.
struct Sums {
    long r = 0, g = 0, b = 0;
};

// Adds the pixels [p, end) of one row to sums. Red and blue are added side
// by side in one word, 256 pixels at a time: blue cannot carry into red.
void AddRun(const uint32_t* p, const uint32_t* end, Sums& sums) {
    while (p != end) {
        const uint32_t* stop = end - p > 256 ? p + 256 : end;
        uint32_t redBlue = 0, green = 0;
        for (; p != stop; ++p) {
            redBlue += *p & 0xff00ffu;
            green += *p & 0xff00u;
        }
        sums.r += redBlue >> 16;
        sums.g += green >> 8;
        sums.b += redBlue & 0xffffu;
    }
}

int Brighten(int c, int brightness) { return std::clamp(c + brightness * 255 / 100, 0, 255); }

}  // namespace

void BitBlt(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
    if (!ClipCopy(dx, dy, w, h, sx, sy, dst, src)) return;
    if (&dst == &src) {
        // A copy within one picture reads the block before writing it.
        const QImage block = src.copy(sx, sy, w, h);
        CopyRows(dst, dx, dy, w, h, block, 0, 0, rop);
        return;
    }
    CopyRows(dst, dx, dy, w, h, src, sx, sy, rop);
}

namespace {

// A copy of the same size from within the source: each pixel only
// brightened (the frame over the small map).
void CopyBrightened(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy,
                    int brightness) {
    for (int j = 0; j < h; ++j) {
        const int y = dy + j;
        if (y < 0 || y >= dst.height()) continue;
        const auto* in = reinterpret_cast<const uint32_t*>(src.constScanLine(sy + j)) + sx;
        auto* out = reinterpret_cast<uint32_t*>(dst.scanLine(y));
        for (int i = std::max(0, -dx); i < w && dx + i < dst.width(); ++i) {
            const uint32_t p = in[i];
            out[dx + i] =
                0xff000000u |
                static_cast<uint32_t>(Rgb(Brighten(static_cast<int>((p >> 16) & 0xff), brightness),
                                          Brighten(static_cast<int>((p >> 8) & 0xff), brightness),
                                          Brighten(static_cast<int>(p & 0xff), brightness)));
        }
    }
}

}  // namespace

void StretchBlt(QImage& dst, int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy,
                int sw, int sh, int brightness) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (dw == sw && dh == sh && sx >= 0 && sy >= 0 && sx + sw <= src.width() &&
        sy + sh <= src.height() && &dst != &src)
        return CopyBrightened(dst, dx, dy, dw, dh, src, sx, sy, brightness);
    // Every destination column's source columns; both grow from left to right.
    std::vector<Span> columns(static_cast<size_t>(dw));
    for (int i = 0; i < dw; ++i)
        columns[static_cast<size_t>(i)] = SourceSpan(sx, sw, i, dw, src.width());
    const Span read{columns.front().from, columns.back().to};
    const Span readRows{SourceSpan(sy, sh, 0, dh, src.height()).from,
                        SourceSpan(sy, sh, dh - 1, dh, src.height()).to};
    if (read.size() <= 0 || readRows.size() <= 0) return;

    // Within one picture every average is of the pixels as they were: the
    // block read is copied first. `in` starts at (left, top) of the source.
    const bool samePicture = &dst == &src;
    const QImage block =
        samePicture ? src.copy(read.from, readRows.from, read.size(), readRows.size()) : QImage();
    const QImage& in = samePicture ? block : src;
    const int left = samePicture ? read.from : 0, top = samePicture ? readRows.from : 0;

    std::vector<const uint32_t*> rows;
    for (int j = 0; j < dh; ++j) {
        const int y = dy + j;
        if (y < 0 || y >= dst.height()) continue;
        const Span ys = SourceSpan(sy, sh, j, dh, src.height());
        if (ys.size() <= 0) continue;
        rows.clear();
        for (int yy = ys.from; yy < ys.to; ++yy)
            rows.push_back(reinterpret_cast<const uint32_t*>(in.constScanLine(yy - top)));
        auto* out = reinterpret_cast<uint32_t*>(dst.scanLine(y));
        for (int i = 0; i < dw; ++i) {
            const int x = dx + i;
            const Span xs = columns[static_cast<size_t>(i)];
            if (x < 0 || x >= dst.width() || xs.size() <= 0) continue;
            Sums sums;
            for (const uint32_t* row : rows)
                AddRun(row + (xs.from - left), row + (xs.to - left), sums);
            const long n = static_cast<long>(xs.size()) * ys.size();
            const int rr = Brighten(static_cast<int>((sums.r + n / 2) / n), brightness);
            const int gg = Brighten(static_cast<int>((sums.g + n / 2) / n), brightness);
            const int bb = Brighten(static_cast<int>((sums.b + n / 2) / n), brightness);
            out[x] = 0xff000000u | static_cast<uint32_t>(Rgb(rr, gg, bb));
        }
    }
}

int32_t PixelAt(const QImage& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return -1;
    return static_cast<int32_t>(img.pixel(x, y) & 0xffffffu);
}

void SetPixelAt(QImage& img, int x, int y, int32_t rgb) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    img.setPixel(x, y, 0xff000000u | static_cast<uint32_t>(rgb & 0xffffff));
}

// Row by row, each row filled in one go.
void FillBox(QImage& img, int x1, int y1, int x2, int y2, int32_t rgb) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), img.width() - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), img.height() - 1);
    if (left > right || top > bottom) return;
    if (img.depth() != 32) {  // not a drawing surface: a pixel at a time
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) SetPixelAt(img, x, y, rgb);
        return;
    }
    const uint32_t colour = 0xff000000u | static_cast<uint32_t>(rgb & 0xffffff);
    const qsizetype stride = img.bytesPerLine() / 4;
    uint32_t* row = reinterpret_cast<uint32_t*>(img.bits()) + top * stride + left;
    for (int y = top; y <= bottom; ++y, row += stride) std::fill_n(row, right - left + 1, colour);
}

void OutlineBox(QImage& img, int x1, int y1, int x2, int y2, int32_t rgb) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
        SetPixelAt(img, x, y1, rgb);
        SetPixelAt(img, x, y2, rgb);
    }
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        SetPixelAt(img, x1, y, rgb);
        SetPixelAt(img, x2, y, rgb);
    }
}

}  // namespace bv
