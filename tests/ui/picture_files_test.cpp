// The start's check that a picture file is whole: GIF, BMP and JPEG read by
// their structure, real pictures passing and every way of being cut short
// or damaged refused with its reason; and the file itself found, read, or
// refused as FileFault refuses it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/picture_files.h"
#include "tests/core/loader_files.h"

namespace bv::testing {
namespace {

namespace fs = std::filesystem;

std::string Runtime(const std::string& relative) {
    std::ifstream in(std::string(BV_RUNTIME) + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture of w x h in a gradient, as Qt writes it in `format`.
std::string Written(int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes.toStdString();
}

std::string Cut(const std::string& bytes, size_t size) { return bytes.substr(0, size); }

std::string WithByte(std::string bytes, size_t at, char value) {
    bytes.at(at) = value;
    return bytes;
}

bool QtShows(const std::string& bytes) {
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return !img.isNull();
}

TEST(PictureFiles, WholePicturesPassAndCutOrDamagedOnesAreNamed) {
    const std::string portrait = Runtime("pic/faces/sqf01.gif");  // a colour table of 256
    const std::string bar = Runtime("pic/weapon.gif");
    const std::string ribbon = Runtime("pic/awards/0001.bmp");  // runs of 8-bit pixels
    // The same, its header giving no length of its runs: they are walked.
    const std::string unmeasured = ribbon.substr(0, 34) + std::string(4, '\0') + ribbon.substr(38);
    const std::string bmp = Written(30, 21, "BMP");
    const std::string jpeg = Written(40, 30, "JPG");
    for (const std::string* whole : {&portrait, &bar, &ribbon, &unmeasured, &bmp, &jpeg}) {
        ASSERT_GT(whole->size(), 300u);
        ASSERT_TRUE(QtShows(*whole));
    }
    const std::string cutGif = "is a GIF picture cut short";
    const std::string cutBmp = "is a BMP picture cut short";
    const std::string cutJpeg = "is a JPEG picture cut short";
    const std::string noPicture = "is no GIF, BMP or JPEG picture";
    // The screen descriptor without a colour table, and the trailer.
    const std::string noImage = std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13) + ";";
    const struct {
        const char* what;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"a portrait", portrait, ""},
        {"the weapon bar", bar, ""},
        {"a ribbon", ribbon, ""},
        {"a ribbon of unmeasured runs", unmeasured, ""},
        {"a BMP of 24 bits", bmp, ""},
        {"a JPEG", jpeg, ""},
        {"nothing", "", "is empty"},
        {"a text", "not a picture at all", noPicture},
        {"a PNG", Written(8, 8, "PNG"), noPicture},
        {"a GIF's first 200 bytes", Cut(portrait, 200), cutGif},
        {"a GIF's header alone", Cut(bar, 12), cutGif},
        {"a GIF without its trailer", Cut(bar, bar.size() - 1), cutGif},
        {"a GIF cut inside its image", Cut(portrait, portrait.size() - 100), cutGif},
        {"a GIF with a block of no kind", WithByte(bar, bar.size() - 1, '\x00'),
         "is a damaged GIF picture"},
        {"a GIF without an image", noImage, "is a damaged GIF picture"},
        {"a BMP's first 200 bytes", Cut(ribbon, 200), cutBmp},
        {"unmeasured runs cut short", Cut(unmeasured, 200), cutBmp},
        {"a BMP's file header alone", Cut(ribbon, 14), cutBmp},
        {"a BMP short of its last byte", Cut(bmp, bmp.size() - 1), cutBmp},
        {"a BMP of an unknown header", WithByte(ribbon, 14, '\x07'), "is a damaged BMP picture"},
        {"a BMP of 3 bits a pixel", WithByte(ribbon, 28, '\x03'), "is a damaged BMP picture"},
        {"a JPEG's first 200 bytes", Cut(jpeg, 200), cutJpeg},
        {"a JPEG without its end", Cut(jpeg, jpeg.size() - 2), cutJpeg},
        {"a JPEG of a broken segment",
         jpeg.substr(0, 4) + std::string("\x00\x01", 2) + jpeg.substr(6),
         "is a damaged JPEG picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureBytesFault(c.bytes), c.fault);
    }
    // Cut anywhere, a picture is no whole one.
    for (const std::string* whole : {&portrait, &bar, &ribbon, &unmeasured, &bmp, &jpeg})
        for (size_t size = 0; size < whole->size(); ++size)
            ASSERT_NE(PictureBytesFault(Cut(*whole, size)), "") << size << " of " << whole->size();
}

// Every picture the art generator makes is whole.
TEST(PictureFiles, EveryPictureOfTheArtIsWhole) {
    size_t pictures = 0;
    for (const fs::directory_entry& e :
         fs::recursive_directory_iterator(fs::path(BV_RUNTIME) / "pic")) {
        if (!e.is_regular_file()) continue;
        ++pictures;
        const std::string relative = fs::relative(e.path(), BV_RUNTIME).string();
        EXPECT_EQ(PictureFileFault(BV_RUNTIME, relative), "") << relative;
    }
    EXPECT_GT(pictures, 2000u);
}

// A picture file that is not there, not a file, cannot be read, or holds
// no whole picture is named as FileFault names it; one larger than a
// single read is read to its end.
TEST(PictureFiles, TheFileIsFoundReadAndCheckedWhole) {
    ScratchFolder folder;
    const fs::path root = folder.root();
    fs::create_directories(root / "pic");
    const std::string large = Written(200, 150, "BMP");  // 90 KB
    ASSERT_GT(large.size(), 65536u);
    folder.write("pic/large.bmp", large);
    folder.write("pic/largecut.bmp", Cut(large, 40000));
    folder.write("pic/bar.gif", Runtime("pic/weapon.gif"));
    folder.write("pic/empty.gif", "");
    fs::create_directory(root / "pic/folder.gif");
    ASSERT_EQ(::mkfifo((root / "pic/pipe.gif").c_str(), 0644), 0);
    fs::create_symlink("loop.gif", root / "pic/loop.gif");
    fs::create_symlink("/proc/self/mem", root / "pic/memory.gif");
    fs::create_symlink("bar.gif", root / "pic/linked.gif");
    folder.write("pic/denied.gif", Runtime("pic/weapon.gif"));

    const struct {
        const char* name;
        std::string fault;
    } cases[] = {
        {"bar.gif", ""},
        {"linked.gif", ""},
        {"large.bmp", ""},
        {"largecut.bmp", "is a BMP picture cut short"},
        {"empty.gif", "is empty"},
        {"missing.gif", "is missing"},
        {"folder.gif", "is a folder, not a file"},
        {"pipe.gif", "is not a plain file"},
        {"loop.gif", std::string("cannot be read: ") + std::strerror(ELOOP)},
        {"memory.gif", std::string("cannot be read: ") + std::strerror(EIO)},
        {"denied.gif", "cannot be read: permission denied"},
    };
    ReadDenied denied(root / "pic/denied.gif");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureFileFault(folder.base(), std::string("pic/") + c.name), c.fault);
    }
}

}  // namespace
}  // namespace bv::testing
