/*
 * Maps each character to a cell of the font sheet and a pen advance, then draws it with the
 * sheet's mask and colour rows. PrintText walks the text and stores where it stopped in the shared
 * pen, so a later print at -1 continues there.
 */
#include "drawing/font.h"

#include "drawing/depot.h"
#include "platform/raster.h"

namespace bv {

namespace {

// A character's column in the font sheet, counted in 9-pixel cells, and how far the pen moves
// after it.
struct Glyph {
    int cell;  // -1: nothing drawn
    int advance;
};

// Lower case folds to capitals. Letters take cells 0 to 25 and the marks 26 to 37, and the digits
// follow them ('0' is 48, so cell 38). Only the narrow marks advance 7.
Glyph GlyphOf(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 'a' + 'A');
    if (ch >= 'A' && ch <= 'Z') return {ch - 65, 10};
    if (ch >= '0' && ch <= '9') return {ch - 10, 10};
    switch (ch) {
    case '.': return {26, 7};
    case ',': return {27, 7};
    case '\'': return {28, 7};
    case '"': return {29, 7};
    case ':': return {30, 7};
    case ';': return {31, 7};
    case '-': return {32, 10};
    case '_': return {33, 10};
    case '!': return {34, 10};
    case '?': return {35, 10};
    case '#': return {36, 10};
    case '%': return {37, 10};
    default: return {-1, 10};  // the blank and anything the sheet lacks
    }
}

// Each cell holds the mask in rows 0 to 7 and the colour in rows 8 to 15: ANDing the mask darkens
// the glyph's pixels, and XORing the colour then fills them in. The shadow's mask goes first, one
// pixel right and down, so the glyph covers it.
void DrawGlyph(QImage& target, const QImage& sheet, int cell, int shadow, int x, int y) {
    const int sx = 9 * cell;
    if (shadow == 1) BitBlt(target, x + 1, y + 6, 8, 8, sheet, sx, 0, Rop::SrcAnd);
    BitBlt(target, x, y + 5, 8, 8, sheet, sx, 0, Rop::SrcAnd);
    BitBlt(target, x, y + 5, 8, 8, sheet, sx, 8, Rop::SrcInvert);
}

}  // namespace

void PrintText(TextPen& pen, const std::string& text, int shadow, QImage& target, int x, int y) {
    int16_t px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
    // Only a print with both coordinates sets a new line start; a -1 in either takes both from the
    // pen.
    if (x != -1 && y != -1) {
        pen.TextLineX = px;
    } else {
        px = pen.TextX;
        py = pen.TextY;
    }
    const QImage& sheet = Sheets().script;
    for (const char c : text) {
        if (c == '\r') {
            py = static_cast<int16_t>(py + 10);
            px = pen.TextLineX;
            continue;
        }
        const Glyph glyph = GlyphOf(static_cast<unsigned char>(c));
        if (glyph.cell >= 0) DrawGlyph(target, sheet, glyph.cell, shadow, px, py);
        px = static_cast<int16_t>(px + glyph.advance);
    }
    // Kept for a later print at -1: "AB" printed at x 10 leaves TextX at 30.
    pen.TextX = px;
    pen.TextY = py;
}

}  // namespace bv
