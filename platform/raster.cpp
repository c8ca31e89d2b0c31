#include "platform/raster.h"

#include <algorithm>
#include <cstdlib>

#include "content/huge_pages.h"

namespace bv {

namespace {

// A surface of several megabytes (the battlefield) takes huge pages.
QImage HugeSurface(int w, int h) {
    void* pixels = AllocateInHugePages(size_t(w) * size_t(h) * 4);
    if (!pixels) return QImage(w, h, QImage::Format_RGB32);
    return QImage(static_cast<uchar*>(pixels), w, h, w * 4, QImage::Format_RGB32,
                  [](void* p) { std::free(p); }, pixels);
}

}  // namespace

QImage MakeSurface(int w, int h, int32_t rgb) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    QImage img = size_t(w) * size_t(h) * 4 >= HugePage ? HugeSurface(w, h) : QImage(w, h, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
    return img;
}

namespace {

// Clips a w x h copy from (sx, sy) to (dx, dy) to both pictures.
// Returns false when nothing is left.
bool ClipCopy(int& dx, int& dy, int& w, int& h, int& sx, int& sy, const QImage& dst,
              const QImage& src) {
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, src.width() - sx, dst.width() - dx});
    h = std::min({h, src.height() - sy, dst.height() - dy});
    return w > 0 && h > 0;
}

void CopyRows(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy,
              Rop rop) {
    for (int row = 0; row < h; ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(src.constScanLine(sy + row)) + sx;
        auto* out = reinterpret_cast<uint32_t*>(dst.scanLine(dy + row)) + dx;
        switch (rop) {
        case Rop::SrcCopy:
            std::copy(in, in + w, out);
            break;
        case Rop::SrcAnd:
            for (int i = 0; i < w; ++i) out[i] = (out[i] & in[i]) | 0xff000000u;
            break;
        case Rop::SrcInvert:
            for (int i = 0; i < w; ++i) out[i] = (out[i] ^ in[i]) | 0xff000000u;
            break;
        }
    }
}

int Brighten(int c, int brightness) {
    return std::clamp(c + brightness * 255 / 100, 0, 255);
}

}  // namespace

void BitBlt(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy,
            Rop rop) {
    if (!ClipCopy(dx, dy, w, h, sx, sy, dst, src)) return;
    if (&dst == &src) {
        // A copy within one picture reads the block before writing it.
        const QImage block = src.copy(sx, sy, w, h);
        CopyRows(dst, dx, dy, w, h, block, 0, 0, rop);
        return;
    }
    CopyRows(dst, dx, dy, w, h, src, sx, sy, rop);
}

void StretchBlt(QImage& dst, int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy,
                int sw, int sh, int brightness) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    const QImage from = (&dst == &src) ? src.copy() : QImage();
    const QImage& in = (&dst == &src) ? from : src;
    for (int j = 0; j < dh; ++j) {
        const int y = dy + j;
        if (y < 0 || y >= dst.height()) continue;
        const int y0 = std::max(sy + j * sh / dh, 0);
        const int y1 = std::min(std::max(sy + (j + 1) * sh / dh, y0 + 1), in.height());
        auto* out = reinterpret_cast<uint32_t*>(dst.scanLine(y));
        for (int i = 0; i < dw; ++i) {
            const int x = dx + i;
            if (x < 0 || x >= dst.width()) continue;
            const int x0 = std::max(sx + i * sw / dw, 0);
            const int x1 = std::min(std::max(sx + (i + 1) * sw / dw, x0 + 1), in.width());
            long r = 0, g = 0, b = 0, n = 0;
            for (int yy = y0; yy < y1; ++yy) {
                const auto* row = reinterpret_cast<const uint32_t*>(in.constScanLine(yy));
                for (int xx = x0; xx < x1; ++xx) {
                    const uint32_t p = row[xx];
                    r += (p >> 16) & 0xff;
                    g += (p >> 8) & 0xff;
                    b += p & 0xff;
                    ++n;
                }
            }
            if (n == 0) continue;
            const int rr = Brighten(static_cast<int>((r + n / 2) / n), brightness);
            const int gg = Brighten(static_cast<int>((g + n / 2) / n), brightness);
            const int bb = Brighten(static_cast<int>((b + n / 2) / n), brightness);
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

void FillBox(QImage& img, int x1, int y1, int x2, int y2, int32_t rgb) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) SetPixelAt(img, x, y, rgb);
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
