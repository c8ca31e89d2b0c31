// A drawing surface that tells when something was written beside it: its
// pixels lie inside a larger block of memory, with guard words before the
// first row, past the end of every row and after the last row.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bv {

class GuardedSurface {
public:
    // A w x h surface whose pixel (x, y) is colour(x, y).
    GuardedSurface(int w, int h, const std::function<uint32_t(int, int)>& colour)
        : w_(w),
          h_(h),
          stride_(w + RowGuard),
          memory_(static_cast<size_t>(stride_) * static_cast<size_t>(h + LeadRows + TrailRows),
                  Guard) {
        image_ = QImage(reinterpret_cast<uchar*>(memory_.data() + First()), w, h, stride_ * 4,
                        QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image_.setPixel(x, y, 0xff000000u | colour(x, y));
    }
    GuardedSurface(const GuardedSurface&) = delete;
    GuardedSurface& operator=(const GuardedSurface&) = delete;

    // The surface to draw on. Copy it only with copy(): a shallow copy
    // would make the next drawing write elsewhere.
    QImage& image() { return image_; }

    // How many guard words were written.
    int spoiltGuards() const {
        int spoilt = 0;
        for (size_t i = 0; i < memory_.size(); ++i)
            if (!IsPixel(i) && memory_[i] != Guard) ++spoilt;
        return spoilt;
    }

private:
    static constexpr uint32_t Guard = 0x5a5a5a5au;  // no pixel: its alpha is not 0xff
    static constexpr int RowGuard = 16;             // words past the end of every row
    static constexpr int LeadRows = 8, TrailRows = 24;

    size_t First() const { return static_cast<size_t>(LeadRows) * static_cast<size_t>(stride_); }
    bool IsPixel(size_t i) const {
        if (i < First()) return false;
        const size_t row = (i - First()) / static_cast<size_t>(stride_);
        const size_t column = (i - First()) % static_cast<size_t>(stride_);
        return row < static_cast<size_t>(h_) && column < static_cast<size_t>(w_);
    }

    int w_, h_, stride_;
    std::vector<uint32_t> memory_;
    QImage image_;
};

// The first pixel where two pictures differ, "" when none does.
inline std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffffu) != (b.pixel(x, y) & 0xffffffu))
                return std::to_string(x) + ", " + std::to_string(y);
    return "";
}

}  // namespace bv
