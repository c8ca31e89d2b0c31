// Picture files as the tests make and damage them: pictures written by
// the toolkit, the places of the header fields of the three formats, and
// a field set to another value.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace bv::testing {

inline std::string RuntimeFile(const std::string& relative) {
    std::ifstream in(std::string(BV_RUNTIME) + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// bytes with the field at `at` set to v: one byte, or two or four bytes
// little-endian (GIF, BMP) or two big-endian (JPEG).
inline std::string WithByte(std::string bytes, size_t at, uint8_t v) {
    bytes.at(at) = static_cast<char>(v);
    return bytes;
}
inline std::string WithLe16(std::string bytes, size_t at, uint32_t v) {
    for (size_t k = 0; k < 2; ++k) bytes.at(at + k) = static_cast<char>(v >> (8 * k));
    return bytes;
}
inline std::string WithLe32(std::string bytes, size_t at, uint32_t v) {
    for (size_t k = 0; k < 4; ++k) bytes.at(at + k) = static_cast<char>(v >> (8 * k));
    return bytes;
}
inline std::string WithBe16(std::string bytes, size_t at, uint32_t v) {
    bytes.at(at) = static_cast<char>(v >> 8);
    bytes.at(at + 1) = static_cast<char>(v);
    return bytes;
}

// GIF: the logical screen's width and height, and after the first image's
// separator its left, top, width and height; then its code size, after
// its colour table.
constexpr size_t GifScreenWidth = 6, GifScreenHeight = 8;

inline size_t GifFirstImage(const std::string& gif) {
    const auto at = [&](size_t i) { return static_cast<uint8_t>(gif.at(i)); };
    const auto table = [](uint8_t packed) {
        return packed & 0x80 ? size_t{3} << ((packed & 7) + 1) : 0;
    };
    size_t i = 13 + table(at(10));
    while (at(i) == 0x21) {  // extensions before the image
        i += 2;
        while (at(i) != 0) i += at(i) + 1u;
        ++i;
    }
    if (at(i) != 0x2C) throw std::runtime_error("no image");
    return i + 1;
}
inline size_t GifCodeSizeAt(const std::string& gif) {
    const size_t image = GifFirstImage(gif);
    const uint8_t packed = static_cast<uint8_t>(gif.at(image + 8));
    return image + 9 + (packed & 0x80 ? size_t{3} << ((packed & 7) + 1) : 0);
}

// BMP: the information header's fields.
constexpr size_t BmpInfoSize = 14, BmpWidth = 18, BmpHeight = 22, BmpPlanes = 26, BmpDepth = 28,
                 BmpCompression = 30, BmpColours = 46;

// JPEG: the first segment of `marker`, at its 0xFF; in a frame, the
// precision, height, width and number of components follow its length.
inline size_t JpegSegment(const std::string& jpeg, uint8_t marker) {
    size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        const uint8_t m = static_cast<uint8_t>(jpeg[at + 1]);
        if (m == marker) return at;
        if (m == 0xDA) break;
        at += 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]));
    }
    throw std::runtime_error("no such segment");
}
constexpr size_t JpegPrecision = 4, JpegHeight = 5, JpegWidth = 7, JpegComponents = 9;

// A JPEG of the picture as the toolkit writes it: baseline, or in
// progressive scans.
inline std::string JpegOf(const QImage& picture, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture)) throw std::runtime_error("no JPEG written");
    return bytes.toStdString();
}

// The JPEG with a frame of n components, the first ones as they were and
// the others like its first.
inline std::string WithJpegComponents(const std::string& jpeg, int n) {
    const size_t frame = JpegSegment(jpeg, 0xC0);
    const int had = static_cast<uint8_t>(jpeg.at(frame + JpegComponents));
    std::string components;
    for (int c = 0; c < n; ++c) {
        std::string component =
            jpeg.substr(frame + 10 + 3 * static_cast<size_t>(c < had ? c : 0), 3);
        if (c >= had) component[0] = static_cast<char>(c + 1);
        components += component;
    }
    std::string segment = jpeg.substr(frame, 10) + components;
    segment = WithBe16(segment, 2, static_cast<uint32_t>(8 + 3 * n));
    segment[JpegComponents] = static_cast<char>(n);
    return jpeg.substr(0, frame) + segment + jpeg.substr(frame + 10 + 3 * static_cast<size_t>(had));
}

}  // namespace bv::testing
