// The structure of the three picture formats, walked from the first byte
// to the last block each needs: a GIF's blocks up to its trailer, a BMP's
// headers and the rows its size promises, a JPEG's segments up to the end
// of its image.
#include "content/picture_files.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "content/file_fault.h"

namespace bv {

namespace {

// Far more than any picture of the game's windows holds.
constexpr size_t MostPictureBytes = size_t{64} << 20;

const std::string CutGif = "is a GIF picture cut short";
const std::string DamagedGif = "is a damaged GIF picture";
const std::string CutBmp = "is a BMP picture cut short";
const std::string DamagedBmp = "is a damaged BMP picture";
const std::string CutJpeg = "is a JPEG picture cut short";
const std::string DamagedJpeg = "is a damaged JPEG picture";

class Bytes {
public:
    explicit Bytes(std::string_view bytes) : b_(bytes) {}
    size_t size() const { return b_.size(); }
    uint8_t at(size_t i) const { return static_cast<uint8_t>(b_[i]); }
    uint32_t le16(size_t i) const { return at(i) | at(i + 1) << 8; }
    uint32_t le32(size_t i) const { return le16(i) | le16(i + 2) << 16; }
    uint32_t be16(size_t i) const { return at(i) << 8 | at(i + 1); }
    bool startsWith(std::string_view s) const { return b_.substr(0, s.size()) == s; }

private:
    std::string_view b_;
};

// The bytes of a colour table whose flag and size sit in `packed`.
size_t ColourTableBytes(uint8_t packed) {
    return packed & 0x80 ? size_t{3} << ((packed & 7) + 1) : 0;
}

// A header, the screen descriptor and its colour table, then blocks:
// extensions and images, each ending in a run of sub-blocks closed by an
// empty one, up to the trailer.
std::string GifFault(const Bytes& b) {
    constexpr size_t ScreenEnd = 13;
    if (b.size() < ScreenEnd) return CutGif;
    size_t at = ScreenEnd + ColourTableBytes(b.at(10));
    int images = 0;
    const auto skipSubBlocks = [&]() {
        for (;;) {
            if (at >= b.size()) return false;
            const size_t n = b.at(at++);
            if (n == 0) return true;
            at += n;
        }
    };
    for (;;) {
        if (at >= b.size()) return CutGif;
        switch (b.at(at++)) {
        case 0x21:  // an extension: its label, then its data
            if (++at > b.size() || !skipSubBlocks()) return CutGif;
            break;
        case 0x2C: {  // an image: its descriptor, colour table, code size and data
            if (at + 9 > b.size()) return CutGif;
            at += 9 + ColourTableBytes(b.at(at + 8));
            if (++at > b.size() || !skipSubBlocks()) return CutGif;
            ++images;
            break;
        }
        case 0x3B: return images > 0 ? std::string() : DamagedGif;
        default: return DamagedGif;
        }
    }
}

// Whether the runs of a run-length coded BMP from `at` reach their
// end-of-picture marker within the bytes: a run, or a zero and a code for
// the end of a line, of the picture, a jump, or a stretch of pixels as
// they are (padded to an even number of bytes).
bool RunsEnd(const Bytes& b, size_t at, bool fourBits) {
    for (;;) {
        if (at + 2 > b.size()) return false;
        const uint8_t count = b.at(at);
        const uint8_t code = b.at(at + 1);
        at += 2;
        if (count > 0 || code == 0) continue;
        if (code == 1) return true;
        if (code == 2) {
            at += 2;
            continue;
        }
        const size_t pixels = fourBits ? (code + 1) / 2 : code;
        at += pixels + (pixels & 1);
    }
}

// The file header, an information header of one of the known sizes, and
// the rows its width, height and depth promise where its data starts; for
// a run-length coded picture the length of its runs the header gives, or
// when it gives none the runs up to their end.
std::string BmpFault(const Bytes& b) {
    constexpr size_t FileHeader = 14;
    if (b.size() < FileHeader + 4) return CutBmp;
    const uint64_t dataAt = b.le32(10);
    const uint32_t infoSize = b.le32(FileHeader);
    int64_t width = 0, height = 0;
    uint32_t depth = 0, coding = 0, dataSize = 0;
    if (infoSize == 12) {
        if (b.size() < FileHeader + 12) return CutBmp;
        width = b.le16(18);
        height = b.le16(20);
        depth = b.le16(24);
    } else if (infoSize >= 40 && infoSize <= 124) {
        if (b.size() < FileHeader + 40) return CutBmp;
        width = static_cast<int32_t>(b.le32(18));
        height = static_cast<int32_t>(b.le32(22));
        depth = b.le16(28);
        coding = b.le32(30);
        dataSize = b.le32(34);
    } else {
        return DamagedBmp;
    }
    const bool knownDepth =
        depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    if (width <= 0 || height == 0 || !knownDepth || dataAt < FileHeader + infoSize)
        return DamagedBmp;
    constexpr uint32_t Plain = 0, RunLength8 = 1, RunLength4 = 2, Masked = 3;
    if (coding == RunLength8 || coding == RunLength4) {
        if (dataSize > 0) return dataAt + dataSize <= b.size() ? std::string() : CutBmp;
        return RunsEnd(b, dataAt, coding == RunLength4) ? std::string() : CutBmp;
    }
    if (coding != Plain && coding != Masked) return DamagedBmp;
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * depth + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
    return dataAt + rowBytes * rows <= b.size() ? std::string() : CutBmp;
}

// Segments, each a marker and its length, up to the first scan, which
// needs a frame before it; the scan's coded data holds no end-of-image
// marker of its own, so one after it closes the picture.
std::string JpegFault(const Bytes& b) {
    constexpr uint8_t EndOfImage = 0xD9, StartOfScan = 0xDA;
    const auto isFrame = [](uint8_t m) {
        return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    };
    bool frame = false;
    size_t at = 2;
    for (;;) {
        while (at < b.size() && b.at(at) == 0xFF && at + 1 < b.size() && b.at(at + 1) == 0xFF)
            ++at;  // fill bytes
        if (at + 4 > b.size()) return CutJpeg;
        if (b.at(at) != 0xFF) return DamagedJpeg;
        const uint8_t marker = b.at(at + 1);
        if (marker == EndOfImage) return DamagedJpeg;
        const size_t length = b.be16(at + 2);
        if (length < 2) return DamagedJpeg;
        frame = frame || isFrame(marker);
        at += 2 + length;
        if (at > b.size()) return CutJpeg;
        if (marker == StartOfScan) break;
    }
    if (!frame) return DamagedJpeg;
    for (size_t end = b.size(); end >= at + 2; --end)
        if (b.at(end - 2) == 0xFF && b.at(end - 1) == EndOfImage) return {};
    return CutJpeg;
}

constexpr int TooLarge = -1;

// The bytes of a file read whole, in a buffer that grows as they come.
struct FileBytes {
    std::unique_ptr<char[]> data;
    size_t capacity = 0;
    size_t size = 0;

    void grow(size_t to) {
        std::unique_ptr<char[]> larger(new char[to]);
        if (size > 0) std::memcpy(larger.get(), data.get(), size);
        data = std::move(larger);
        capacity = to;
    }
    std::string_view view() const { return {data.get(), size}; }
};

// Reads the file open at fd to its end, trusting the size a plain file
// states; one that states 0 may still hold something, or fail to be read.
// Returns 0, why the read failed (an errno), or TooLarge.
int ReadWhole(int fd, size_t stated, FileBytes& bytes) {
    if (stated > MostPictureBytes) return TooLarge;
    bytes.grow(stated > 0 ? stated : 4096);
    for (;;) {
        if (bytes.size == bytes.capacity) {
            if (bytes.capacity > MostPictureBytes) return TooLarge;
            bytes.grow(bytes.capacity * 2);
        }
        const ssize_t n = ::read(fd, bytes.data.get() + bytes.size, bytes.capacity - bytes.size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        bytes.size += static_cast<size_t>(n);
        if (n == 0 || (stated > 0 && bytes.size == stated)) return 0;
    }
}

// Why the file open at fd holds no whole picture: it is no plain file,
// cannot be read, or what it holds from its start is none.
std::string CloserFault(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    const std::string kind = KindFault(info);
    if (!kind.empty()) return kind;
    FileBytes bytes;
    int err = ::lseek(fd, 0, SEEK_SET) < 0 ? errno : 0;
    if (err == 0) err = ReadWhole(fd, static_cast<size_t>(info.st_size), bytes);
    if (err == TooLarge)
        return "is too large for a picture: more than " + std::to_string(MostPictureBytes >> 20) +
               " MiB";
    if (err != 0) return std::string("cannot be read: ") + std::strerror(err);
    return PictureBytesFault(bytes.view());
}

}  // namespace

std::string PictureBytesFault(std::string_view bytes) {
    const Bytes b(bytes);
    if (b.size() == 0) return "is empty";
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return GifFault(b);
    if (b.startsWith("BM")) return BmpFault(b);
    if (b.startsWith("\xFF\xD8\xFF")) return JpegFault(b);
    return "is no GIF, BMP or JPEG picture";
}

std::string PictureFileFault(const std::string& folder, std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) return "is missing";  // no name holds one
    char path[PATH_MAX];
    if (folder.size() + relative.size() >= sizeof path) return OpenFault(ENAMETOOLONG);
    std::memcpy(path, folder.data(), folder.size());
    std::memcpy(path + folder.size(), relative.data(), relative.size());
    path[folder.size() + relative.size()] = '\0';
    // Non-blocking, so that a pipe in the file's place cannot hang the
    // check.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return OpenFault(errno);
    // A picture of the game fits a single read: when what it reads is a
    // whole picture, the file is one (a picture in a pipe never is).
    char head[32768];
    ssize_t n = 0;
    do n = ::read(fd, head, sizeof head);
    while (n < 0 && errno == EINTR);
    if (n > 0 && static_cast<size_t>(n) < sizeof head &&
        PictureBytesFault(std::string_view(head, static_cast<size_t>(n))).empty()) {
        ::close(fd);
        return {};
    }
    // Anything else is looked at closely: what the file is, and all it
    // holds.
    const std::string fault = CloserFault(fd);
    ::close(fd);
    return fault;
}

}  // namespace bv
