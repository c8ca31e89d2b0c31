// The game's own 8 x 8 bitmap face: the glyph shapes, the font sheet the
// windows print from, and a helper that prints with it while the
// generator draws panels and labels.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace bv::art {

// The font sheet: 50 cells of 9 pixels, masks in rows 0..7 (glyph black on
// white), images in rows 8..15 (glyph in yellow shades on black).
QImage FontSheet();

// Whether a glyph pixel is set; ch is any character the sheet carries
// (letters in either case, digits and the punctuation of the sheet).
bool GlyphPixel(QChar ch, int x, int y);
// The pen advance of a character, as the game prints it.
int GlyphAdvance(QChar ch);

// Prints text in the face onto an image, top-left at (x, y), each glyph
// pixel drawn as a scale x scale block. A shadow colour with alpha 0
// draws no shadow. Returns the width printed.
int PrintFace(QImage& target, const QString& text, int x, int y, const QColor& colour,
              const QColor& shadow = QColor(0, 0, 0, 0), int scale = 1);
// The yellow shades of the face, row by row.
QColor FaceRowColour(int row);
// Prints with the face's own yellow gradient and a one-pixel drop shadow.
int PrintYellow(QImage& target, const QString& text, int x, int y, int scale = 1);
int FaceWidth(const QString& text, int scale = 1);

}  // namespace bv::art
