// The art generator's palette BMP writer: every picture reads back exactly,
// run-length coded where that is smaller.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "art/gen/bmp.h"

namespace bv {
namespace {

// A picture whose pixel (x, y) has colour index `pick(x, y)` among a few.
QImage Picture(int w, int h, const std::function<int(int, int)>& pick) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int k = pick(x, y);
            img.setPixel(x, y, qRgb(k % 256, k / 256 * 40, k * 7 % 256));  // distinct for every k
        }
    return img;
}

uint32_t Field32(const QByteArray& b, int at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

TEST(PaletteBmp, EveryPictureReadsBackExactly) {
    struct Case {
        std::string what;
        QImage picture;
        uint32_t compression;  // 0 plain, 1 run-length
    };
    const Case cases[] = {
        {"one pixel", Picture(1, 1, [](int, int) { return 3; }), 0},
        {"one colour, runs longer than 255", Picture(600, 7, [](int, int) { return 5; }), 1},
        {"runs and stretches of 1 to 6 unlike pixels",
         Picture(61, 9, [](int x, int y) { return (x % (y + 9)) < y + 2 ? x : 200; }), 1},
        {"a stretch of unlike pixels longer than 255",
         Picture(700, 3, [](int x, int y) { return x < 300 ? x % 250 : y; }), 1},
        {"noise of odd width", Picture(13, 11, [](int x, int y) { return (x * 7 + y * 13) % 17; }),
         0},
        {"exactly 256 colours", Picture(16, 16, [](int x, int y) { return y * 16 + x; }), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QByteArray> bytes = art::PaletteBmp(c.picture);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(uint8_t((*bytes)[28]), 8);  // bits a pixel
        EXPECT_EQ(Field32(*bytes, 30), c.compression);
        EXPECT_EQ(Field32(*bytes, 2), uint32_t(bytes->size()));
        const QImage back = QImage::fromData(*bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(back == c.picture);
        EXPECT_EQ(art::PaletteBmp(c.picture), bytes);  // same picture, same bytes
    }
}

TEST(PaletteBmp, MoreThan256ColoursAreLeftToTheFullColourWriter) {
    EXPECT_FALSE(art::PaletteBmp(Picture(257, 1, [](int x, int) { return x; })));
}

}  // namespace
}  // namespace bv
