/*
 * Draws the game's pictures: explosion and target animation frames, the battle window's stance
 * buttons and counters, rank insignia, award ribbons, 18 x 12 flags, 140 x 140 portraits, item
 * pictures and pack grids. All variety comes from Hash, Noise and TextSeed, so the same codes,
 * keys and numbers always give the same pixels. Insignia go through three steps: Chevron measures
 * the room between the rank text and the name (InsigniaRoom), measures the drawing's own bounds
 * (InsigniaInk), then draws Insignia scaled and centred into that room. Item pictures dispatch on
 * the item's kind. Handguns go to Handgun, long guns in long slots to LongGun with a look from
 * LookOf and a length from LongGunLength, and other guns to Gun; a label is added last.
 */
#include "art/gen/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "art/gen/font.h"
#include "art/gen/paint.h"
#include "art/gen/panels.h"
#include "art/gen/terrain.h"

namespace bv::art {

// --- overlays --------------------------------------------------------------

QImage BlowupFrame(int frame) {
    // Clear leaves every pixel transparent, so whatever the loops skip (outside the ragged edge,
    // thinned smoke) stays see-through. Frame must lie in 0..5 because it indexes grow directly.
    QImage img = Clear(60, 60);
    // Ball radius per frame: it grows fast, then stalls at 28 and 29 while fire turns to smoke. At
    // frame 0 the radius is 0 and the edge is only the pixel noise below 2, so just a speck at the
    // centre is drawn.
    const double grow[6] = {0, 9, 17, 24, 28, 29};
    const double r = grow[frame];
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            // The angle, shifted to 0..2π and multiplied by 6, is cut into integer buckets. The
            // edge's wobble therefore changes about every sixth of a radian and is shared by every
            // pixel on one spoke. With the frame in the hash, the outline shifts from frame to
            // frame.
            double a = std::atan2(y - 30, x - 30);
            // A ragged edge: the radius wobbles with the angle.
            double edge =
                r * (0.82 + 0.18 * Noise(int((a + M_PI) * 6), frame)) + Noise(x, y, frame) * 2;
            // Example: at frame 2 (radius 17) the edge lies between 17 × 0.82 ≈ 13.9 and 17 + 2 =
            // 19, so a pixel 15 from the centre may or may not be inside.
            double d = std::hypot(x - 30, y - 30);
            if (d > edge) continue;
            // t runs from 0 at the centre to 1 at the edge. The floor of 1 keeps the division
            // sensible when the edge is near zero in frame 0.
            double t = d / std::max(edge, 1.0);
            QColor c;
            // Frames 0 to 3 are fire: a pale core out to 0.35, yellow to orange out to 0.65, then
            // orange to deep red. Frame 3 already rims its outer fifth with smoke grey.
            if (frame <= 3) {
                c = t < 0.35   ? QColor(255, 250, 210)
                    : t < 0.65 ? Mix(QColor(255, 220, 80), QColor(250, 130, 30), (t - 0.35) / 0.3)
                               : Mix(QColor(240, 110, 20), QColor(150, 40, 10), (t - 0.65) / 0.35);
                if (frame == 3 && t > 0.8) c = QColor(90, 80, 72);
            } else {
                // Burning out into smoke.
                double fire = frame == 4 ? 0.4 : 0.15;
                // From frame 4 only a shrinking hot core remains (0.4 of the radius, then 0.15),
                // inside smoke that darkens outward.
                c = t < fire ? QColor(250, 150, 40)
                             : Mix(QColor(110, 100, 92), QColor(60, 56, 52), t);
                // Dropping 15 % of smoke pixels in frame 4 and 35 % in frame 5 leaves holes that
                // read as the cloud thinning; skipped pixels stay transparent.
                if (Noise(x, y, frame, 9) < (frame == 5 ? 0.35 : 0.15)) continue;  // thinning
            }
            // rgba keeps the alpha channel of the transparent image. The jitter is keyed on pixel
            // and frame, so each frame has its own grain but reruns give the same bytes.
            img.setPixel(x, y, Jitter(c, 0.08, Hash(x, y, frame)).rgba());
        }
    // Flying debris.
    for (int i = 0; i < 6 * frame; ++i) {
        // Neither the angle nor the extra distance depends on the frame. Debris piece i therefore
        // flies out along the same ray in every frame, always 1 to 7 pixels beyond the ball's
        // radius, and each later frame adds 6 more pieces.
        double a = Noise(i, 1) * 2 * M_PI, d = r + 1 + Noise(i, 2) * 6;
        int x = int(30 + d * std::cos(a)), y = int(30 + d * std::sin(a));
        // The bounds check is needed: at frame 5 a piece may lie up to 29 + 7 = 36 pixels from the
        // centre, past the edge of the 60-pixel picture.
        if (x >= 0 && y >= 0 && x < 60 && y < 60)
            img.setPixel(x, y, (frame < 4 ? QColor(255, 200, 90) : QColor(50, 46, 40)).rgba());
    }
    return img;
}

QImage TargetFrame(int frame) {
    // The target tile of the field, spinning on its post after the hit.
    QImage img = TerrainTile(10, 0);
    // Horizontal scale of the disc per frame, showing it turning: full face at 1 and 5, through
    // 0.55 to nearly edge-on at 0.12. Frame 0 squeezes it to zero width.
    const double widths[6] = {0, 1.0, 0.55, 0.12, 0.55, 1.0};
    QPainter p(&img);
    Smooth(p);
    p.translate(10, 10);
    p.scale(widths[frame], 1.0);
    // Four filled circles of radius 8, 6, 4 and 2, each drawn over the last, give alternating
    // rings with red outermost, all centred on (10, 10) after the translate.
    for (int r = 8, k = 0; r > 0; r -= 2, ++k) {
        p.setPen(Qt::NoPen);
        p.setBrush(k % 2 ? QColor(240, 236, 220) : QColor(200, 40, 30));
        // Edge-on, all four circles take one brown, so the sliver reads as the board's side rather
        // than its face.
        if (frame == 3) p.setBrush(QColor(120, 90, 60));  // edge on
        p.drawEllipse(QPointF(0, 0), r, r);
    }
    // Dropping the transform puts the hole and splinters in plain picture coordinates, unsquashed.
    // The pen is still NoPen from the ring loop, so the hole has no outline.
    p.resetTransform();
    // Only the face-on frames show the hole, slightly right of and above the disc's centre.
    if (frame == 1 || frame == 5) {  // the hole
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(QPointF(11.5, 8.5), 1.3, 1.3);
    }
    if (frame == 1) {  // splinters flying off
        p.setPen(QPen(QColor(255, 240, 180), 1));
        p.drawLine(13, 6, 17, 3);
        p.drawLine(14, 9, 18, 9);
    }
    return img;
}

QImage ForestCover(int tile) { return TreeCrown(tile); }

// --- battle window buttons and panel pictures ---------------------------------

static void StickFigure(QPainter& p, int stance, const QColor& c) {
    // Round caps and joins stop the 2.2-pixel limbs ending in square stubs, and the brush fills
    // the head circle. Coordinates fit the 32 x 25 stance button; a stance outside 0..3 sets the
    // pen and draws nothing.
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    switch (stance) {
    case 0:  // lying
        p.drawEllipse(QPointF(24, 16), 2.2, 2.2);
        p.drawLine(QPointF(21, 17), QPointF(11, 18));
        p.drawLine(QPointF(11, 18), QPointF(5, 19));
        p.drawLine(QPointF(21, 17), QPointF(27, 19));
        break;
    case 1:  // crouching
        p.drawEllipse(QPointF(17, 6), 2.2, 2.2);
        p.drawLine(QPointF(16, 9), QPointF(14, 15));
        p.drawLine(QPointF(14, 15), QPointF(19, 16));
        p.drawLine(QPointF(19, 16), QPointF(18, 21));
        p.drawLine(QPointF(14, 15), QPointF(12, 21));
        p.drawLine(QPointF(16, 11), QPointF(21, 12));
        break;
    case 2:  // standing
        p.drawEllipse(QPointF(16, 4.5), 2.2, 2.2);
        p.drawLine(QPointF(16, 7), QPointF(16, 14));
        p.drawLine(QPointF(16, 14), QPointF(14, 21));
        p.drawLine(QPointF(16, 14), QPointF(18, 21));
        p.drawLine(QPointF(16, 9), QPointF(13, 13));
        p.drawLine(QPointF(16, 9), QPointF(19, 13));
        break;
    case 3:  // running
        p.drawEllipse(QPointF(19, 4.5), 2.2, 2.2);
        p.drawLine(QPointF(18, 7), QPointF(15, 14));
        p.drawLine(QPointF(15, 14), QPointF(20, 17));
        p.drawLine(QPointF(20, 17), QPointF(21, 21));
        p.drawLine(QPointF(15, 14), QPointF(10, 20));
        p.drawLine(QPointF(17, 9), QPointF(22, 11));
        p.drawLine(QPointF(17, 9), QPointF(12, 10));
        break;
    }
}

// For stances 0..3, on marks the pressed button: green ground, light ink and a sunken bevel.
// Stance 4 and above is the fire-in-motion toggle, where on also chooses which of two pictures is
// drawn.
QImage StanceButton(int stance, bool on) {
    QImage img = Blank(32, 25);
    QPainter(&img).fillRect(img.rect(), on ? QColor(84, 120, 60) : QColor(46, 52, 40));
    Bevel(img, img.rect(), !on);
    // The fill's temporary painter and Bevel's own painter are both finished before this one is
    // opened, so only one painter works on the image at a time.
    QPainter p(&img);
    Smooth(p);
    QColor ink = on ? QColor(250, 236, 150) : QColor(150, 156, 130);
    if (stance < 4) {
        StickFigure(p, stance, ink);
    } else if (on) {  // fire in motion: a runner with a muzzle flash
        StickFigure(p, 3, ink);
        p.setPen(QPen(QColor(255, 170, 40), 1.5));
        p.drawLine(QPointF(23, 11), QPointF(29, 9));
        p.drawLine(QPointF(23, 11), QPointF(29, 13));
    } else {  // stop for fire: a raised palm
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(11, 9, 10, 11), 3, 3);
        // Four fingers 2.6 apart. k % 3 == 0 starts the outer two one pixel lower, so the middle
        // two stand taller.
        for (int k = 0; k < 4; ++k)
            p.drawRoundedRect(QRectF(11 + k * 2.6, 3 + (k % 3 == 0), 2.2, 8), 1, 1);
        // The thumb, sticking out to the left of the palm.
        p.drawRoundedRect(QRectF(7, 11, 5, 3), 1, 1);
    }
    return img;
}

// 117 x 42 is the size of a long item picture. The ground is a faint hatch on every diagonal where
// x + y is a multiple of 6, under a sunken bevel.
QImage WeaponBar() {
    QImage img = Blank(117, 42, QColor(26, 30, 24));
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 117; ++x)
            if ((x + y) % 6 == 0) img.setPixel(x, y, QColor(32, 38, 30).rgb());
    Bevel(img, img.rect(), false);
    return img;
}

QImage DurabilityColour(int step) {
    // Thresholds: 75 and up green, 50..74 yellow, 25..49 orange, and anything lower (negative too)
    // red.
    QColor c = step >= 75   ? QColor(60, 200, 70)
               : step >= 50 ? QColor(220, 210, 50)
               : step >= 25 ? QColor(235, 140, 30)
                            : QColor(220, 40, 30);
    // 3 x 40, the same size as DurabilityCover; the left column is lit and the right one shaded.
    QImage img = Blank(3, 40);
    for (int y = 0; y < 40; ++y) {
        img.setPixel(0, y, Shade(c, 1.3).rgb());
        img.setPixel(1, y, c.rgb());
        img.setPixel(2, y, Shade(c, 0.65).rgb());
    }
    return img;
}

QImage EnemyCounter(int count) {
    QImage img = Blank(25, 19, QColor(150, 24, 18));
    QPainter p(&img);
    p.setPen(QColor(240, 200, 60));
    // With the default one-pixel pen, a 24 x 18 rectangle outlines exactly the outermost pixels of
    // the 25 x 19 picture.
    p.drawRect(0, 0, 24, 18);
    // The painter is ended before PrintFace works on the same image.
    p.end();
    QString text = QString::number(count);
    // Centred by the text's FaceWidth, with a dark red shadow to match the ground.
    PrintFace(img, text, (25 - FaceWidth(text)) / 2, 5, QColor(255, 255, 255), QColor(60, 0, 0));
    return img;
}

// --- insignia -------------------------------------------------------------

static void Chevrons(QPainter& p, int count, int rockers, const QColor& c) {
    // Flat caps and miter joins keep the chevron points sharp; no brush, so the polylines and arcs
    // stay open strokes.
    p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < count; ++k) {
        // Each chevron is an open V with its point up at y and its arms 6 lower, stacked 5 apart
        // from y 9.
        double y = 9 + k * 5;
        p.drawPolyline(QPolygonF() << QPointF(6, y + 6) << QPointF(16, y) << QPointF(26, y + 6));
    }
    for (int k = 0; k < rockers; ++k) {
        // Rockers are downward-bowed arcs starting 2 below the last chevron and 4.5 apart.
        // Example: three chevrons and two rockers put chevrons at 9, 14 and 19 and rockers at 26
        // and 30.5.
        double y = 9 + count * 5 + 2 + k * 4.5;
        QPainterPath arc;
        arc.moveTo(6, y);
        arc.quadTo(16, y + 6, 26, y);
        p.drawPath(arc);
    }
}

static void Star(QPainter& p, QPointF c, double r, const QColor& colour) {
    QPainterPath star;
    // Ten vertices every 36 degrees, starting straight up, alternate the full radius with 0.42 of
    // it to make a five-pointed star.
    for (int k = 0; k < 10; ++k) {
        double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? r * 0.42 : r;
        QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        k ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    // The outline uses the fill colour at half brightness, as the bars and leaves below do.
    p.setPen(QPen(Shade(colour, 0.5), 0.6));
    p.setBrush(colour);
    p.drawPath(star);
}

// The insignia of a rank, drawn in a 32 x 32 design field.
static void Insignia(QPainter& p, int rank) {
    // Rank counts from 0 and must not be negative, since the enlisted branch indexes its tables
    // with it directly.
    const QColor gold(232, 196, 80), silver(214, 216, 222);
    // Enlisted: chevrons and rockers; warrant officers: broken bars;
    // officers: bars, leaves, the eagle, then stars.
    if (rank <= 8) {
        // Ranks 0..8: chevron and rocker counts per rank. Rank 2 adds a dot under its two
        // chevrons; rank 8 adds a silver star among three chevrons and three rockers.
        static const int chevrons[9] = {1, 1, 2, 2, 3, 3, 3, 3, 3};
        static const int rockers[9] = {0, 1, 0, 0, 0, 1, 2, 3, 3};
        Chevrons(p, chevrons[rank], rockers[rank], gold);
        if (rank == 2) {
            p.setPen(Qt::NoPen);
            p.setBrush(gold);
            p.drawEllipse(QPointF(16, 25), 2.2, 2.2);
        }
        if (rank == 8) Star(p, {16, 20}, 3.2, silver);
    } else if (rank <= 13) {
        // Ranks 9..13 wear 1 to 5 silver bars, each with a dark gap, centred about y 16. Three
        // bars start at 8.2, 13.4 and 18.6, and the last ends at 22.2.
        const int bars = rank - 8;
        for (int k = 0; k < bars; ++k) {
            double y = 16 - bars * 2.6 + k * 5.2;
            p.setPen(QPen(Shade(silver, 0.5), 0.6));
            p.setBrush(silver);
            p.drawRect(QRectF(8, y, 16, 3.6));
            p.setBrush(QColor(40, 40, 44));
            p.drawRect(QRectF(14, y, 4, 3.6));
        }
    } else if (rank <= 16) {
        // Rank 14 wears one gold bar and 15 one silver bar, both centred at x 13. Rank 16 wears
        // two silver bars side by side at x 9 and 18.
        const int bars = rank == 16 ? 2 : 1;
        const QColor c = rank == 14 ? gold : silver;
        for (int k = 0; k < bars; ++k) {
            p.setPen(QPen(Shade(c, 0.5), 0.6));
            p.setBrush(c);
            p.drawRect(QRectF(bars == 1 ? 13 : 9 + k * 9, 7, 5, 18));
        }
    } else if (rank <= 18) {
        // Ranks 17 and 18 share one leaf shape, gold and then silver, with a centre vein drawn in
        // the outline pen.
        const QColor c = rank == 17 ? gold : silver;
        QPainterPath leaf;
        leaf.moveTo(16, 5);
        leaf.cubicTo(28, 10, 26, 22, 16, 27);
        leaf.cubicTo(6, 22, 4, 10, 16, 5);
        p.setPen(QPen(Shade(c, 0.5), 0.8));
        p.setBrush(c);
        p.drawPath(leaf);
        p.drawLine(QPointF(16, 8), QPointF(16, 26));
    } else if (rank == 19) {  // eagle: spread wings
        p.setPen(QPen(Shade(silver, 0.5), 0.8));
        p.setBrush(silver);
        QPainterPath wings;
        wings.moveTo(16, 12);
        wings.cubicTo(10, 4, 4, 8, 3, 12);
        wings.cubicTo(8, 14, 12, 16, 16, 22);
        wings.cubicTo(20, 16, 24, 14, 29, 12);
        wings.cubicTo(28, 8, 22, 4, 16, 12);
        p.drawPath(wings);
        p.drawEllipse(QPointF(16, 11), 2.2, 2.2);
    } else {  // generals: one to four stars
        // The star count is rank − 19. One or two stars stand in a row 10 apart at y 16. Three
        // stars put two at y 10 (x 10.5 and 21.5) over one centred at y 23. Four stars form a 2 x
        // 2 square at y 10 and 22.
        const int stars = rank - 19;
        for (int k = 0; k < stars; ++k) {
            double x = stars <= 2 ? 16 + (k - (stars - 1) / 2.0) * 10 : 16 + ((k % 2) - 0.5) * 11;
            double y = stars <= 2 ? 16 : (stars == 3 && k == 2 ? 23 : (k < 2 ? 10 : 22));
            if (stars == 3 && k == 2) x = 16;
            Star(p, {x, y}, 4.6, silver);
        }
    }
}

// Where the insignia may stand: the info window prints the rank text at
// (240, 80) and the name after it and two blanks, in its 8 x 8 font with a
// one-pixel shadow, each letter, digit or blank 10 pixels on from the last;
// the insignia's picture lies at (264, 72). The free columns of the picture
// between the two texts, keeping one clear column beside each.
static QRectF InsigniaRoom(const QString& rankText) {
    // Example for a three-letter rank text: the text ends before column 240 + 20 + 8 + 1 = 269 and
    // the name starts at 240 + 50 = 290. That gives left = 269 + 1 − 264 = 6 and right = 290 − 1 −
    // 264 = 25, a room 19 wide.
    constexpr int TextX = 240, PictureX = 264, Advance = 10, Glyph = 8, Shadow = 1;
    const int letters = int(rankText.size());
    const int textEnd = TextX + Advance * (letters - 1) + Glyph + Shadow;  // first column after it
    // The name starts after the rank's letters plus the two blanks, one Advance each.
    const int nameStart = TextX + Advance * (letters + 2);
    const double left = std::max(0, textEnd + 1 - PictureX);
    const double right = std::min(32, nameStart - 1 - PictureX);  // first column not free
    // Top and height are fixed at 1 and 30 in the 32-pixel picture. The width never drops below 1:
    // with an empty text, right falls to −5 and the room becomes 1 wide at column 0.
    return QRectF(left, 1, std::max(1.0, right - left), 30);
}

// The bounds of what an insignia covers, in design units, measured on a
// drawing eight times as fine.
static QRectF InsigniaInk(int rank) {
    // Drawing at eight times the size makes the bounds exact to an eighth of a design unit, so
    // antialiased edges and pen widths are counted.
    constexpr int Fine = 8;
    QImage fine = Clear(32 * Fine, 32 * Fine);
    QPainter p(&fine);
    Smooth(p);
    p.scale(Fine, Fine);
    Insignia(p, rank);
    p.end();
    // The box starts inverted, so the first inked pixel sets all four sides; right staying −1
    // means nothing was inked.
    int left = fine.width(), top = fine.height(), right = -1, bottom = -1;
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            if (qAlpha(fine.pixel(x, y)) > 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // When nothing was drawn, the result is a zero-size box at the field's centre, which Chevron's
    // max(…, 1) then treats as one unit.
    if (right < 0) return QRectF(16, 16, 0, 0);
    // Converts back to design units; the +1 makes the far side inclusive, so a single fine pixel
    // counts as 1/8 wide.
    return QRectF(double(left) / Fine, double(top) / Fine, double(right + 1 - left) / Fine,
                  double(bottom + 1 - top) / Fine);
}

// The insignia alone on a see-through ground, fitted between the rank
// text and the name on the info window's page: never larger than drawn,
// centred in the room between the two texts.
QImage Chevron(int rank, const QString& rankText) {
    // The scale is the smallest of 1 and the two fit ratios, so the insignia can only shrink.
    // Example: ink 22 wide and 20 tall in a 19 x 30 room gives min(1, 0.86, 1.5) = 0.86.
    const QRectF room = InsigniaRoom(rankText), ink = InsigniaInk(rank);
    const double scale = std::min({1.0, room.width() / std::max(ink.width(), 1.0),
                                   room.height() / std::max(ink.height(), 1.0)});
    QImage img = Clear(32, 32);
    QPainter p(&img);
    Smooth(p);
    // Read the three transforms from the bottom up: move the ink's centre to the origin, scale,
    // then move it to the room's centre. The two centres therefore coincide whatever the scale.
    p.translate(room.center());
    p.scale(scale, scale);
    p.translate(-ink.center());
    Insignia(p, rank);
    return img;
}

QImage AwardRibbon(int award, int count) {
    // Dark ground around the ribbon; the ribbon itself spans x 2..102 and y 2..30.
    QImage img = Blank(105, 41, QColor(30, 32, 28));
    static const QColor palette[] = {
        {180, 30, 36},  {240, 240, 236}, {30, 60, 150}, {230, 190, 40},  {20, 110, 60},
        {120, 30, 110}, {240, 130, 30},  {20, 20, 20},  {110, 170, 220}, {150, 90, 40}};
    // Stripes mirrored about the centre, from the award's number.
    QColor stripes[7];
    // Each of the seven stripe colours is hashed from the award number and the stripe index, so
    // one award always wears the same ribbon. Neighbouring stripes can share a colour.
    for (int k = 0; k < 7; ++k) stripes[k] = palette[Hash(award, k, 31) % 10];
    const QRect ribbon(2, 2, 101, 29);
    for (int x = ribbon.left(); x <= ribbon.right(); ++x) {
        // Distance from centre column 52, divided by 8 and capped at 6, picks the band. The middle
        // stripe is 15 wide (x 45..59), the next ones 8 wide on each side, and the outermost only
        // 3 (x 2..4 and 100..102).
        int dist = std::abs(x - 52);
        int band = std::min(6, dist / 8);
        for (int y = ribbon.top(); y <= ribbon.bottom(); ++y) {
            QColor c = stripes[band];
            // A lighter top row and darker bottom row give the strip some roundness.
            if (y == ribbon.top()) c = Shade(c, 1.3);
            if (y == ribbon.bottom()) c = Shade(c, 0.6);
            img.setPixel(x, y, c.rgb());
        }
    }
    QPainter p(&img);
    Smooth(p);
    // Devices for repeats, in one row across the middle: a bronze star for
    // each award beyond the first, five of them making one silver star,
    // silver ones first. Twenty awards wear three silver and four bronze.
    const int repeats = std::max(count - 1, 0), silver = repeats / 5, bronze = repeats % 5;
    // A count of 0 or 1 gives no devices, because the repeats clamp at 0.
    const int devices = silver + bronze;
    // Devices stand 11 apart, centred on column 52 at height 16.5; three devices sit at 41, 52 and
    // 63.
    for (int k = 0; k < devices; ++k)
        Star(p, {52 + (k - (devices - 1) / 2.0) * 11, 16.5}, 4.6,
             k < silver ? QColor(214, 216, 222) : QColor(205, 140, 70));
    p.end();
    return img;
}

// --- flags -------------------------------------------------------------------

namespace {

// One shared palette, so the fixed flags and the derived ones draw from the same eight colours.
struct FlagColours {
    QColor red{200, 30, 40}, white{245, 245, 245}, blue{30, 60, 150}, green{20, 130, 60},
        yellow{250, 205, 30}, black{20, 20, 20}, orange{240, 130, 40}, sky{100, 170, 230};
};

// Divides the 18 x 12 flag into equal bands by integer division. With three colours, horizontal
// bands are rows 0..3, 4..7 and 8..11, and vertical ones columns 0..5, 6..11 and 12..17. The list
// must not be empty.
void Stripes(QImage& img, const std::vector<QColor>& colours, bool horizontal) {
    int n = int(colours.size());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 18; ++x) {
            int k = horizontal ? y * n / 12 : x * n / 18;
            img.setPixel(x, y, colours[size_t(k)].rgb());
        }
}

// The upright bar covers columns 5..7 and the crossbar rows 5..6, so the cross sits toward the
// left edge.
void NordicCross(QImage& img, const QColor& field, const QColor& cross) {
    img.fill(field);
    QPainter p(&img);
    p.fillRect(5, 0, 3, 12, cross);
    p.fillRect(0, 5, 18, 2, cross);
}

}  // namespace

QImage Flag(const QString& codeIn) {
    // Codes are matched after trimming and lowering, so " DE " and "de" give the same flag.
    const QString code = codeIn.trimmed().toLower();
    FlagColours c;
    // Every branch below stripes, fills or paints all 216 pixels, so this grey never survives.
    QImage img = Blank(18, 12, QColor(128, 128, 128));
    // One painter, begun only by the branches that draw shapes; Stripes and NordicCross open their
    // own or write pixels.
    QPainter p;
    // An empty or "void" code gives a grey marker with a light border and a diagonal. It returns
    // early, without the darkened bottom row the other flags get; the painter ends when p goes out
    // of scope.
    if (code == "void" || code.isEmpty()) {
        img.fill(QColor(96, 100, 92));
        p.begin(&img);
        p.setPen(QColor(150, 154, 144));
        p.drawRect(0, 0, 17, 11);
        p.drawLine(0, 11, 17, 0);
        return img;
    }
    if (code == "ru")
        Stripes(img, {c.white, c.blue, c.red}, true);
    else if (code == "de")
        Stripes(img, {c.black, c.red, c.yellow}, true);
    else if (code == "fr")
        Stripes(img, {c.blue, c.white, c.red}, false);
    else if (code == "it")
        Stripes(img, {c.green, c.white, c.red}, false);
    else if (code == "be")
        Stripes(img, {c.black, c.yellow, c.red}, false);
    else if (code == "ie")
        Stripes(img, {c.green, c.white, c.orange}, false);
    else if (code == "nl")
        Stripes(img, {c.red, c.white, c.blue}, true);
    else if (code == "at")
        Stripes(img, {c.red, c.white, c.red}, true);
    else if (code == "ua")
        Stripes(img, {c.blue, c.yellow}, true);
    else if (code == "pl")
        Stripes(img, {c.white, c.red}, true);
    else if (code == "hu")
        Stripes(img, {c.red, c.white, c.green}, true);
    else if (code == "bg")
        Stripes(img, {c.white, c.green, c.red}, true);
    else if (code == "ee")
        Stripes(img, {c.sky, c.black, c.white}, true);
    else if (code == "lt")
        Stripes(img, {c.yellow, c.green, c.red}, true);
    else if (code == "ro")
        Stripes(img, {c.blue, c.yellow, c.red}, false);
    else if (code == "se")
        NordicCross(img, c.blue, c.yellow);
    else if (code == "fi")
        NordicCross(img, c.white, c.blue);
    else if (code == "dk")
        NordicCross(img, c.red, c.white);
    else if (code == "no") {
        NordicCross(img, c.red, c.white);
        // Narrow blue lines (column 6 and row 5) inside the white cross.
        QPainter(&img).fillRect(6, 0, 1, 12, c.blue), QPainter(&img).fillRect(0, 5, 18, 1, c.blue);
    } else if (code == "ch") {
        img.fill(c.red);
        p.begin(&img);
        p.fillRect(8, 2, 2, 8, c.white);
        p.fillRect(5, 5, 8, 2, c.white);
    } else if (code == "jp") {
        img.fill(c.white);
        p.begin(&img);
        Smooth(p);
        p.setPen(Qt::NoPen);
        p.setBrush(c.red);
        p.drawEllipse(QPointF(9, 6), 3.4, 3.4);
    } else if (code == "cn" || code == "vn") {
        img.fill(c.red);
        p.begin(&img);
        Smooth(p);
        p.setPen(Qt::NoPen);
        p.setBrush(c.yellow);
        p.drawEllipse(QPointF(code == "cn" ? 4.5 : 9, code == "cn" ? 3.5 : 6), 2.2, 2.2);
    } else if (code == "us") {
        // Twelve rows alternate red (even) and white (odd).
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 18; ++x) img.setPixel(x, y, (y % 2 ? c.white : c.red).rgb());
        p.begin(&img);
        p.fillRect(0, 0, 8, 6, c.blue);
        // White dots on the odd rows and columns of the blue 8 x 6 canton: 4 across and 3 down.
        for (int y = 1; y < 6; y += 2)
            for (int x = 1; x < 8; x += 2) img.setPixel(x, y, c.white.rgb());
    } else if (code == "gb" || code == "uk") {
        img.fill(c.blue);
        p.begin(&img);
        Smooth(p);
        // Diagonals first: white 3 wide under red 1 wide, both antialiased.
        p.setPen(QPen(c.white, 3));
        p.drawLine(0, 0, 18, 12);
        p.drawLine(0, 12, 18, 0);
        p.setPen(QPen(c.red, 1));
        p.drawLine(0, 0, 18, 12);
        p.drawLine(0, 12, 18, 0);
        // The upright cross is drawn without antialiasing, so its 4-wide white and 2-wide red bars
        // land on whole pixels over the diagonals.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(7, 0, 4, 12, c.white);
        p.fillRect(0, 4, 18, 4, c.white);
        p.fillRect(8, 0, 2, 12, c.red);
        p.fillRect(0, 5, 18, 2, c.red);
    } else if (code == "ca") {
        img.fill(c.white);
        p.begin(&img);
        // Red bars of 5 columns on both sides leave an 8-column white middle for the leaf.
        p.fillRect(0, 0, 5, 12, c.red);
        p.fillRect(13, 0, 5, 12, c.red);
        Smooth(p);
        p.setPen(Qt::NoPen);
        p.setBrush(c.red);
        p.drawPolygon(QPolygonF() << QPointF(9, 2) << QPointF(11, 5) << QPointF(12.5, 4.5)
                                  << QPointF(11.5, 8) << QPointF(9.5, 8) << QPointF(9.5, 10)
                                  << QPointF(8.5, 10) << QPointF(8.5, 8) << QPointF(6.5, 8)
                                  << QPointF(5.5, 4.5) << QPointF(7, 5));
    } else if (code == "il") {
        img.fill(c.white);
        p.begin(&img);
        p.fillRect(0, 1, 18, 2, c.blue);
        p.fillRect(0, 9, 18, 2, c.blue);
        p.setPen(c.blue);
        p.drawRect(7, 4, 4, 3);
    } else {
        // Any other country: a design of its own, fixed by its code.
        uint32_t h = TextSeed(code);
        // Three colours come from three 3-bit slices of the seed, and the layout from the next two
        // bits. Example: h = 1000 gives a = 0 (red), b = 125 % 8 = 5 (black), d = 15 % 8 = 7 (sky)
        // and layout (1000 / 512) % 4 = 1, vertical stripes.
        const QColor all[8] = {c.red, c.white, c.blue, c.green, c.yellow, c.black, c.orange, c.sky};
        QColor a = all[h % 8], b = all[(h / 8) % 8], d = all[(h / 64) % 8];
        // A colour equal to its neighbour is moved to another palette entry. d is compared only
        // with b, so it may still equal a.
        if (b == a) b = all[(h / 8 + 1) % 8];
        if (d == b) d = all[(h / 64 + 3) % 8];
        switch ((h / 512) % 4) {
        case 0: Stripes(img, {a, b, d}, true); break;
        case 1: Stripes(img, {a, b, d}, false); break;
        case 2: NordicCross(img, a, b); break;
        default:
            Stripes(img, {a, b}, true);
            p.begin(&img);
            Smooth(p);
            p.setPen(Qt::NoPen);
            p.setBrush(d);
            // Layout 3: two horizontal bands with a triangle in d reaching from the left edge to
            // the middle.
            p.drawPolygon(QPolygonF() << QPointF(0, 0) << QPointF(8, 6) << QPointF(0, 12));
            break;
        }
    }
    // The painter must be finished before the pixel reads and writes below.
    if (p.isActive()) p.end();
    // A thin dark edge so light flags stand out on any panel.
    for (int x = 0; x < 18; ++x) {
        // Only the bottom row is darkened, to 70 % of whatever colour it had.
        img.setPixel(x, 11, Shade(QColor(img.pixel(x, 11)), 0.7).rgb());
    }
    return img;
}

// --- portraits ------------------------------------------------------------------

QImage Portrait(const QString& key) {
    // The whole face hangs on the key's seed, and each feature reads its own hash slot, so the
    // same key always gives the same portrait.
    const uint32_t s = TextSeed(key);
    QImage img = Blank(140, 140);
    // Background: a dusky gradient.
    QColor bgTop = Mix(QColor(70, 84, 96), QColor(96, 90, 70), Noise(s, 1));
    // The gradient runs by y/160 rather than y/140, so even the bottom row keeps about an eighth
    // of the top colour.
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 140; ++x)
            img.setPixel(
                x, y, Jitter(Mix(bgTop, QColor(24, 28, 30), y / 160.0), 0.03, Hash(s, x, y)).rgb());
    QPainter p(&img);
    Smooth(p);
    static const QColor skins[] = {{236, 200, 170}, {220, 178, 140}, {196, 150, 110},
                                   {160, 112, 76},  {120, 80, 54},   {240, 210, 186}};
    static const QColor hairs[] = {{30, 24, 20},    {80, 50, 30},    {150, 110, 60},
                                   {200, 170, 110}, {120, 120, 116}, {60, 40, 30}};
    // Six skin and six hair colours; the uniform falls somewhere between olive and a grey blue.
    const QColor skin = skins[Hash(s, 2) % 6], hair = hairs[Hash(s, 3) % 6];
    const QColor uniform = Mix(QColor(80, 96, 60), QColor(70, 80, 90), Noise(s, 4));
    // Half-width 30..38 and half-height 40..46 of the face ellipse. The ears, stubble and headgear
    // take their sizes from these too.
    const double faceW = 30 + Noise(s, 5) * 8, faceH = 40 + Noise(s, 6) * 6;
    // Shoulders and collar.
    QPainterPath shoulders;
    shoulders.moveTo(8, 140);
    // The shoulders rise from the bottom corners to a flat top at y 104, which the collar's V
    // hangs from.
    shoulders.cubicTo(12, 108, 40, 104, 70, 104);
    shoulders.cubicTo(100, 104, 128, 108, 132, 140);
    shoulders.closeSubpath();
    p.setPen(QPen(Shade(uniform, 0.5), 1.5));
    p.setBrush(uniform);
    p.drawPath(shoulders);
    p.setBrush(Shade(uniform, 0.8));
    p.drawPolygon(QPolygonF() << QPointF(54, 104) << QPointF(70, 126) << QPointF(86, 104));
    // Neck, ears and face.
    p.setPen(QPen(Shade(skin, 0.6), 1));
    p.setBrush(Shade(skin, 0.85));
    p.drawRect(QRectF(58, 86, 24, 22));
    p.setBrush(skin);
    // The ears are drawn before the face, so the face ellipse covers their inner halves.
    p.drawEllipse(QPointF(70 - faceW, 66), 6, 9);
    p.drawEllipse(QPointF(70 + faceW, 66), 6, 9);
    p.drawEllipse(QPointF(70, 64), faceW, faceH);
    // Eyes, brows, nose, mouth.
    const double eyeY = 58 + Noise(s, 7) * 4, eyeDx = 12 + Noise(s, 8) * 3;
    // Eye height 58..62 and spacing 12..15 on each side. The iris colour hashes ignore the side,
    // so both eyes match.
    for (int side : {-1, 1}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 245, 240));
        p.drawEllipse(QPointF(70 + side * eyeDx, eyeY), 5, 3);
        p.setBrush(QColor(50 + Hash(s, 9) % 60, 60 + Hash(s, 10) % 70, 50 + Hash(s, 11) % 90));
        p.drawEllipse(QPointF(70 + side * eyeDx, eyeY), 2.2, 2.2);
        p.setPen(QPen(hair, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(70 + side * (eyeDx - 6), eyeY - 7 - Noise(s, 12) * 2),
                   QPointF(70 + side * (eyeDx + 6), eyeY - 8));
    }
    p.setPen(QPen(Shade(skin, 0.6), 2, Qt::SolidLine, Qt::RoundCap));
    // The nose slants slightly left by up to 2 pixels, with a short base line.
    p.drawLine(QPointF(70, eyeY + 2), QPointF(67 - Noise(s, 13) * 2, eyeY + 16));
    p.drawLine(QPointF(67, eyeY + 16), QPointF(73, eyeY + 16));
    p.setPen(QPen(QColor(130, 60, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The mouth sits 26 below the eyes, half-width 8..14, with its right end tilted by up to 1.5
    // either way.
    const double mouthY = eyeY + 26, mouthW = 8 + Noise(s, 14) * 6;
    p.drawLine(QPointF(70 - mouthW, mouthY),
               QPointF(70 + mouthW, mouthY + (Noise(s, 15) - 0.5) * 3));
    // Optional features by hash slot: a moustache on one key in four, stubble on one in five, a
    // scar on one in six.
    if (Hash(s, 16) % 4 == 0) {  // moustache
        p.setPen(QPen(hair, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(62, mouthY - 5), QPointF(78, mouthY - 5));
    }
    if (Hash(s, 17) % 5 == 0) {  // stubble
        for (int i = 0; i < 160; ++i) {
            // The angle 0..π keeps the stubble dots at or below the face's centre line. y follows
            // only the angle while r pulls x toward the middle, and rows are clamped to 103, just
            // above the shoulders' top at 104.
            double a = Noise(s, 18, i) * M_PI, r = Noise(s, 19, i);
            QPointF pt(70 + std::cos(a) * faceW * 0.9 * r, 70 + std::sin(a) * faceH * 0.85);
            img.setPixel(int(pt.x()), int(std::min(pt.y(), 103.0)), Shade(skin, 0.75).rgb());
        }
    }
    if (Hash(s, 20) % 6 == 0) {  // scar
        p.setPen(QPen(QColor(190, 110, 100), 1.5));
        p.drawLine(QPointF(84, 50), QPointF(92, 72));
    }
    // Headgear: helmet, beret, cap or bare hair.
    switch (Hash(s, 21) % 4) {
    // Headgear is chosen by hash slot 21. drawChord from 0 to 180 × 16 takes the upper half of the
    // ellipse, since Qt measures these angles in sixteenths of a degree.
    case 0: {
        QColor helmet = Shade(uniform, 0.9);
        p.setPen(QPen(Shade(helmet, 0.5), 1.5));
        p.setBrush(helmet);
        p.drawChord(QRectF(70 - faceW - 10, 10, 2 * faceW + 20, 70), 0, 180 * 16);
        // The helmet's rim, a band 12 wider than the face on each side at y 44.
        p.drawRect(QRectF(70 - faceW - 12, 44, 2 * faceW + 24, 5));
        p.setPen(QPen(Shade(helmet, 0.6), 1));
        for (int k = 0; k < 5; ++k) p.drawLine(QPointF(50 + k * 10, 18), QPointF(48 + k * 10, 42));
        break;
    }
    case 1: {
        // The beret is either red or blue, on another hash slot.
        QColor beret = QColor(Hash(s, 22) % 2 ? QColor(130, 30, 40) : QColor(40, 60, 120));
        p.setPen(QPen(Shade(beret, 0.5), 1.5));
        p.setBrush(beret);
        p.drawEllipse(QRectF(70 - faceW - 8, 14, 2 * faceW + 22, 30));
        p.setBrush(QColor(220, 190, 90));
        p.drawEllipse(QPointF(70 - faceW + 6, 34), 4, 4);
        break;
    }
    case 2: {
        p.setPen(QPen(Shade(uniform, 0.5), 1.5));
        p.setBrush(uniform);
        p.drawChord(QRectF(70 - faceW - 4, 16, 2 * faceW + 8, 50), 0, 180 * 16);
        p.setBrush(Shade(uniform, 0.7));
        // The cap's peak reaches 12 pixels past the right side of its crown.
        p.drawRect(QRectF(70 - faceW - 2, 38, 2 * faceW + 18, 5));
        break;
    }
    default:
        p.setPen(Qt::NoPen);
        p.setBrush(hair);
        // Bare hair is a half-ellipse covering the top of the head, a little wider than the face.
        p.drawChord(QRectF(70 - faceW - 2, 64 - faceH - 4, 2 * faceW + 4, faceH + 16), 0, 180 * 16);
        break;
    }
    // A thin frame.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(20, 22, 18));
    p.setBrush(Qt::NoBrush);
    // With antialiasing off, a one-pixel pen on a 139 x 139 rectangle covers exactly the outermost
    // pixels of the 140-pixel picture.
    p.drawRect(0, 0, 139, 139);
    return img;
}

// --- inventory --------------------------------------------------------------------

namespace {

const QColor Steel(58, 60, 64), Dark(28, 28, 30), Wood(132, 88, 48), Olive(92, 102, 64);

// The generic gun, reached for launchers and for long-gun kinds given a short slot. Example in the
// short slot (len 32): stock 4..11, receiver 10.4..21.6, barrel 21.6 to 36.
void Gun(QPainter& p, const QString& what, double len, bool magazine, double y) {
    // Side view, muzzle to the right; `len` is the whole length in pixels.
    // Any gun but a handgun that is drawn short, and a long launcher.
    const double x0 = 4;
    p.setPen(QPen(Dark, 1));
    const bool wooden = what == "rifle" || what == "sniper" || what == "bow" || what == "shotgun";
    // Stock.
    p.setBrush(wooden ? Wood : Steel);
    p.drawPolygon(QPolygonF() << QPointF(x0, y + 2) << QPointF(x0 + len * 0.22, y)
                              << QPointF(x0 + len * 0.22, y + 7) << QPointF(x0, y + 11));
    // Receiver and barrel.
    p.setBrush(Steel);
    const double rx = x0 + len * 0.2, rlen = len * 0.35;
    p.drawRect(QRectF(rx, y - 2, rlen, 8));
    // Barrel thickness by kind: thin for a sniper, thick for shotguns and launchers.
    const double barrel = what == "sniper"                          ? 2.5
                          : what == "shotgun" || what == "launcher" ? 4.5
                                                                    : 3;
    p.drawRect(QRectF(rx + rlen, y - 1, x0 + len - rx - rlen, barrel));
    // Grip and trigger guard.
    p.setBrush(Dark);
    // The grip sits 15 % into the receiver; the magazine hangs 12 pixels in front of it.
    const double gx = rx + rlen * 0.15;
    p.drawPolygon(QPolygonF() << QPointF(gx, y + 6) << QPointF(gx + 6, y + 6)
                              << QPointF(gx + 4, y + 16) << QPointF(gx - 2, y + 15));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(gx + 5, y + 5, 7, 7), 180 * 16, 180 * 16);
    // Magazine, drum or belt box.
    if (magazine) {
        p.setBrush(Shade(Steel, 0.8));
        const double mx = gx + 12;
        // The feed depends on the kind: a belt box for mg, a curved magazine for smg and rifle, a
        // tube for a shotgun, and a straight box otherwise.
        if (what == "mg")
            p.drawRect(QRectF(mx, y + 6, 14, 12));
        else if (what == "smg" || what == "rifle")
            p.drawPolygon(QPolygonF() << QPointF(mx, y + 6) << QPointF(mx + 6, y + 6)
                                      << QPointF(mx + 9, y + 18) << QPointF(mx + 3, y + 19));
        else if (what == "shotgun")
            p.drawRect(QRectF(rx + rlen, y + 3, len * 0.3, 3));  // tube under the barrel
        else
            p.drawRect(QRectF(mx, y + 6, 6, 10));
    }
    // Sights and extras.
    p.setBrush(Dark);
    if (what == "sniper") {
        p.drawRect(QRectF(rx + 4, y - 8, len * 0.28, 5));
        p.drawRect(QRectF(rx + 4 + len * 0.28, y - 9, 3, 7));
    } else if (what == "mg") {
        p.drawLine(QPointF(x0 + len * 0.85, y + 2), QPointF(x0 + len * 0.8, y + 14));
        p.drawLine(QPointF(x0 + len * 0.85, y + 2), QPointF(x0 + len * 0.9, y + 14));
    } else if (what == "launcher") {
        p.setBrush(Olive);
        // A launcher carries an olive tube over the receiver, 70 % of the length long.
        p.drawRect(QRectF(rx, y - 4, len * 0.7, 10));
    }
    // The front sight sits 3 pixels from the muzzle.
    p.drawRect(QRectF(x0 + len - 3, y - 3, 2, 2));  // front sight
}

// A handgun in side view, muzzle to the right, in a short slot. Each
// pistol model has a build of its own: the service pistol's open-topped
// slide and hammer, the boxy polymer pistol, the toggle-locked pistol with
// its thin barrel and raked grip, the hump-backed one, the slim one with
// the long grip. A revolver shows its cylinder and fires from low down.
void Handgun(QPainter& p, const QString& what, int model, double y) {
    p.setPen(QPen(Dark, 1));
    // grip(top, front, back, bottom, rake) is a quadrilateral from x back..front at y + top,
    // shifted rake pixels rearward at y + bottom. Example: grip(5, 14, 6, 18, 1) has corners (6,
    // 5), (14, 5), (13, 18) and (5, 18) relative to y.
    const auto grip = [&](double top, double front, double back, double bottom, double rake) {
        p.setBrush(Dark);
        p.drawPolygon(QPolygonF() << QPointF(back, y + top) << QPointF(front, y + top)
                                  << QPointF(front - rake, y + bottom)
                                  << QPointF(back - rake, y + bottom));
    };
    // A lower half-circle 9 wide hanging under the frame.
    const auto roundGuard = [&](double x) {
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x, y + 3, 9, 9), 180 * 16, 180 * 16);
    };
    // An open box guard whose front side leans forward by one pixel.
    const auto squareGuard = [&](double x) {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF() << QPointF(x, y + 6) << QPointF(x, y + 10)
                                   << QPointF(x + 8, y + 10) << QPointF(x + 9, y + 6));
    };
    // A revolver ignores the model and returns before the model switch.
    if (what == "revolver") {
        grip(7, 14, 7, 18, 3);
        p.setBrush(Steel);
        p.drawRect(QRectF(6, y - 2, 16, 9));   // frame
        p.drawRect(QRectF(3.5, y - 4, 4, 4));  // hammer spur
        p.drawRect(QRectF(22, y + 3, 15, 4));  // barrel, low
        p.drawRect(QRectF(22, y - 1, 15, 4));  // its shroud
        p.setBrush(Shade(Steel, 1.3));
        // The cylinder is drawn after the frame and barrel, so it sits over both.
        p.drawEllipse(QRectF(10, y - 4.5, 12, 13));  // cylinder
        roundGuard(13);
        p.setBrush(Dark);
        p.drawRect(QRectF(34, y - 3, 2, 2));
        return;
    }
    // Five builds taken in turn by model. The C++ remainder keeps a negative model's sign, so −1
    // falls to the default build and −5 to case 0.
    switch (model % 5) {
    case 0:  // open-topped slide, exposed hammer, straight grip
        grip(5, 14, 6, 18, 1);
        p.setBrush(Steel);
        p.drawPolygon(QPolygonF() << QPointF(4, y - 2) << QPointF(22, y - 2) << QPointF(22, y + 1)
                                  << QPointF(35, y + 1) << QPointF(35, y + 5) << QPointF(4, y + 5));
        p.drawRect(QRectF(1.5, y - 4, 3, 4));
        roundGuard(14);
        p.setBrush(Dark);
        p.drawRect(QRectF(32, y - 1, 2, 2));
        break;
    case 1:  // boxy slide on a frame, no hammer, raked grip, square guard
        grip(5, 14, 6, 17, 4);
        p.setBrush(Shade(Steel, 0.8));
        p.drawRect(QRectF(4, y - 4, 27, 9));
        p.drawRect(QRectF(14, y + 5, 17, 2));
        squareGuard(14);
        p.setBrush(Dark);
        p.drawRect(QRectF(28, y - 6, 2, 2));
        break;
    case 2:  // toggle on top, thin long barrel, strongly raked grip
        grip(4, 14, 7, 17, 6);
        p.setBrush(Steel);
        p.drawRect(QRectF(6, y - 1, 14, 6));
        p.drawRect(QRectF(20, y, 19, 2.5));
        p.drawRoundedRect(QRectF(7, y - 4, 11, 3.5), 1.5, 1.5);  // the toggle
        p.setBrush(Shade(Steel, 1.3));
        p.drawEllipse(QPointF(7.5, y - 2.5), 2.2, 2.2);
        roundGuard(14);
        p.setBrush(Dark);
        p.drawRect(QRectF(36, y - 2, 2, 2));
        break;
    case 3:  // hump-backed receiver, barrel with a sight block
        grip(5, 15, 8, 18, 3);
        p.setBrush(Steel);
        p.drawRect(QRectF(5, y - 1, 18, 7));
        p.drawChord(QRectF(5, y - 7, 14, 12), 0, 180 * 16);
        p.drawRect(QRectF(23, y, 14, 3.5));
        p.drawRect(QRectF(33, y - 3, 4, 3));
        roundGuard(15);
        break;
    default:  // slim slide, long straight grip, hooked square guard
        grip(4, 14, 6, 20, 1);
        p.setBrush(Steel);
        p.drawRect(QRectF(4, y - 1, 30, 5));
        p.drawRect(QRectF(12, y + 4, 22, 3));
        squareGuard(14);
        p.drawLine(QPointF(23, y + 10), QPointF(25, y + 12));
        p.setBrush(Dark);
        p.drawRect(QRectF(31, y - 3, 2, 2));
        break;
    }
}

// How one model of long gun differs from the others of its kind.
struct GunLook {
    int stock = 0;     // 0 solid, 1 skeleton, 2 sliding tube, 3 bullpup
    int top = 0;       // 0 iron sights, 1 carry handle, 2 scope, 3 sight box on a rail
    int magazine = 0;  // 0 curved, 1 straight, 2 short
    int guard = 0;     // 0 bare barrel, 1 round handguard, 2 railed handguard
    int muzzle = 0;    // 0 plain, 1 flash hider, 2 muzzle brake
    // Colour of the stock, the handguard and the pump slide.
    QColor furniture;
    QString under;  // "launcher", "tube" or nothing under the barrel
};

// The look of model `model` (its place among the catalogue's guns of its
// kind): neighbouring models differ in stock, the next ones in what sits
// on top, and so on, so no two models of a kind share a silhouette.
GunLook LookOf(const QString& what, int model, const QString& under) {
    static const QColor furniture[4] = {Wood, {44, 44, 46}, Olive, {168, 140, 96}};
    // Negative models are treated as model 0.
    const int i = std::max(model, 0);
    GunLook look;
    // Stock and top are the two low base-4 digits, so models 0..15 differ in one or the other
    // unless a kind's overrides below merge them. Example: model 5 gives a skeleton stock, carry
    // handle, short magazine, round handguard, muzzle brake and olive furniture.
    look.stock = i % 4;
    look.top = (i / 4) % 4;
    look.magazine = (i + i / 16) % 3;
    look.guard = (i / 3 + 2 * (i / 16)) % 3;
    look.muzzle = (i / 2) % 3;
    look.furniture = furniture[(i + i / 4) % 4];
    look.under = under;
    // LongGun draws a sniper rifle's scope on its own branch regardless of top.
    if (what == "sniper") look.top = 2;                   // always a scope
    if (what == "mg" && look.top == 2) look.top = 1;      // a carry handle, never a scope
    if (what == "mg" && look.stock == 3) look.stock = 1;  // no bullpup
    // A shotgun's scope becomes iron sights.
    if (what == "shotgun") look.top = look.top == 2 ? 0 : look.top;
    return look;
}

// A long gun in side view, muzzle to the right, `len` pixels long. Its
// kind gives its build: a submachine gun is short with a tall, boxy
// receiver and a cocking tube over its stub of a barrel; a sniper rifle
// carries a long scope with wide lenses and a bolt knob; a machine gun a
// heavy jacketed barrel, a raised feed cover and a bipod; a shotgun a
// pump slide under its barrel; an air rifle a thin barrel over its air
// cylinder and a ring sight. The model's look varies the rest.
void LongGun(QPainter& p, const QString& what, double len, bool magazine, double y,
             const GunLook& look) {
    // end is the muzzle's x. Every kind's length stays below 108, so the muzzle lies before 112
    // and a brake, reaching 4 beyond it, still fits the 117-wide slot.
    const double x0 = 4, end = x0 + len;
    const bool bullpup = look.stock == 3;
    const bool compact = what == "smg";
    p.setPen(QPen(Dark, 1));
    // Receiver (a bullpup's body reaches back to the shoulder), grip.
    const double rx = bullpup ? x0 : x0 + len * (compact ? 0.26 : 0.2);
    const double rlen = bullpup ? len * 0.5 : len * (compact ? 0.42 : 0.35);
    // A submachine gun's receiver is 12 tall from y − 5, against 8 from y − 2 for the others.
    const double rTop = compact ? y - 5 : y - 2, rHeight = compact ? 12 : 8;
    const double gx = bullpup ? x0 + len * 0.36 : rx + rlen * 0.15;
    const double mx = bullpup ? x0 + len * 0.18 : gx + 12;
    // Stock.
    p.setBrush(look.furniture);
    if (look.stock == 0) {
        p.drawPolygon(QPolygonF() << QPointF(x0, y + 2) << QPointF(rx, y) << QPointF(rx, y + 7)
                                  << QPointF(x0, y + 11));
    } else if (look.stock == 1) {
        QPainterPath frame;
        frame.addPolygon(QPolygonF() << QPointF(x0, y) << QPointF(rx, y - 1) << QPointF(rx, y + 7)
                                     << QPointF(x0, y + 12) << QPointF(x0, y));
        // With the odd-even rule, the inner rectangle becomes a hole in the skeleton stock.
        frame.addRect(QRectF(x0 + 3, y + 2.5, rx - x0 - 7, 4));  // the hole of the frame
        frame.setFillRule(Qt::OddEvenFill);
        p.drawPath(frame);
    } else if (look.stock == 2) {
        p.drawRect(QRectF(x0 + 3, y + 1, rx - x0 - 3, 3));  // the tube
        p.drawRect(QRectF(x0, y - 1, 5, 12));               // the butt
    } else {
        // A bullpup's body already reaches the shoulder, so it only needs a butt plate.
        p.drawRect(QRectF(x0, y - 2, 4, 12));  // the butt plate
    }
    // A bullpup's body takes the furniture colour; a normal receiver is steel.
    p.setBrush(bullpup ? look.furniture : Steel);
    p.drawRect(QRectF(rx, rTop, rlen, rHeight));
    const double barrelX = rx + rlen;
    const double bore = what == "shotgun" || what == "mg"      ? 4.5
                        : what == "sniper" || what == "airgun" ? 2
                                                               : 3;
    p.setBrush(Steel);
    p.drawRect(QRectF(barrelX, y - 1, end - barrelX, bore));
    // Handguard over the barrel's first part.
    const double guardLen = len * (bullpup ? 0.18 : compact ? 0.16 : 0.26);
    // The handguard covers the barrel's first 16 % to 26 %; the railed one gets ribs every 3
    // pixels.
    if (look.guard == 1) {
        p.setBrush(look.furniture);
        p.drawRoundedRect(QRectF(barrelX, y - 2, guardLen, 7), 3, 3);
    } else if (look.guard == 2) {
        p.setBrush(Shade(Steel, 0.9));
        p.drawRect(QRectF(barrelX, y - 3, guardLen, 8));
        for (double x = barrelX + 2; x < barrelX + guardLen - 1; x += 3)
            p.drawLine(QPointF(x, y - 3), QPointF(x, y - 1));
    }
    // What the kind carries along its barrel.
    if (compact) {
        p.setBrush(Shade(Steel, 1.1));
        p.drawRect(QRectF(barrelX - 2, y - 5, len * 0.22, 3));  // cocking tube
    } else if (what == "mg") {
        QPainterPath jacket;
        // The jacket's small rectangles become vent holes through the odd-even fill.
        jacket.addRect(QRectF(barrelX, y - 3, len * 0.3, 8));
        for (double x = barrelX + 3; x < barrelX + len * 0.3 - 3; x += 5)
            jacket.addRect(QRectF(x, y - 1, 2.5, 3));
        jacket.setFillRule(Qt::OddEvenFill);
        p.setBrush(Shade(Steel, 0.85));
        p.drawPath(jacket);
        p.setBrush(Shade(Steel, 1.15));
        // The mg's feed cover is raised above the middle 70 % of the receiver.
        p.drawRect(QRectF(rx + rlen * 0.15, y - 6, rlen * 0.7, 4));  // feed cover
    } else if (what == "shotgun") {
        p.setBrush(Shade(Steel, 0.8));
        // The shotgun's magazine tube stops 8 % of the length short of the muzzle; the ribbed pump
        // slide starts 8 % in.
        p.drawRect(QRectF(barrelX, y + 3, end - barrelX - len * 0.08, 3));  // the tube
        p.setBrush(look.furniture);
        const double pump = barrelX + len * 0.08;
        p.drawRoundedRect(QRectF(pump, y + 1, len * 0.2, 7), 2, 2);
        for (double x = pump + 3; x < pump + len * 0.2 - 2; x += 3)
            p.drawLine(QPointF(x, y + 2), QPointF(x, y + 7));
    } else if (what == "airgun") {
        p.setBrush(Shade(Steel, 1.2));
        p.drawRoundedRect(QRectF(barrelX + 1, y + 1.5, len * 0.3, 4.5), 2, 2);  // air cylinder
        p.setBrush(Steel);
        p.drawRect(QRectF(end - len * 0.12, y - 2, len * 0.12, 4));  // barrel sleeve
        p.drawRect(QRectF(end - 5, y - 5, 4, 3));                    // tunnel front sight
        p.setBrush(look.furniture);
        p.drawPolygon(QPolygonF() << QPointF(x0, y + 9) << QPointF(x0 + 5, y + 10)
                                  << QPointF(x0 + 3, y + 17)
                                  << QPointF(x0 - 1, y + 17));  // hooked butt plate
    }
    // Under the barrel: a grenade launcher or a second, shot barrel.
    if (look.under == "launcher") {
        // Under-barrel items are drawn before the grip and magazine, which then overlap them.
        p.setBrush(Olive);
        p.drawRect(QRectF(barrelX + 1, y + 4, len * 0.3, 6));
        p.drawRect(QRectF(barrelX + len * 0.08, y + 10, 4, 4));  // its trigger
    } else if (look.under == "tube") {
        p.setBrush(Shade(Steel, 0.8));
        p.drawRect(QRectF(barrelX + 1, y + 4, len * 0.34, 4));
    }
    // Grip and trigger guard.
    p.setBrush(Dark);
    p.drawPolygon(QPolygonF() << QPointF(gx, y + 6) << QPointF(gx + 6, y + 6)
                              << QPointF(gx + 4, y + 16) << QPointF(gx - 2, y + 15));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(gx + 5, y + 5, 7, 7), 180 * 16, 180 * 16);
    // Magazine or belt box (a shotgun's load rides in its tube, an air
    // rifle's in its cylinder).
    if (magazine && what != "shotgun" && what != "airgun") {
        // An mg always gets the belt box whatever look.magazine says; other kinds get a curved,
        // straight or short box by the look.
        p.setBrush(Shade(Steel, 0.8));
        if (what == "mg") {
            p.drawRect(QRectF(mx, y + 6, 14, 12));
        } else if (look.magazine == 0) {
            p.drawPolygon(QPolygonF() << QPointF(mx, y + 6) << QPointF(mx + 6, y + 6)
                                      << QPointF(mx + 11, y + 17) << QPointF(mx + 5, y + 19));
        } else if (look.magazine == 1) {
            p.drawRect(QRectF(mx, y + 6, 6, 13));
        } else {
            p.drawRect(QRectF(mx, y + 6, 7, 7));
        }
    }
    // On top.
    p.setBrush(Shade(Steel, 1.15));
    // A sniper rifle takes this branch before look.top is consulted.
    if (what == "sniper") {
        // A long scope with wide lenses at both ends, and the bolt's knob.
        const double sx = rx + rlen * 0.05, slen = len * 0.36;
        p.drawRect(QRectF(sx, y - 7, slen, 5));
        p.drawRect(QRectF(sx - 2, y - 8, 5, 7));
        p.drawRect(QRectF(sx + slen - 4, y - 8.5, 6, 8.5));
        p.drawRect(QRectF(sx + slen * 0.3, y - 2, 3, 1));
        p.drawRect(QRectF(sx + slen * 0.65, y - 2, 3, 1));
        p.setPen(QPen(QColor(120, 170, 210), 1));
        // A blue line at the scope's front marks the lens.
        p.drawLine(QPointF(sx + slen + 2.5, y - 7.5), QPointF(sx + slen + 2.5, y - 1));  // the lens
        p.setPen(QPen(Dark, 1));
        // The bolt handle slants down from the receiver to its round knob.
        p.drawLine(QPointF(rx + rlen * 0.8, y + 2), QPointF(rx + rlen * 0.86, y + 7));
        p.setBrush(Dark);
        p.drawEllipse(QPointF(rx + rlen * 0.87, y + 8), 2, 2);
    } else if (look.top == 1) {
        QPainterPath handle;
        // The odd-even fill turns the inner rectangle into the gap of the carry handle.
        handle.addRect(QRectF(rx + rlen * 0.2, rTop - 5, rlen * 0.6, 5));
        handle.addRect(QRectF(rx + rlen * 0.2 + 2, rTop - 3, rlen * 0.6 - 4, 2));
        handle.setFillRule(Qt::OddEvenFill);
        p.drawPath(handle);
    } else if (look.top == 2) {
        // A short sight tube on two rings.
        const double sx = rx + rlen * 0.15, slen = len * 0.17;
        p.drawRect(QRectF(sx, rTop - 5, slen, 4));
        p.drawRect(QRectF(sx + 2, rTop - 1, 2, 1));
        p.drawRect(QRectF(sx + slen - 4, rTop - 1, 2, 1));
        p.setPen(QPen(QColor(120, 170, 210), 1));
        p.drawLine(QPointF(sx + slen + 0.5, rTop - 5),
                   QPointF(sx + slen + 0.5, rTop - 1));  // the lens
        p.setPen(QPen(Dark, 1));
    } else if (look.top == 3) {
        p.drawRect(QRectF(rx + 2, rTop - 1, rlen - 4, 1));  // the rail
        p.drawRect(QRectF(rx + rlen * 0.4, rTop - 5, 7, 5));
    } else if (what != "airgun") {
        p.drawRect(QRectF(rx + rlen - 4, rTop - 2, 2, 2));  // rear sight
    }
    // The air rifle's ring sight is added on top of whichever top the look chose.
    if (what == "airgun") {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(rx + 4, rTop - 4), 2.5, 2.5);  // ring sight
        p.drawRect(QRectF(rx + 3, rTop - 1.5, 2, 1.5));
    }
    p.setBrush(Dark);
    p.drawRect(QRectF(end - 3, y - 3, 2, 2));  // front sight
    // Muzzle.
    if (look.muzzle == 1) {
        // A flash hider is a short block reaching 3 pixels past the muzzle.
        p.drawRect(QRectF(end - 1, y - 2, 4, 5));
    } else if (look.muzzle == 2) {
        // A brake is a 6-wide block with a steel slot line through it.
        p.drawRect(QRectF(end - 2, y - 2.5, 6, 6));
        p.setPen(QPen(Steel, 1));
        p.drawLine(QPointF(end + 1, y - 2), QPointF(end + 1, y + 3));
    }
    // The mg's bipod legs splay from 85 % of the length down to y + 17.
    if (what == "mg") {  // bipod
        p.setPen(QPen(Dark, 2));
        p.drawLine(QPointF(x0 + len * 0.85, y + 2), QPointF(x0 + len * 0.78, y + 17));
        p.drawLine(QPointF(x0 + len * 0.85, y + 2), QPointF(x0 + len * 0.92, y + 17));
    }
}

// How long a long gun of a kind is drawn, from 4 pixels in: a
// submachine gun well short of a carbine, a sniper rifle the longest; the
// item's own seed picks a length within the kind's span.
double LongGunLength(const QString& what, uint32_t seed) {
    // Spans: smg 60..68, sniper 100..108, mg 96..108, any other kind 88..104, each with the top
    // excluded. The seed is the item code's, so one item always keeps one length.
    if (what == "smg") return 60 + Noise(seed) * 8;
    if (what == "sniper") return 100 + Noise(seed) * 8;
    if (what == "mg") return 96 + Noise(seed) * 12;
    return 88 + Noise(seed) * 16;
}

// The label is right-aligned in the bottom 11 rows, on a mostly opaque (alpha 200) dark backing
// one pixel wider than the text on the left. An empty label draws nothing.
void Label(QImage& img, const QString& text) {
    if (text.isEmpty()) return;
    int w = FaceWidth(text);
    QPainter(&img).fillRect(img.width() - w - 3, img.height() - 11, w + 3, 11,
                            QColor(20, 22, 18, 200));
    PrintYellow(img, text, img.width() - w - 2, img.height() - 10);
}

}  // namespace

QImage ItemPicture(const QString& code, const QString& what, bool isLong, int capacity,
                   const QString& label, int model, const QString& under) {
    // Long items get the 117-wide slot and others the 42-wide one; both are 42 tall and start
    // transparent.
    const int w = isLong ? 117 : 42, h = 42;
    QImage img = Clear(w, h);
    QPainter p(&img);
    Smooth(p);
    const uint32_t s = TextSeed(code);
    const bool gun = what == "pistol" || what == "revolver" || what == "smg" || what == "rifle" ||
                     what == "sniper" || what == "mg" || what == "shotgun" || what == "launcher" ||
                     what == "airgun";
    if (gun) {
        // Drawn a little squat, then stretched upright so the guns read
        // bold in their slots.
        p.translate(0, 21);
        // The stretch is about row 21, so a gun drawn at y 13 lands near 21 − 8 × 1.45 ≈ 9.4.
        p.scale(1.0, 1.45);
        p.translate(0, -21);
        // The launcher is left out of this list, so launchers always go to Gun.
        const bool longGun = what == "rifle" || what == "sniper" || what == "smg" || what == "mg" ||
                             what == "shotgun" || what == "airgun";
        // A capacity of 0 means the gun is drawn without a magazine.
        if (what == "pistol" || what == "revolver")
            Handgun(p, what, model, 13);
        else if (isLong && longGun)
            LongGun(p, what, LongGunLength(what, s), capacity != 0, 15, LookOf(what, model, under));
        else
            Gun(p, what, isLong ? LongGunLength(what, s) : 32, capacity != 0, isLong ? 15 : 13);
    } else if (what == "grenade" || what == "gren") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(Olive);
        p.drawEllipse(QPointF(w / 2.0, 24), 10, 12);
        p.setBrush(Steel);
        p.drawRect(QRectF(w / 2.0 - 4, 8, 8, 6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(w / 2.0 + 7, 9), 3.5, 3.5);
        for (int k = -1; k <= 1; ++k)
            p.drawLine(QPointF(w / 2.0 - 9, 24 + k * 5), QPointF(w / 2.0 + 9, 24 + k * 5));
    } else if (what == "shell40" || what == "shells") {
        // Three red shotgun shells, or two brass 40 mm rounds, spaced 12 apart about the slot's
        // centre.
        int n = what == "shells" ? 3 : 2;
        for (int k = 0; k < n; ++k) {
            double x = w / 2.0 - (n - 1) * 6 + k * 12;
            p.setPen(QPen(Dark, 1));
            p.setBrush(what == "shells" ? QColor(190, 40, 30) : QColor(200, 170, 70));
            p.drawRoundedRect(QRectF(x - 4.5, 10, 9, 22), what == "shells" ? 1 : 4, 4);
            p.setBrush(QColor(200, 160, 80));
            p.drawRect(QRectF(x - 4.5, 27, 9, 6));
        }
    } else if (what == "blade" || what == "knife") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(QColor(200, 204, 210));
        p.drawPolygon(QPolygonF() << QPointF(8, 24) << QPointF(30, 20) << QPointF(37, 16)
                                  << QPointF(30, 26) << QPointF(8, 27));
        p.setBrush(Dark);
        p.drawRect(QRectF(3, 21, 7, 8));
        p.drawRect(QRectF(9, 19, 2, 12));
    } else if (what == "bow") {
        p.setPen(QPen(Wood, 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(w / 2.0 - 30, 4, 60, 60), 20 * 16, 140 * 16);
        p.setPen(QPen(QColor(220, 220, 220), 1));
        p.drawLine(QPointF(w / 2.0 - 28, 22), QPointF(w / 2.0 + 28, 22));
    } else if (what == "arrows" || what == "darts") {
        p.setPen(QPen(Wood, 1.5));
        for (int k = 0; k < 3; ++k) p.drawLine(QPointF(6, 14 + k * 6), QPointF(36, 12 + k * 6));
        p.setPen(QPen(QColor(200, 40, 40), 2));
        for (int k = 0; k < 3; ++k) p.drawLine(QPointF(6, 14 + k * 6), QPointF(10, 14 + k * 6));
    } else if (what == "dig") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(Wood);
        // The handle is 90 long in a long slot and 30 in a short one, with the 16-wide head after
        // it.
        double len = isLong ? 90 : 30;
        p.drawRect(QRectF(4, 19, len, 4));
        p.setBrush(Steel);
        p.drawPolygon(QPolygonF() << QPointF(4 + len, 10) << QPointF(4 + len + 14, 12)
                                  << QPointF(4 + len + 16, 21) << QPointF(4 + len + 14, 30)
                                  << QPointF(4 + len, 32));
    } else if (what == "medkit" || what == "med") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(QColor(236, 236, 230));
        p.drawRoundedRect(QRectF(6, 10, 30, 24), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 30));
        p.drawRect(QRectF(18, 14, 6, 16));
        p.drawRect(QRectF(13, 19, 16, 6));
    } else if (what == "helmet") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(Olive);
        p.drawEllipse(QPointF(21, 22), 16, 15);
        p.setBrush(Shade(Olive, 1.25));
        p.drawEllipse(QPointF(18, 19), 8, 7);
    } else if (what == "vest") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(Mix(Olive, QColor(120, 110, 80), 0.5));
        p.drawPolygon(QPolygonF() << QPointF(9, 4) << QPointF(16, 4) << QPointF(21, 10)
                                  << QPointF(26, 4) << QPointF(33, 4) << QPointF(36, 38)
                                  << QPointF(6, 38));
        p.setBrush(Shade(Olive, 0.8));
        for (int k = 0; k < 3; ++k) p.drawRect(QRectF(9 + k * 8.5, 24, 7, 8));
    } else if (what == "pack") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(QColor(104, 96, 64));
        p.drawRoundedRect(QRectF(7, 6, 28, 32), 5, 5);
        p.setBrush(QColor(84, 78, 50));
        p.drawRoundedRect(QRectF(10, 6, 22, 12), 3, 3);
        p.drawRect(QRectF(12, 24, 18, 10));
    } else if (what == "charge") {
        p.setPen(QPen(Dark, 1));
        p.setBrush(QColor(206, 196, 150));
        p.drawRect(QRectF(6, 12, 30, 18));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(16, 17, 10, 8));
        p.setPen(QPen(QColor(200, 40, 30), 1.5));
        p.drawLine(QPointF(26, 21), QPointF(38, 10));
    } else if (what == "magazine") {
        // Magazines are scaled up 1.3 x 1.2 about (21, 21).
        p.translate(21, 21);
        p.scale(1.3, 1.2);
        p.translate(-21, -21);
        p.setPen(QPen(Dark, 1));
        p.setBrush(Steel);
        // The item's seed bends the magazine's lower end by 0 to 6 pixels.
        double bend = Noise(s, 1) * 6;
        p.drawPolygon(QPolygonF() << QPointF(15, 6) << QPointF(25, 6) << QPointF(28 + bend, 34)
                                  << QPointF(18 + bend, 35));
        p.setBrush(QColor(200, 160, 70));
        p.drawRect(QRectF(16, 4, 8, 3));
    } else {  // anything else: a marked crate
        // Any kind not listed above falls through to a crate.
        p.setPen(QPen(Dark, 1));
        p.setBrush(QColor(96, 104, 70));
        p.drawRect(QRectF(w / 2.0 - 15, 8, 30, 26));
        p.drawLine(QPointF(w / 2.0 - 15, 14), QPointF(w / 2.0 + 15, 14));
    }
    // The painter ends before Label, which fills with its own painter and then calls PrintYellow.
    p.end();
    Label(img, label);
    return img;
}

// Twelve 42-pixel cells on a 50-pixel pitch, 3 across and 4 down, fill exactly 142 x 192 (100 + 42
// and 150 + 42).
QImage PackGrid(int capacity) {
    QImage img = Blank(142, 192);
    // The plate's grain seed depends on the capacity, so different pack sizes differ slightly in
    // texture.
    Plate(img, img.rect(), 40 + capacity);
    for (int k = 0; k < 12; ++k) {
        int c = k % 3, r = k / 3;
        QRect cell(50 * c, 50 * r, 42, 42);
        // Cells open row by row: capacity 5 opens the top row and the first two of the second, 12
        // or more opens all, and 0 or less opens none.
        if (k < capacity) {
            QPainter(&img).fillRect(cell, QColor(34, 38, 28));
            Bevel(img, cell, false);
        } else {
            // Stitched canvas where the pack has no room.
            QPainter(&img).fillRect(cell, QColor(86, 80, 56));
            for (int y = cell.top(); y <= cell.bottom(); y += 4)
                for (int x = cell.left(); x <= cell.right(); x += 2)
                    img.setPixel(x, y, QColor(70, 64, 44).rgb());
        }
    }
    return img;
}

}  // namespace bv::art
