// The structure of the three picture formats, walked from the first byte
// to the last block each needs, and the fields of their headers that the
// toolkit's decoders refuse: a GIF's blocks up to its trailer, with each
// image's size and code size; a BMP's headers, its colour table and the
// rows its size promises; a JPEG's segments, its frame, tables and scans up
// to the end of its image. The coded pixels themselves are skipped.
#include "content/picture_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "content/file_fault.h"

namespace bv {

namespace {

// Far more than any picture of the game's windows holds.
constexpr size_t MostPictureBytes = size_t{64} << 20;

// A picture of the game fits one read of this size; a larger file is
// looked at more closely.
constexpr size_t HeadBytes = 32768;

class Bytes {
public:
    explicit Bytes(std::string_view bytes) : b_(bytes) {}
    size_t size() const { return b_.size(); }
    const char* data() const { return b_.data(); }
    uint8_t at(size_t i) const { return static_cast<uint8_t>(b_[i]); }
    uint32_t le16(size_t i) const { return at(i) | at(i + 1) << 8; }
    uint32_t le32(size_t i) const { return le16(i) | le16(i + 2) << 16; }
    uint32_t be16(size_t i) const { return at(i) << 8 | at(i + 1); }
    bool startsWith(std::string_view s) const { return b_.substr(0, s.size()) == s; }

private:
    std::string_view b_;
};

std::string CutShort(const char* format) {
    return std::string("is a ") + format + " picture cut short";
}

std::string Damaged(const char* format, const std::string& what) {
    return std::string("is a damaged ") + format + " picture: " + what;
}

// A picture made in a way the toolkit's decoders do not read.
std::string NotDrawn(const char* format, const std::string& what) {
    return std::string("is a ") + format + " picture the game cannot draw: " + what;
}

std::string Number(int64_t n) { return std::to_string(n); }

std::string Hex(uint8_t n) {
    constexpr char Digits[] = "0123456789ABCDEF";
    return std::string("0x") + Digits[n >> 4] + Digits[n & 15];
}

// Why a picture of width x height pixels cannot be shown: it has no
// pixels, or more than the game ever draws.
std::string SizeFault(const char* format, int64_t width, int64_t height) {
    const bool empty = width <= 0 || height <= 0;
    if (!empty && width <= MostPictureSide && height <= MostPictureSide) return {};
    const std::string size = Number(width) + " x " + Number(height) + " pixels";
    if (empty) return Damaged(format, "it is " + size);
    return std::string("is a ") + format + " picture of " + size +
           ": the game draws none larger than " + Number(MostPictureSide) + " x " +
           Number(MostPictureSide);
}

// Said of a BMP whose rows run past its end when only its first bytes
// are at hand: the walk needs the whole file.
const std::string NeedWhole = "needs its whole file";

// --- GIF ----------------------------------------------------------------------

// The bytes of a colour table whose flag and size sit in `packed`.
size_t ColourTableBytes(uint8_t packed) {
    return packed & 0x80 ? size_t{3} << ((packed & 7) + 1) : 0;
}

// The descriptor of an image at `at`: its size, and for the first image
// the size of the whole picture, which is the screen's, a side of 0 taken
// from the image.
std::string GifImageFault(const Bytes& b, size_t at, bool first) {
    const uint32_t left = b.le16(at), top = b.le16(at + 2);
    const uint32_t width = b.le16(at + 4), height = b.le16(at + 6);
    if (first) {
        const uint32_t screenWidth = b.le16(6), screenHeight = b.le16(8);
        const std::string fault = SizeFault("GIF", screenWidth > 0 ? screenWidth : left + width,
                                            screenHeight > 0 ? screenHeight : top + height);
        if (!fault.empty()) return fault;
    }
    if (width > MostPictureSide || height > MostPictureSide) return SizeFault("GIF", width, height);
    return {};
}

// A header, the screen descriptor and its colour table, then blocks:
// extensions and images, each ending in a run of sub-blocks closed by an
// empty one, up to the trailer. An image's pixels are coded with a first
// code size of 2 to 8 bits.
std::string GifFault(const Bytes& b) {
    constexpr size_t ScreenEnd = 13;
    if (b.size() < ScreenEnd) return CutShort("GIF");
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
        if (at >= b.size()) return CutShort("GIF");
        switch (b.at(at++)) {
        case 0x21:  // an extension: its label, then its data
            if (++at > b.size() || !skipSubBlocks()) return CutShort("GIF");
            break;
        case 0x2C: {  // an image: its descriptor, colour table, code size and data
            if (at + 9 > b.size()) return CutShort("GIF");
            const std::string fault = GifImageFault(b, at, images == 0);
            if (!fault.empty()) return fault;
            at += 9 + ColourTableBytes(b.at(at + 8));
            if (at >= b.size()) return CutShort("GIF");
            const uint8_t codeSize = b.at(at++);
            if (codeSize < 2 || codeSize > 8)
                return Damaged("GIF",
                               "an image's code size is " + Number(codeSize) + ", not 2 to 8");
            if (!skipSubBlocks()) return CutShort("GIF");
            ++images;
            break;
        }
        case 0x3B: return images > 0 ? std::string() : Damaged("GIF", "it holds no image");
        default: return Damaged("GIF", "a block of no kind");
        }
    }
}

// --- BMP ----------------------------------------------------------------------

constexpr size_t BmpFileHeader = 14;
constexpr uint32_t Plain = 0, RunLength8 = 1, RunLength4 = 2, Masked = 3;

// The information header's fields the decoder reads.
struct BmpInfo {
    uint32_t size = 0;
    int64_t width = 0, height = 0;
    uint32_t planes = 0, depth = 0, coding = Plain, dataSize = 0, colours = 0;
};

// The information headers the decoder knows, by their size: the old one
// of 12 bytes, then those of 40, 64, 108 and 124.
bool KnownInfoSize(uint32_t size) {
    return size == 12 || size == 40 || size == 64 || size == 108 || size == 124;
}

BmpInfo ReadBmpInfo(const Bytes& b) {
    BmpInfo info;
    info.size = b.le32(BmpFileHeader);
    if (info.size == 12) {  // sizes of 16 bits, no compression, a full colour table
        info.width = static_cast<int16_t>(b.le16(18));
        info.height = static_cast<int16_t>(b.le16(20));
        info.planes = b.le16(22);
        info.depth = b.le16(24);
        return info;
    }
    info.width = static_cast<int32_t>(b.le32(18));
    info.height = static_cast<int32_t>(b.le32(22));
    info.planes = b.le16(26);
    info.depth = b.le16(28);
    info.coding = b.le32(30);
    info.dataSize = b.le32(34);
    info.colours = b.le32(46);
    return info;
}

std::string CodingName(uint32_t coding) {
    switch (coding) {
    case Plain: return "no compression";
    case RunLength8: return "runs of 8-bit pixels";
    case RunLength4: return "runs of 4-bit pixels";
    case Masked: return "bit fields";
    default: return "compression " + Number(coding);
    }
}

// The fields of the information header, each as the decoder takes it.
std::string BmpInfoFault(const BmpInfo& info) {
    const uint32_t d = info.depth;
    if (d != 1 && d != 4 && d != 8 && d != 16 && d != 24 && d != 32)
        return Damaged("BMP", Number(d) + " bits a pixel");
    if (info.planes != 1)
        return Damaged("BMP", "it has " + Number(info.planes) + " colour planes, not 1");
    const uint32_t c = info.coding;
    const bool fits = c == Plain || (c == RunLength8 && d == 8) || (c == RunLength4 && d == 4) ||
                      (c == Masked && (d == 16 || d == 32));
    if (!fits) {
        if (c > Masked) return Damaged("BMP", "an unknown " + CodingName(c));
        return Damaged("BMP", CodingName(c) + " in a picture of " + Number(d) + " bits a pixel");
    }
    if (d <= 8 && info.colours > (1u << d))
        return Damaged("BMP", Number(info.colours) + " colours for " + Number(d) +
                                  " bits a pixel, more than " + Number(1 << d));
    return SizeFault("BMP", info.width, info.height < 0 ? -info.height : info.height);
}

// Where the headers end: the information header, the masks of bit fields
// when that header holds none of its own, and the colour table of a
// picture of up to 8 bits a pixel.
uint64_t BmpHeadersEnd(const BmpInfo& info) {
    uint64_t end = BmpFileHeader + info.size;
    if (info.coding == Masked && info.size < 108) end += 12;
    if (info.depth <= 8) {
        const uint64_t colours = info.colours > 0 ? info.colours : uint64_t{1} << info.depth;
        end += colours * (info.size == 12 ? 3 : 4);
    }
    return end;
}

// A mask of bit fields the decoder cannot shift into a colour: every bit set.
bool MasksFault(const Bytes& b, const BmpInfo& info) {
    if (info.coding != Masked) return false;
    const size_t at = BmpFileHeader + (info.size < 108 ? info.size : 40);
    const size_t masks = info.size < 108 ? 3 : 4;
    for (size_t k = 0; k < masks; ++k)
        if (b.le32(at + 4 * k) == 0xFFFFFFFF) return true;
    return false;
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

// The file header, an information header of a known size whose fields
// the decoder takes, the colour table before the pixels, and the rows its
// width, height and depth promise where its pixels start; for a
// run-length coded picture the length of its runs the header gives, or
// when it gives none the runs up to their end. `b` holds the file from its
// start, `total` bytes in all.
std::string BmpFault(const Bytes& b, uint64_t total) {
    if (b.size() < BmpFileHeader + 4) return CutShort("BMP");
    const uint64_t dataAt = b.le32(10);
    const uint32_t infoSize = b.le32(BmpFileHeader);
    if (!KnownInfoSize(infoSize))
        return NotDrawn("BMP", "an information header of " + Number(infoSize) + " bytes");
    if (b.size() < BmpFileHeader + infoSize) return CutShort("BMP");
    const BmpInfo info = ReadBmpInfo(b);
    const std::string fault = BmpInfoFault(info);
    if (!fault.empty()) return fault;
    const uint64_t headersEnd = BmpHeadersEnd(info);
    if (dataAt < headersEnd) return Damaged("BMP", "its pixels start inside its headers");
    if (headersEnd > b.size()) return CutShort("BMP");
    if (MasksFault(b, info)) return Damaged("BMP", "a mask of bit fields with every bit set");
    if (info.coding == RunLength8 || info.coding == RunLength4) {
        if (info.dataSize > 0)
            return dataAt + info.dataSize <= total ? std::string() : CutShort("BMP");
        if (b.size() < total) return NeedWhole;
        return RunsEnd(b, dataAt, info.coding == RunLength4) ? std::string() : CutShort("BMP");
    }
    const uint64_t rowBytes = (static_cast<uint64_t>(info.width) * info.depth + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(info.height < 0 ? -info.height : info.height);
    return dataAt + rowBytes * rows <= total ? std::string() : CutShort("BMP");
}

// --- JPEG ---------------------------------------------------------------------

constexpr uint8_t StartOfImage = 0xD8, EndOfImage = 0xD9, StartOfScan = 0xDA;
constexpr int MostComponents = 4;
constexpr int TableNumbers = 4;       // of quantisation and of Huffman tables each
constexpr int MostBlocksInUnit = 10;  // of a scan of several components

// What a JPEG's segments have defined so far: its frame and its tables.
struct JpegTables {
    bool frame = false;
    bool progressive = false;
    int components = 0;
    uint8_t id[MostComponents] = {};
    uint8_t h[MostComponents] = {}, v[MostComponents] = {};
    uint8_t quant[MostComponents] = {};
    bool quantDefined[TableNumbers] = {};
    bool dcDefined[TableNumbers] = {}, acDefined[TableNumbers] = {};
};

// The components of a frame: a number, sampling factors of 1 to 4 that
// divide the largest, and a quantisation table.
std::string ComponentsFault(const Bytes& b, size_t p, JpegTables& t) {
    int mostH = 1, mostV = 1;
    for (int c = 0; c < t.components; ++c) {
        const size_t at = p + 6 + 3 * static_cast<size_t>(c);
        t.id[c] = b.at(at);
        t.h[c] = b.at(at + 1) >> 4;
        t.v[c] = b.at(at + 1) & 15;
        t.quant[c] = b.at(at + 2);
        const std::string component = "component " + Number(t.id[c]);
        for (int k = 0; k < c; ++k)
            if (t.id[k] == t.id[c])
                return Damaged("JPEG", "two components numbered " + Number(t.id[c]));
        if (t.h[c] < 1 || t.h[c] > 4 || t.v[c] < 1 || t.v[c] > 4)
            return Damaged("JPEG", component + " has sampling factors of " + Number(t.h[c]) +
                                       " x " + Number(t.v[c]) + ", not 1 to 4");
        if (t.quant[c] >= TableNumbers)
            return Damaged("JPEG", component + " takes quantisation table " + Number(t.quant[c]) +
                                       ", not 0 to 3");
        mostH = std::max<int>(mostH, t.h[c]);
        mostV = std::max<int>(mostV, t.v[c]);
    }
    for (int c = 0; c < t.components; ++c)
        if (mostH % t.h[c] != 0 || mostV % t.v[c] != 0)
            return NotDrawn("JPEG", "component " + Number(t.id[c]) + " is sampled " +
                                        Number(t.h[c]) + " x " + Number(t.v[c]) + " beside " +
                                        Number(mostH) + " x " + Number(mostV));
    return {};
}

// A frame of 8 bits a sample, a size the game draws, and 1 (grey), 3
// (colour) or 4 (print colour) components.
std::string FrameFault(const Bytes& b, size_t p, size_t n, uint8_t marker, JpegTables& t) {
    if (t.frame) return Damaged("JPEG", "it has a second frame");
    if (n < 6) return Damaged("JPEG", "its frame is cut short");
    if (b.at(p) != 8) return NotDrawn("JPEG", Number(b.at(p)) + " bits a sample");
    std::string fault = SizeFault("JPEG", b.be16(p + 3), b.be16(p + 1));
    if (!fault.empty()) return fault;
    t.components = b.at(p + 5);
    if (t.components != 1 && t.components != 3 && t.components != 4)
        return NotDrawn("JPEG", Number(t.components) + " colour components, not 1, 3 or 4");
    if (n != 6 + 3 * static_cast<size_t>(t.components))
        return Damaged("JPEG", "its frame is " + Number(static_cast<int64_t>(n) + 2) +
                                   " bytes long for " + Number(t.components) + " components");
    fault = ComponentsFault(b, p, t);
    if (!fault.empty()) return fault;
    t.frame = true;
    t.progressive = marker == 0xC2;
    return {};
}

// Quantisation tables, each numbered 0 to 3, of 64 values of 8 or 16
// bits, filling the segment.
std::string QuantFault(const Bytes& b, size_t p, size_t n, JpegTables& t) {
    const size_t end = p + n;
    while (p < end) {
        const uint8_t precision = b.at(p) >> 4, number = b.at(p) & 15;
        ++p;
        if (number >= TableNumbers)
            return Damaged("JPEG",
                           "a quantisation table numbered " + Number(number) + ", not 0 to 3");
        if (precision > 1)
            return Damaged(
                "JPEG", "a quantisation table of precision " + Number(precision) + ", not 0 or 1");
        const size_t values = precision == 0 ? 64 : 128;
        if (end - p < values) return Damaged("JPEG", "a quantisation table runs past its segment");
        p += values;
        t.quantDefined[number] = true;
    }
    return {};
}

// Huffman tables, each of class 0 (DC) or 1 (AC) and numbered 0 to 3:
// sixteen counts of codes by length, codes that fit their lengths with no
// code of all ones, and a value for each code, at most 15 in a DC table,
// filling the segment.
std::string HuffmanFault(const Bytes& b, size_t p, size_t n, JpegTables& t) {
    const size_t end = p + n;
    while (p < end) {
        const uint8_t kind = b.at(p) >> 4, number = b.at(p) & 15;
        ++p;
        if (kind > 1)
            return Damaged("JPEG", "a Huffman table of class " + Number(kind) + ", not 0 or 1");
        if (number >= TableNumbers)
            return Damaged("JPEG", "a Huffman table numbered " + Number(number) + ", not 0 to 3");
        if (end - p < 16) return Damaged("JPEG", "a Huffman table runs past its segment");
        uint32_t code = 0;
        size_t codes = 0;
        for (uint32_t length = 1; length <= 16; ++length) {
            const uint8_t count = b.at(p + length - 1);
            code += count;
            codes += count;
            if (code >= (1u << length))
                return Damaged("JPEG", "a Huffman table has more codes than their lengths hold");
            code <<= 1;
        }
        p += 16;
        if (end - p < codes) return Damaged("JPEG", "a Huffman table runs past its segment");
        if (kind == 0)
            for (size_t k = 0; k < codes; ++k)
                if (b.at(p + k) > 15)
                    return Damaged("JPEG", "a DC Huffman table holds the value " +
                                               Number(b.at(p + k)) + ", more than 15");
        p += codes;
        (kind == 0 ? t.dcDefined : t.acDefined)[number] = true;
    }
    return {};
}

// The progression of a scan of a progressive picture: a DC scan of the
// first coefficient alone, or an AC scan of one component over
// coefficients 1 to 63; each later pass refines by one bit.
bool ProgressionFits(int components, uint8_t first, uint8_t last, uint8_t high, uint8_t low) {
    const bool band = first == 0 ? last == 0 : first <= last && last <= 63 && components == 1;
    return band && (high == 0 || low == high - 1) && low <= 13;
}

// A scan after the frame: 1 to 4 of its components, each once, with the
// quantisation table it takes and the Huffman tables the scan codes with
// defined; a progression the decoder follows; and no more blocks to a
// unit than the decoder takes.
std::string ScanFault(const Bytes& b, size_t p, size_t n, const JpegTables& t) {
    if (!t.frame) return Damaged("JPEG", "a scan before its frame");
    const int count = n > 0 ? b.at(p) : 0;
    if (count < 1 || count > MostComponents || n != 4 + 2 * static_cast<size_t>(count))
        return Damaged("JPEG", "a scan header " + Number(static_cast<int64_t>(n) + 2) +
                                   " bytes long for " + Number(count) + " components");
    const size_t tail = p + 1 + 2 * static_cast<size_t>(count);
    const uint8_t first = b.at(tail), last = b.at(tail + 1);
    const uint8_t high = b.at(tail + 2) >> 4, low = b.at(tail + 2) & 15;
    if (t.progressive && !ProgressionFits(count, first, last, high, low))
        return Damaged("JPEG", "a scan of a progression no decoder follows");
    const bool dc = !t.progressive || (first == 0 && high == 0);
    const bool ac = !t.progressive || first > 0;
    int blocks = 0;
    bool seen[MostComponents] = {};
    for (int k = 0; k < count; ++k) {
        const uint8_t id = b.at(p + 1 + 2 * static_cast<size_t>(k));
        const uint8_t dcTable = b.at(p + 2 + 2 * static_cast<size_t>(k)) >> 4;
        const uint8_t acTable = b.at(p + 2 + 2 * static_cast<size_t>(k)) & 15;
        int c = 0;
        while (c < t.components && t.id[c] != id) ++c;
        const std::string component = "component " + Number(id);
        if (c == t.components)
            return Damaged("JPEG", "a scan of " + component + ", not in its frame");
        if (seen[c]) return Damaged("JPEG", "a scan of " + component + " twice");
        seen[c] = true;
        if (!t.quantDefined[t.quant[c]])
            return Damaged("JPEG", "a scan of " + component + " before quantisation table " +
                                       Number(t.quant[c]));
        if (dcTable >= TableNumbers || acTable >= TableNumbers || (dc && !t.dcDefined[dcTable]) ||
            (ac && !t.acDefined[acTable]))
            return Damaged("JPEG",
                           "a scan of " + component + " codes with a Huffman table it lacks");
        blocks += t.h[c] * t.v[c];
    }
    if (count > 1 && blocks > MostBlocksInUnit)
        return Damaged("JPEG", "a scan of " + Number(blocks) + " blocks to a unit, more than " +
                                   Number(MostBlocksInUnit));
    return {};
}

// The segment of `marker` whose n bytes start at p, read into t.
std::string SegmentFault(const Bytes& b, uint8_t marker, size_t p, size_t n, JpegTables& t) {
    switch (marker) {
    case 0xC0:
    case 0xC1:
    case 0xC2: return FrameFault(b, p, n, marker, t);
    case 0xC3: return NotDrawn("JPEG", "it is coded losslessly");
    case 0xC5:
    case 0xC6:
    case 0xC7:
    case 0xCD:
    case 0xCE:
    case 0xCF: return NotDrawn("JPEG", "it is coded in steps of resolution");
    case 0xC9:
    case 0xCA:
    case 0xCB:
    case 0xCC: return NotDrawn("JPEG", "it is coded arithmetically");
    case 0xC4: return HuffmanFault(b, p, n, t);
    case 0xDB: return QuantFault(b, p, n, t);
    case 0xDA: return ScanFault(b, p, n, t);
    case 0xDD:
        return n == 2 ? std::string() : Damaged("JPEG", "its restart interval is not 2 bytes long");
    case 0xDC:  // the number of lines, ignored
    case 0xFE:  // a comment
        return {};
    default:
        if (marker >= 0xE0 && marker <= 0xEF) return {};  // data of an application
        return Damaged("JPEG", "a segment of no kind (marker " + Hex(marker) + ")");
    }
}

// Past the coded data of a scan, from `at` to the marker after it: a byte
// 0xFF followed by neither a zero (a coded 0xFF) nor a restart marker.
// False when the bytes end first.
bool SkipCodedData(const Bytes& b, size_t& at) {
    for (;;) {
        if (at >= b.size()) return false;
        const void* mark = std::memchr(b.data() + at, 0xFF, b.size() - at);
        if (!mark) return false;
        at = static_cast<size_t>(static_cast<const char*>(mark) - b.data());
        if (at + 1 >= b.size()) return false;
        const uint8_t next = b.at(at + 1);
        if (next != 0 && (next < 0xD0 || next > 0xD7)) return true;
        at += 2;
    }
}

// Segments, each a marker and its length, and after each scan its coded
// data, up to the end of the image; the frame before the first scan.
std::string JpegFault(const Bytes& b) {
    JpegTables t;
    bool scanned = false;
    size_t at = 2;
    for (;;) {
        while (at + 1 < b.size() && b.at(at) == 0xFF && b.at(at + 1) == 0xFF) ++at;  // fill bytes
        if (at + 2 > b.size()) return CutShort("JPEG");
        if (b.at(at) != 0xFF) return Damaged("JPEG", "no marker where a segment starts");
        const uint8_t marker = b.at(at + 1);
        if (marker == EndOfImage)
            return scanned ? std::string() : Damaged("JPEG", "it ends before its first scan");
        if (marker == StartOfImage) return Damaged("JPEG", "it starts twice");
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // markers of no length
            at += 2;
            continue;
        }
        if (at + 4 > b.size()) return CutShort("JPEG");
        const size_t length = b.be16(at + 2);
        if (length < 2) return Damaged("JPEG", "a segment of length " + Number(length));
        const size_t p = at + 4;
        at += 2 + length;
        if (at > b.size()) return CutShort("JPEG");
        const std::string fault = SegmentFault(b, marker, p, length - 2, t);
        if (!fault.empty()) return fault;
        if (marker == StartOfScan) {
            scanned = true;
            if (!SkipCodedData(b, at)) return CutShort("JPEG");
        }
    }
}

std::string BytesFault(const Bytes& b, uint64_t total) {
    if (total == 0) return "is empty";
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return GifFault(b);
    if (b.startsWith("BM")) return BmpFault(b, total);
    if (b.startsWith("\xFF\xD8\xFF")) return JpegFault(b);
    return "is no GIF, BMP or JPEG picture";
}

// --- files --------------------------------------------------------------------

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

// Why the file open at fd holds no picture the game can draw: it is no
// plain file, cannot be read, or what it holds from its start is none.
// `head` holds what a first read gave of it. A large BMP is judged by its
// headers and its size where they tell all.
std::string CloserFault(int fd, std::string_view head) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    const std::string kind = KindFault(info);
    if (!kind.empty()) return kind;
    const auto stated = static_cast<size_t>(info.st_size);
    if (head.size() == HeadBytes && stated > HeadBytes && Bytes(head).startsWith("BM")) {
        const std::string fault = BmpFault(Bytes(head), stated);
        if (fault != NeedWhole) return fault;
    }
    FileBytes bytes;
    int err = ::lseek(fd, 0, SEEK_SET) < 0 ? errno : 0;
    if (err == 0) err = ReadWhole(fd, stated, bytes);
    if (err == TooLarge)
        return "is too large for a picture: more than " + std::to_string(MostPictureBytes >> 20) +
               " MiB";
    if (err != 0) return std::string("cannot be read: ") + std::strerror(err);
    return PictureBytesFault(bytes.view());
}

// Why the file at relative to the folder open at `folder` (or the working
// folder) holds no picture the game can draw.
std::string PictureAtFault(int folder, const char* relative) {
    // Non-blocking, so that a pipe in the file's place cannot hang the
    // check.
    const int fd = ::openat(folder, relative, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return OpenFault(errno);
    // A picture of the game fits a single read: when what it reads is a
    // whole picture, the file is one (a picture in a pipe never is).
    char head[HeadBytes];
    ssize_t n = 0;
    do n = ::read(fd, head, sizeof head);
    while (n < 0 && errno == EINTR);
    if (n > 0 && static_cast<size_t>(n) < sizeof head &&
        PictureBytesFault(std::string_view(head, static_cast<size_t>(n))).empty()) {
        ::close(fd);
        return {};
    }
    // Anything else is looked at closely: what the file is, and all it
    // holds that its check needs.
    const std::string fault =
        CloserFault(fd, std::string_view(head, n > 0 ? static_cast<size_t>(n) : 0));
    ::close(fd);
    return fault;
}

}  // namespace

std::string PictureBytesFault(std::string_view bytes) {
    return BytesFault(Bytes(bytes), bytes.size());
}

PictureFolder::PictureFolder(std::string folder) : folder_(std::move(folder)) {}

PictureFolder::~PictureFolder() {
    if (handle_ >= 0) ::close(handle_);
}

std::string PictureFolder::Fault(const std::string& relative) {
    if (relative.find('\0') != std::string::npos) return "is missing";  // no name holds one
    if (!opened_) {
        opened_ = true;
        if (!folder_.empty()) {
            handle_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (handle_ < 0) openError_ = errno;
        }
    }
    // A folder that does not open holds none of its pictures.
    if (openError_ != 0) return OpenFault(openError_);
    return PictureAtFault(folder_.empty() ? AT_FDCWD : handle_, relative.c_str());
}

std::string PictureFileFault(const std::string& folder, const std::string& relative) {
    return PictureFolder(folder).Fault(relative);
}

}  // namespace bv
