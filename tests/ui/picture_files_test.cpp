// The start's check that a picture file holds a picture the game can draw:
// GIF, BMP and JPEG read by their structure and the header fields the
// toolkit's decoders refuse, real pictures passing and every way of being
// cut short, damaged or made in a way the decoders do not read refused
// with its reason; a picture the check passes is one the toolkit draws;
// and the file itself found, read, or refused as FileFault refuses it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <string>

#include "content/picture_files.h"
#include "picture_bytes.h"
#include "tests/core/loader_files.h"

namespace bv::testing {
namespace {

namespace fs = std::filesystem;

// A picture of w x h in a gradient.
QImage Gradient(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, 90));
    return img;
}

// The gradient as Qt writes it in `format`.
std::string Written(int w, int h, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Gradient(w, h).save(&buffer, format);
    return bytes.toStdString();
}

std::string Cut(const std::string& bytes, size_t size) { return bytes.substr(0, size); }

// Whether the toolkit's decoders draw the bytes, as the windows read a
// picture: by what the bytes hold.
bool QtShows(const std::string& bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return !reader.read().isNull();
}

// A BMP of 4 x 2 pixels of 8 bits in two colours, with an information
// header of `infoSize` bytes: the old one of 12 (and a full colour table
// of 3 bytes an entry), or one of 40, 64, 108 or 124.
std::string SmallBmp(uint32_t infoSize) {
    std::string info(infoSize, '\0');
    std::string palette;
    info = WithLe32(info, 0, infoSize);
    if (infoSize == 12) {
        info = WithLe16(WithLe16(WithLe16(WithLe16(info, 4, 4), 6, 2), 8, 1), 10, 8);
        palette = std::string("\x00\x00\xFF\x00\xFF\x00", 6) + std::string(254 * 3, '\0');
    } else {
        info = WithLe16(WithLe16(WithLe32(WithLe32(info, 4, 4), 8, 2), 12, 1), 14, 8);
        info = WithLe32(info, 32, 2);  // colours used
        palette = std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);
    }
    const std::string pixels("\x00\x01\x00\x01\x01\x01\x00\x00", 8);
    const auto at = static_cast<uint32_t>(14 + info.size() + palette.size());
    std::string header = WithLe32(WithLe32("BM" + std::string(12, '\0'), 2, at + 8), 10, at);
    return header + info + palette + pixels;
}

TEST(PictureFiles, WholePicturesPassAndCutOrDamagedOnesAreNamed) {
    const std::string portrait = RuntimeFile("pic/faces/sqf01.gif");  // a colour table of 256
    const std::string bar = RuntimeFile("pic/weapon.gif");
    const std::string ribbon = RuntimeFile("pic/awards/0001.bmp");  // runs of 8-bit pixels
    // The same, its header giving no length of its runs: they are walked.
    const std::string unmeasured = ribbon.substr(0, 34) + std::string(4, '\0') + ribbon.substr(38);
    const std::string bmp = Written(30, 21, "BMP");
    const std::string jpeg = Written(40, 30, "JPG");
    const std::string progressive = JpegOf(Gradient(40, 30), true);
    const std::string grey = JpegOf(Gradient(40, 30).convertToFormat(QImage::Format_Grayscale8));
    const std::string* wholes[] = {&portrait, &bar,  &ribbon,      &unmeasured,
                                   &bmp,      &jpeg, &progressive, &grey};
    for (const std::string* whole : wholes) {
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
        {"a JPEG in progressive scans", progressive, ""},
        {"a grey JPEG", grey, ""},
        {"nothing", "", "is empty"},
        {"a text", "not a picture at all", noPicture},
        {"a PNG", Written(8, 8, "PNG"), noPicture},
        {"a GIF's first 200 bytes", Cut(portrait, 200), cutGif},
        {"a GIF's header alone", Cut(bar, 12), cutGif},
        {"a GIF without its trailer", Cut(bar, bar.size() - 1), cutGif},
        {"a GIF cut inside its image", Cut(portrait, portrait.size() - 100), cutGif},
        {"a GIF with a block of no kind", WithByte(bar, bar.size() - 1, 0),
         "is a damaged GIF picture: a block of no kind"},
        {"a GIF without an image", noImage, "is a damaged GIF picture: it holds no image"},
        {"a BMP's first 200 bytes", Cut(ribbon, 200), cutBmp},
        {"unmeasured runs cut short", Cut(unmeasured, 200), cutBmp},
        {"a BMP's file header alone", Cut(ribbon, 14), cutBmp},
        {"a BMP short of its last byte", Cut(bmp, bmp.size() - 1), cutBmp},
        {"a JPEG's first 200 bytes", Cut(jpeg, 200), cutJpeg},
        {"a JPEG without its end", Cut(jpeg, jpeg.size() - 2), cutJpeg},
        {"progressive scans cut short", Cut(progressive, progressive.size() / 2), cutJpeg},
        {"a JPEG of a broken segment", WithBe16(jpeg, 4, 1),
         "is a damaged JPEG picture: a segment of length 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureBytesFault(c.bytes), c.fault);
    }
    // Cut anywhere, a picture is no whole one.
    for (const std::string* whole : wholes)
        for (size_t size = 0; size < whole->size(); ++size)
            ASSERT_NE(PictureBytesFault(Cut(*whole, size)), "") << size << " of " << whole->size();
}

// The header fields the decoders refuse, each named; what they take at
// the edges of their ranges passes, and the toolkit draws it.
TEST(PictureFiles, HeaderFieldsTheDecodersRefuseAreNamed) {
    const std::string bar = RuntimeFile("pic/weapon.gif");  // 117 x 42, code size 2
    const std::string ribbon = RuntimeFile("pic/awards/0001.bmp");
    const std::string jpeg = JpegOf(Gradient(40, 30));
    const std::string progressive = JpegOf(Gradient(40, 30), true);
    const size_t image = GifFirstImage(bar);
    const size_t codeSize = GifCodeSizeAt(bar);
    const size_t frame = JpegSegment(jpeg, 0xC0);
    const size_t quant = JpegSegment(jpeg, 0xDB);
    const size_t huffman = JpegSegment(jpeg, 0xC4);  // the DC table of the colours' brightness
    const size_t scan = JpegSegment(jpeg, 0xDA);
    const size_t coded =
        scan + 2 +
        (static_cast<uint8_t>(jpeg[scan + 2]) << 8 | static_cast<uint8_t>(jpeg[scan + 3]));
    const std::string gif = "is a damaged GIF picture: ";
    const std::string bmp = "is a damaged BMP picture: ";
    const std::string jpg = "is a damaged JPEG picture: ";
    const std::string undrawnJpeg = "is a JPEG picture the game cannot draw: ";
    const auto tooLarge = [](const char* format, const char* size) {
        return std::string("is a ") + format + " picture of " + size +
               " pixels: the game draws none larger than 1024 x 1024";
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string fault;  // empty: a picture the toolkit draws
    } cases[] = {
        // GIF: the first code size, and the size of the picture and its images.
        {"code size 0", WithByte(bar, codeSize, 0), gif + "an image's code size is 0, not 2 to 8"},
        {"code size 1", WithByte(bar, codeSize, 1), gif + "an image's code size is 1, not 2 to 8"},
        {"code size 9", WithByte(bar, codeSize, 9), gif + "an image's code size is 9, not 2 to 8"},
        {"code size 12", WithByte(bar, codeSize, 12),
         gif + "an image's code size is 12, not 2 to 8"},
        {"a screen of 65535 x 65535",
         WithLe16(WithLe16(bar, GifScreenWidth, 65535), GifScreenHeight, 65535),
         tooLarge("GIF", "65535 x 65535")},
        {"a screen 1025 wide", WithLe16(bar, GifScreenWidth, 1025), tooLarge("GIF", "1025 x 42")},
        {"a screen of 1024 x 1024",
         WithLe16(WithLe16(bar, GifScreenWidth, 1024), GifScreenHeight, 1024), ""},
        {"an image of 65535 x 65535", WithLe16(WithLe16(bar, image + 4, 65535), image + 6, 65535),
         tooLarge("GIF", "65535 x 65535")},
        {"a screen of 0 x 0: the image's size",
         WithLe16(WithLe16(bar, GifScreenWidth, 0), GifScreenHeight, 0), ""},
        {"a screen and an image of 0 x 0",
         WithLe16(
             WithLe16(WithLe16(WithLe16(bar, GifScreenWidth, 0), GifScreenHeight, 0), image + 4, 0),
             image + 6, 0),
         gif + "it is 0 x 0 pixels"},
        // BMP: the known headers, planes, depths, compressions, colours and masks.
        {"an old header of 12 bytes", SmallBmp(12), ""},
        {"a header of 64 bytes", SmallBmp(64), ""},
        {"a header of 108 bytes", SmallBmp(108), ""},
        {"a header of 124 bytes", SmallBmp(124), ""},
        {"a header of 52 bytes", WithLe32(ribbon, BmpInfoSize, 52),
         "is a BMP picture the game cannot draw: an information header of 52 bytes"},
        {"a header of 7 bytes", WithLe32(ribbon, BmpInfoSize, 7),
         "is a BMP picture the game cannot draw: an information header of 7 bytes"},
        {"0 planes", WithLe16(ribbon, BmpPlanes, 0), bmp + "it has 0 colour planes, not 1"},
        {"9 planes", WithLe16(ribbon, BmpPlanes, 9), bmp + "it has 9 colour planes, not 1"},
        {"3 bits a pixel", WithLe16(ribbon, BmpDepth, 3), bmp + "3 bits a pixel"},
        {"300 colours of 8 bits", WithLe32(ribbon, BmpColours, 300),
         bmp + "300 colours for 8 bits a pixel, more than 256"},
        {"2^32 - 1 colours", WithLe32(ribbon, BmpColours, 0xFFFFFFFF),
         bmp + "4294967295 colours for 8 bits a pixel, more than 256"},
        {"a full colour table the file lacks", WithLe32(ribbon, BmpColours, 0),
         bmp + "its pixels start inside its headers"},
        {"runs of 8-bit pixels in 24 bits", WithLe16(ribbon, BmpDepth, 24),
         bmp + "runs of 8-bit pixels in a picture of 24 bits a pixel"},
        {"runs of 4-bit pixels in 8 bits", WithLe32(ribbon, BmpCompression, 2),
         bmp + "runs of 4-bit pixels in a picture of 8 bits a pixel"},
        {"bit fields in 8 bits", WithLe32(ribbon, BmpCompression, 3),
         bmp + "bit fields in a picture of 8 bits a pixel"},
        {"compression 4", WithLe32(ribbon, BmpCompression, 4), bmp + "an unknown compression 4"},
        {"a mask with every bit set",
         WithLe32(WithLe32(WithLe16(SmallBmp(108), BmpDepth, 32), BmpCompression, 3), 54,
                  0xFFFFFFFF),
         bmp + "a mask of bit fields with every bit set"},
        {"65535 x 65535 pixels", WithLe32(WithLe32(ribbon, BmpWidth, 65535), BmpHeight, 65535),
         tooLarge("BMP", "65535 x 65535")},
        {"0 pixels wide", WithLe32(ribbon, BmpWidth, 0), bmp + "it is 0 x 41 pixels"},
        // JPEG: the frame, its tables, its scans and its markers.
        {"4 components", WithJpegComponents(jpeg, 4), ""},
        {"9 components", WithJpegComponents(jpeg, 9),
         undrawnJpeg + "9 colour components, not 1, 3 or 4"},
        {"2 components", WithJpegComponents(jpeg, 2),
         undrawnJpeg + "2 colour components, not 1, 3 or 4"},
        {"12 bits a sample", WithByte(jpeg, frame + JpegPrecision, 12),
         undrawnJpeg + "12 bits a sample"},
        {"a frame of 0 x 0", WithBe16(WithBe16(jpeg, frame + JpegHeight, 0), frame + JpegWidth, 0),
         jpg + "it is 0 x 0 pixels"},
        {"a frame of 65500 x 65500",
         WithBe16(WithBe16(jpeg, frame + JpegHeight, 65500), frame + JpegWidth, 65500),
         tooLarge("JPEG", "65500 x 65500")},
        {"lossless coding", WithByte(jpeg, frame + 1, 0xC3),
         undrawnJpeg + "it is coded losslessly"},
        {"arithmetic coding", WithByte(jpeg, frame + 1, 0xC9),
         undrawnJpeg + "it is coded arithmetically"},
        {"hierarchical coding", WithByte(jpeg, frame + 1, 0xC5),
         undrawnJpeg + "it is coded in steps of resolution"},
        {"sampling factors of 0", WithByte(jpeg, frame + 11, 0x01),
         jpg + "component 1 has sampling factors of 0 x 1, not 1 to 4"},
        {"sampling 3 x 1 beside 2 x 2", WithByte(jpeg, frame + 14, 0x31),
         undrawnJpeg + "component 1 is sampled 2 x 2 beside 3 x 2"},
        {"quantisation table 4 taken", WithByte(jpeg, frame + 12, 4),
         jpg + "component 1 takes quantisation table 4, not 0 to 3"},
        {"quantisation table 5 defined", WithByte(jpeg, quant + 4, 5),
         jpg + "a quantisation table numbered 5, not 0 to 3"},
        {"quantisation table of precision 2", WithByte(jpeg, quant + 4, 0x20),
         jpg + "a quantisation table of precision 2, not 0 or 1"},
        {"Huffman table of class 2", WithByte(jpeg, huffman + 4, 0x20),
         jpg + "a Huffman table of class 2, not 0 or 1"},
        {"Huffman table 4", WithByte(jpeg, huffman + 4, 0x04),
         jpg + "a Huffman table numbered 4, not 0 to 3"},
        {"two codes of one bit and more", WithByte(jpeg, huffman + 5, 2),
         jpg + "a Huffman table has more codes than their lengths hold"},
        {"a DC value above 15", WithByte(jpeg, huffman + 21, 200),
         jpg + "a DC Huffman table holds the value 200, more than 15"},
        {"a scan of a component not in the frame", WithByte(jpeg, scan + 5, 9),
         jpg + "a scan of component 9, not in its frame"},
        {"a scan of Huffman tables never defined", WithByte(jpeg, scan + 6, 0x23),
         jpg + "a scan of component 1 codes with a Huffman table it lacks"},
        {"a progressive DC scan of more than one coefficient",
         WithByte(progressive, JpegSegment(progressive, 0xDA) + 11, 5),
         jpg + "a scan of a progression no decoder follows"},
        {"a marker of no kind among the coded data",
         jpeg.substr(0, coded + 40) + std::string("\xFF\x67\x00\x04", 4) + jpeg.substr(coded + 44),
         jpg + "a segment of no kind (marker 0x67)"},
        {"a second start among the coded data",
         jpeg.substr(0, coded + 40) + std::string("\xFF\xD8", 2) + jpeg.substr(coded + 42),
         jpg + "it starts twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureBytesFault(c.bytes), c.fault);
        if (c.fault.empty()) {
            EXPECT_TRUE(QtShows(c.bytes));
        }
    }
}

// Whatever one byte of a picture's headers becomes, a picture the check
// passes is one the toolkit draws: the check refuses all that its decoders
// refuse there. (Its coded pixels are another matter: only decoding finds
// garbage in them.)
TEST(PictureFiles, APictureTheCheckPassesIsOneTheToolkitDraws) {
    const std::string jpeg = JpegOf(Gradient(24, 16));
    const std::string progressive = JpegOf(Gradient(24, 16), true);
    const struct {
        const char* what;
        std::string bytes;
        size_t headers;  // the bytes before the coded pixels
    } pictures[] = {
        {"a GIF", RuntimeFile("pic/weapon.gif"), GifCodeSizeAt(RuntimeFile("pic/weapon.gif")) + 1},
        {"a BMP of runs", RuntimeFile("pic/awards/0001.bmp"), 118},
        {"a BMP of 24 bits", Written(5, 3, "BMP"), 54},
        {"a JPEG", jpeg, JpegSegment(jpeg, 0xDA) + 14},
        {"a progressive JPEG", progressive, JpegSegment(progressive, 0xDA) + 14},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.what);
        ASSERT_EQ(PictureBytesFault(p.bytes), "");
        int passed = 0;
        for (size_t at = 0; at < p.headers; ++at)
            for (const int change : {0x00, 0xFF, 1, -1, 4, 0x80}) {
                const auto was = static_cast<uint8_t>(p.bytes[at]);
                const auto value =
                    static_cast<uint8_t>(change == 0x00 || change == 0xFF ? change : was + change);
                const std::string bytes = WithByte(p.bytes, at, value);
                if (value == was || !PictureBytesFault(bytes).empty()) continue;
                ++passed;
                EXPECT_TRUE(QtShows(bytes)) << "byte " << at << " set to " << int(value);
            }
        EXPECT_GT(passed, 0);
    }
}

// Every picture the art generator makes is whole.
TEST(PictureFiles, EveryPictureOfTheArtIsWhole) {
    size_t pictures = 0;
    PictureFolder folder(BV_RUNTIME);
    for (const fs::directory_entry& e :
         fs::recursive_directory_iterator(fs::path(BV_RUNTIME) / "pic")) {
        if (!e.is_regular_file()) continue;
        ++pictures;
        const std::string relative = fs::relative(e.path(), BV_RUNTIME).string();
        EXPECT_EQ(folder.Fault(relative), "") << relative;
    }
    EXPECT_GT(pictures, 2000u);
}

// A picture file that is not there, not a file, cannot be read, or holds
// no whole picture is named as FileFault names it; one larger than a
// single read is read as far as its check needs. A folder that is not
// there holds none of its pictures.
TEST(PictureFiles, TheFileIsFoundReadAndCheckedWhole) {
    ScratchFolder folder;
    const fs::path root = folder.root();
    fs::create_directories(root / "pic");
    const std::string large = Written(200, 150, "BMP");  // 90 KB
    ASSERT_GT(large.size(), 65536u);
    const std::string largeGif = RuntimeFile("pic/faces/sqf01.gif") + std::string(40000, '\0');
    folder.write("pic/large.bmp", large);
    folder.write("pic/largecut.bmp", Cut(large, 40000));
    folder.write("pic/largeplanes.bmp", WithLe16(large, BmpPlanes, 0));
    folder.write("pic/largegif.gif", largeGif);  // what follows its trailer is not read
    folder.write("pic/largeend.gif", WithByte(largeGif, largeGif.size() - 40001, 0));
    folder.write("pic/bar.gif", RuntimeFile("pic/weapon.gif"));
    folder.write("pic/empty.gif", "");
    fs::create_directory(root / "pic/folder.gif");
    ASSERT_EQ(::mkfifo((root / "pic/pipe.gif").c_str(), 0644), 0);
    fs::create_symlink("loop.gif", root / "pic/loop.gif");
    fs::create_symlink("/proc/self/mem", root / "pic/memory.gif");
    fs::create_symlink("bar.gif", root / "pic/linked.gif");
    folder.write("pic/denied.gif", RuntimeFile("pic/weapon.gif"));

    const struct {
        const char* name;
        std::string fault;
    } cases[] = {
        {"bar.gif", ""},
        {"linked.gif", ""},
        {"large.bmp", ""},
        {"largecut.bmp", "is a BMP picture cut short"},
        {"largeplanes.bmp", "is a damaged BMP picture: it has 0 colour planes, not 1"},
        {"largegif.gif", ""},
        {"largeend.gif", "is a damaged GIF picture: a block of no kind"},
        {"empty.gif", "is empty"},
        {"missing.gif", "is missing"},
        {"folder.gif", "is a folder, not a file"},
        {"pipe.gif", "is not a plain file"},
        {"loop.gif", std::string("cannot be read: ") + std::strerror(ELOOP)},
        {"memory.gif", std::string("cannot be read: ") + std::strerror(EIO)},
        {"denied.gif", "cannot be read: permission denied"},
    };
    ReadDenied denied(root / "pic/denied.gif");
    PictureFolder pictures(folder.base());  // one folder for all of them
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictures.Fault(std::string("pic/") + c.name), c.fault);
        EXPECT_EQ(PictureFileFault(folder.base(), std::string("pic/") + c.name), c.fault);
    }
    EXPECT_EQ(PictureFolder(folder.base() + "gone/").Fault("pic/bar.gif"), "is missing");
}

}  // namespace
}  // namespace bv::testing
