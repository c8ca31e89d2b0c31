// Small drawing helpers shared by every painter of the generator: the
// deterministic noise, colours, masks and the image-file writers.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdint>

namespace bv::art {

// Same input, same bytes: every bit of randomness comes from this hash.
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
// A value in [0, 1) from the hash.
double Noise(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
// A stable seed from a text (item codes, names).
uint32_t TextSeed(const QString& text);

// Colour helpers.
QColor Mix(const QColor& a, const QColor& b, double t);
QColor Shade(const QColor& c, double factor);  // < 1 darker, > 1 lighter
// Jitters a colour's brightness by up to +-amount, deterministically.
QColor Jitter(const QColor& c, double amount, uint32_t seed);

// A fresh opaque image filled with one colour, or a transparent one.
QImage Blank(int w, int h, const QColor& fill = Qt::black);
QImage Clear(int w, int h);
// A painter with antialiasing on.
void Smooth(QPainter& p);

// Sprites: a transparent drawing of one cell turned into the pair the
// masked blit needs. The image keeps the figure's colours on pure black;
// the mask is pure black under the figure and pure white elsewhere.
// Pixels with alpha at or above `cut` count as figure.
void SplitSprite(const QImage& drawing, QImage& sheet, int x, int y, int maskOffset, int cut = 128);
// Puts a one-pixel dark rim around everything opaque in a drawing.
void Outline(QImage& drawing, const QColor& rim);

// Writers. Each throws GameError when the file cannot be written.
void SavePng(const QImage& image, const QString& path);
void SaveBmp(const QImage& image, const QString& path);
void SaveJpg(const QImage& image, const QString& path);
// GIF through giflib: at most 256 colours, pixels with alpha below 128
// become the transparent index when `transparent` is set.
void SaveGif(const QImage& image, const QString& path, bool transparent = false);
// The picture as an 8-bit palette picture of at most 256 colours, chosen
// by the GIF writer's median cut.
QImage Reduce256(const QImage& image);
// Makes the folders of a path.
void MakeParent(const QString& path);

}  // namespace bv::art
