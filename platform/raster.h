// Block copies and single pixels on a drawing surface (a QImage in
// Format_RGB32): the raster operations every picture of the game is built
// with. Every operation clips to both pictures; nothing off a picture is
// read or written.
#pragma once

#include <QImage>
#include <cstdint>

namespace bv {

enum class Rop {
    SrcCopy,    // the source replaces the destination
    SrcAnd,     // destination AND source: black in the source blackens
    SrcInvert,  // destination XOR source: black in the source changes nothing
};

// 0xRRGGBB from its three parts.
constexpr int32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

// A new surface of w x h filled with colour rgb.
QImage MakeSurface(int w, int h, int32_t rgb);

// Copies the w x h block at (sx, sy) of src onto dst at (dx, dy).
// src and dst may be the same picture.
void BitBlt(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, Rop rop);

// Reduces (or enlarges) the sw x sh block at (sx, sy) of src into the
// dw x dh block at (dx, dy) of dst. Each destination pixel takes the
// average colour of the source pixels that fall on it (halftone). A
// brightness of -100..100 lightens or darkens the copy on the way.
void StretchBlt(QImage& dst, int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy,
                int sw, int sh, int brightness = 0);

// Colour 0xRRGGBB of one pixel, -1 off the picture.
int32_t PixelAt(const QImage& img, int x, int y);
// Sets one pixel; off the picture nothing is drawn.
void SetPixelAt(QImage& img, int x, int y, int32_t rgb);

// Filled and outline boxes between two corner points, both included.
void FillBox(QImage& img, int x1, int y1, int x2, int y2, int32_t rgb);
void OutlineBox(QImage& img, int x1, int y1, int x2, int y2, int32_t rgb);

}  // namespace bv
