#include "art/gen/panels.h"

#include <QPainter>

#include "art/gen/font.h"
#include "art/gen/paint.h"

namespace bv::art {

QColor PanelColour() { return {62, 68, 54}; }

void Plate(QImage& img, const QRect& r, uint32_t seed) {
    const QColor base = PanelColour();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // Brushed grain: streaks along x plus fine speckle.
            double streak = Noise(seed, y, x / 23) * 0.06 - 0.03;
            img.setPixel(x, y, Shade(Jitter(base, 0.03, Hash(seed, x, y)), 1 + streak).rgb());
        }
}

void Bevel(QImage& img, const QRect& r, bool raised) {
    QPainter p(&img);
    QColor hi = Shade(PanelColour(), 1.6), lo = Shade(PanelColour(), 0.45);
    p.setPen(raised ? hi : lo);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? lo : hi);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void Well(QImage& img, const QRect& r) {
    QPainter(&img).fillRect(r.adjusted(1, 1, -1, -1), QColor(24, 28, 22));
    Bevel(img, r, false);
}

static void Rivet(QImage& img, int x, int y) {
    img.setPixel(x, y, Shade(PanelColour(), 1.7).rgb());
    img.setPixel(x + 1, y + 1, Shade(PanelColour(), 0.4).rgb());
}

QImage SlateU() {
    QImage img = Blank(801, 10);
    Plate(img, img.rect(), 1);
    // Ruler ticks on the cell edges of the opening (cells start at x 20).
    QPainter p(&img);
    for (int k = 0; k <= 38; ++k) {
        int x = 20 + 20 * k;
        p.setPen(QColor(20, 22, 18));
        p.drawLine(x, k % 5 == 0 ? 2 : 5, x, 9);
        p.setPen(Shade(PanelColour(), 1.4));
        p.drawLine(x + 1, k % 5 == 0 ? 2 : 5, x + 1, 9);
    }
    p.end();
    Bevel(img, img.rect(), true);
    return img;
}

QImage SlateL() {
    QImage img = Blank(20, 470);
    Plate(img, img.rect(), 2);
    Bevel(img, img.rect(), true);
    for (int y = 30; y < 470; y += 80) Rivet(img, 9, y);
    return img;
}

QImage SlateR() {
    QImage img = Blank(20, 470);
    Plate(img, img.rect(), 3);
    // The strip starts 2 pixels below the window's top: cell rows begin at 8.
    QPainter p(&img);
    for (int k = 0; k <= 23; ++k) {
        int y = 8 + 20 * k;
        if (y > 286) break;  // the scroll bar sits below
        p.setPen(QColor(20, 22, 18));
        p.drawLine(k % 5 == 0 ? 10 : 13, y, 19, y);
        p.setPen(Shade(PanelColour(), 1.4));
        p.drawLine(k % 5 == 0 ? 10 : 13, y + 1, 19, y + 1);
    }
    p.end();
    Well(img, QRect(0, 287, 19, 179));
    Bevel(img, img.rect(), true);
    return img;
}

QImage SlateD() {
    QImage img = Blank(801, 200);
    Plate(img, img.rect(), 4);
    Bevel(img, img.rect(), true);
    // Recessed places of the controls that sit on the panel.
    Well(img, QRect(14, 6, 429, 25));     // log
    Well(img, QRect(446, 6, 29, 23));     // enemy counter
    Well(img, QRect(14, 38, 156, 96));    // small map
    Well(img, QRect(198, 54, 157, 29));   // web-site button
    Well(img, QRect(469, 46, 141, 29));   // stance buttons
    Well(img, QRect(614, 46, 36, 29));    // stop for fire
    Well(img, QRect(654, 29, 130, 46));   // weapon bar and durability column
    Well(img, QRect(654, 78, 125, 25));   // fire modes
    Well(img, QRect(654, 118, 127, 29));  // end turn
    Well(img, QRect(566, 0, 213, 19));    // horizontal scroll bar
    // Section labels in the game's face.
    PrintFace(img, "MAP", 18, 140, QColor(170, 176, 150), QColor(20, 22, 18));
    PrintFace(img, "STANCE", 471, 34, QColor(170, 176, 150), QColor(20, 22, 18));
    // Below the scroll bar's recess (rows 0..18), above the weapon bar's.
    PrintFace(img, "WEAPON", 658, 20, QColor(170, 176, 150), QColor(20, 22, 18));
    PrintYellow(img, "BRAKVANE", 202, 110, 2);
    for (int x : {8, 190, 400, 790}) {
        Rivet(img, x, 188);
        Rivet(img, x, 160);
    }
    return img;
}

QImage MarkH() {
    QImage img = Blank(20, 10, QColor(20, 22, 18));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 70));
    QPolygon tri;
    tri << QPoint(2, 1) << QPoint(17, 1) << QPoint(10, 9) << QPoint(9, 9);
    p.drawPolygon(tri);
    p.setPen(QColor(140, 110, 20));
    p.drawLine(2, 1, 9, 9);
    return img;
}

QImage MarkV() {
    QImage img = Blank(10, 20, QColor(20, 22, 18));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 70));
    QPolygon tri;
    tri << QPoint(9, 2) << QPoint(9, 17) << QPoint(1, 10) << QPoint(1, 9);
    p.drawPolygon(tri);
    p.setPen(QColor(140, 110, 20));
    p.drawLine(1, 10, 9, 17);
    return img;
}

QColor BarColour(int bar) {
    static const QColor colours[4] = {{235, 172, 25}, {235, 102, 25}, {6, 148, 73}, {58, 129, 202}};
    return colours[bar & 3];
}

QImage BarsFrame() {
    QImage img = Blank(210, 31);
    Plate(img, img.rect(), 5);
    Bevel(img, img.rect(), false);
    // A swatch in the bar's colour and its initial in a 3 x 5 letter:
    // Time, Energy, Health, Accuracy.
    static const char* letters[4][5] = {{"###", ".#.", ".#.", ".#.", ".#."},
                                        {"###", "#..", "##.", "#..", "###"},
                                        {"#.#", "#.#", "###", "#.#", "#.#"},
                                        {".#.", "#.#", "###", "#.#", "#.#"}};
    for (int k = 0; k < 4; ++k) {
        int y = 8 * k;
        // Trough of the bar (the bar picture lies at x 49, y 2 + 8k) and
        // the well of its three digits (x 191, y 1 + 8k).
        QPainter(&img).fillRect(48, y + 1, 137, 5, QColor(20, 22, 18));
        QPainter(&img).fillRect(190, y + 1, 17, 7, QColor(20, 22, 18));
        QPainter(&img).fillRect(4, y + 2, 8, 4, BarColour(k));
        for (int ly = 0; ly < 5; ++ly)
            for (int lx = 0; lx < 3; ++lx)
                if (letters[k][ly][lx] == '#')
                    img.setPixel(16 + lx, y + 1 + ly, BarColour(k).rgb());
    }
    return img;
}

QImage Bar(int bar) {
    QImage img = Blank(135, 3);
    QColor c = BarColour(bar);
    for (int x = 0; x < 135; ++x) {
        img.setPixel(x, 0, Shade(c, 1.35).rgb());
        img.setPixel(x, 1, c.rgb());
        img.setPixel(x, 2, Shade(c, 0.6).rgb());
    }
    return img;
}

QImage DigitStrip() {
    // 3 x 5 digits in 5 x 6 cells.
    static const char* digits[10][5] = {
        {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
        {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
        {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
        {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};
    QImage img = Blank(50, 24, QColor(40, 42, 40));
    for (int row = 0; row < 4; ++row)
        for (int d = 0; d < 10; ++d)
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 3; ++x)
                    if (digits[d][y][x] == '#')
                        img.setPixel(d * 5 + 1 + x, row * 6 + y, BarColour(row).rgb());
    return img;
}

QImage DurabilityUnder() {
    QImage img = Blank(5, 42, QColor(24, 26, 22));
    Bevel(img, img.rect(), false);
    return img;
}

QImage DurabilityCover() {
    QImage img = Blank(3, 40, QColor(96, 98, 92));
    for (int y = 0; y < 40; ++y)
        if (y % 4 == 0)
            for (int x = 0; x < 3; ++x) img.setPixel(x, y, QColor(70, 72, 68).rgb());
    return img;
}

QImage ProgressBar() {
    QImage img = Blank(460, 3);
    for (int x = 0; x < 460; ++x) {
        QColor c = Mix(QColor(60, 150, 50), QColor(170, 220, 80), x / 459.0);
        if (x % 10 == 9) c = Shade(c, 0.6);  // one notch per step
        img.setPixel(x, 0, Shade(c, 1.3).rgb());
        img.setPixel(x, 1, c.rgb());
        img.setPixel(x, 2, Shade(c, 0.6).rgb());
    }
    return img;
}

QImage ProgressFrame() {
    QImage img = Blank(529, 67);
    Plate(img, img.rect(), 6);
    Bevel(img, img.rect(), true);
    Bevel(img, img.rect().adjusted(3, 3, -3, -3), false);
    PrintYellow(img, "PREPARING THE BATTLEFIELD...", 19, 16);
    // The bar runs at (19, 39), 460 x 3.
    Well(img, QRect(17, 37, 464, 7));
    return img;
}

// Prints a word down the image, one letter under the other.
static void PrintDown(QImage& img, const QString& word, int x, int y, const QColor& colour,
                      const QColor& shadow) {
    for (int k = 0; k < word.size(); ++k)
        PrintFace(img, word.mid(k, 1), x, y + 9 * k, colour, shadow);
}

QImage InfoBackground() {
    QImage img = Blank(760, 640);
    Plate(img, img.rect(), 7);
    Bevel(img, img.rect(), true);
    Bevel(img, img.rect().adjusted(2, 2, -2, -2), false);
    const QColor title(200, 206, 170), shadow(16, 18, 14);
    PrintYellow(img, "PERSONAL INFO", 24, 12, 2);
    // Portrait and flag; the rank insignia stands on the plate itself,
    // over the end of the rank and name.
    Well(img, QRect(76, 67, 144, 144));
    Well(img, QRect(488, 88, 22, 16));
    // Body slots: pockets, head, body, back, hands and sides.
    PrintFace(img, "POCKETS", 27, 56, title, shadow);
    for (int y : {68, 118, 168}) Well(img, QRect(25, y - 2, 46, 46));
    PrintFace(img, "HEAD", 229, 108, title, shadow);
    Well(img, QRect(225, 118, 46, 46));
    Well(img, QRect(225, 166, 46, 46));
    Well(img, QRect(275, 166, 46, 46));
    PrintFace(img, "BACK", 325, 170, title, shadow);
    for (auto [x, y] : {std::pair{152, 218}, {27, 218}, {152, 268}, {27, 268}})
        Well(img, QRect(x - 2, y - 2, 121, 46));
    // Both hands are the upper row, both sides the lower one: each row is
    // labelled down the margin beside it.
    PrintDown(img, "HANDS", 14, 217, title, shadow);
    PrintDown(img, "SIDES", 14, 267, title, shadow);
    // Back pack grid place.
    PrintFace(img, "PACK", 380, 206, title, shadow);
    Well(img, QRect(275, 216, 146, 196));
    // Attributes.
    PrintFace(img, "ATTRIBUTES", 440, 110, title, shadow);
    // Ground page.
    PrintFace(img, "GROUND", 620, 48, title, shadow);
    for (int k = 0; k < 10; ++k) Well(img, QRect(620, 66 + 50 * k, 121, 46));
    // Awards.
    PrintFace(img, "AWARDS", 26, 404, title, shadow);
    Well(img, QRect(22, 414, 555, 208));
    return img;
}

QImage ButtonFace(int index) {
    static const char* words[8] = {"LOAD", "SAVE", "QUIT", "CLOSE", "MORE", "NO", "YES", "CANCEL"};
    const bool pressed = index % 2;
    QImage img = Blank(60, 19);
    Plate(img, img.rect(), 8 + index / 2);
    QPainter(&img).fillRect(img.rect().adjusted(1, 1, -1, -1),
                            pressed ? QColor(70, 80, 56) : QColor(88, 100, 70));
    Bevel(img, img.rect(), !pressed);
    QString word = words[(index / 2) & 7];
    int x = (60 - FaceWidth(word)) / 2 + (pressed ? 1 : 0);
    PrintYellow(img, word, x, 5 + (pressed ? 1 : 0));
    return img;
}

}  // namespace bv::art
