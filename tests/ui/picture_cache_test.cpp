// Pictures read from the program's folder are decoded once and kept: the
// next reading of the same file gives the kept picture, a file replaced
// since is decoded anew, and what is kept stays within its bound.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/picture_cache.h"
#include "platform/pictures.h"
#include "platform/raster.h"
#include "tests/scratch_folder.h"

namespace bv::testing {
namespace {

namespace fs = std::filesystem;

// Writes a w x h picture of one colour at relative in folder, in place of
// whatever file was there: a new file, renamed over the old one.
void Write(const ScratchFolder& folder, const std::string& relative, int w, int h, int32_t colour) {
    const fs::path file = folder.path(relative);
    fs::create_directories(file.parent_path());
    const fs::path fresh = file.string() + ".new.bmp";
    ASSERT_TRUE(MakeSurface(w, h, colour).save(QString::fromStdString(fresh.string()), "BMP"));
    fs::rename(fresh, file);
}

TEST(PictureCache, AFileIsDecodedOnceUntilItIsReplaced) {
    ScratchFolder folder;
    Write(folder, "pic/a.bmp", 30, 20, Rgb(10, 20, 30));
    const QImage first = LoadPicture(folder.base(), "pic/a.bmp");
    const QImage again = LoadPicture(folder.base(), "pic\\a.bmp");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again.constBits(), first.constBits()) << "decoded a second time";

    // What a reader draws on its copy stays its own.
    QImage drawnOn = LoadPicture(folder.base(), "pic/a.bmp");
    SetPixelAt(drawnOn, 0, 0, Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(LoadPicture(folder.base(), "pic/a.bmp"), 0, 0), Rgb(10, 20, 30));

    Write(folder, "pic/a.bmp", 30, 20, Rgb(200, 100, 0));
    EXPECT_EQ(PixelAt(LoadPicture(folder.base(), "pic/a.bmp"), 5, 5), Rgb(200, 100, 0));

    // A file gone is missing, kept picture or not.
    fs::remove(folder.path("pic/a.bmp"));
    EXPECT_THROW(LoadPicture(folder.base(), "pic/a.bmp"), std::exception);
}

TEST(PictureCache, TheOldestPicturesGoBeyondTheBound) {
    ScratchFolder folder;
    // Each picture takes a megabyte: a few more than the bound holds.
    constexpr int Side = 512;
    const int count = static_cast<int>(KeptPictureBytes / (Side * Side * 4)) + 2;
    std::vector<QImage> read;
    for (int i = 0; i < count; ++i) {
        const std::string name = "pic/big" + std::to_string(i) + ".bmp";
        Write(folder, name, Side, Side, Rgb(i, i, i));
        read.push_back(LoadPicture(folder.base(), name));
        EXPECT_LE(KeptBytes(), KeptPictureBytes);
    }
    // The last one read is kept; the first went and is decoded again.
    const std::string last = "pic/big" + std::to_string(count - 1) + ".bmp";
    EXPECT_EQ(LoadPicture(folder.base(), last).constBits(), read.back().constBits());
    const QImage first = LoadPicture(folder.base(), "pic/big0.bmp");
    EXPECT_EQ(first, read.front());
    EXPECT_NE(first.constBits(), read.front().constBits());
}

}  // namespace
}  // namespace bv::testing
