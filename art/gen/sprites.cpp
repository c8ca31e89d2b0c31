#include "art/gen/sprites.h"

#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <functional>

#include "art/gen/paint.h"
#include "art/gen/terrain.h"

namespace bv::art {

namespace {

constexpr int T = 20;

// Screen steps of the eight facings: east, west, north, south, north-east,
// south-east, south-west, north-west.
const int StepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
const int StepY[8] = {0, 0, -1, 1, -1, 1, 1, -1};

struct Colours {
    QColor uniform, helmet, skin;
    bool bareHead;
};

Colours SideColours(int side) {
    switch (side) {
    case 0: return {{64, 104, 206}, {36, 60, 130}, {226, 186, 150}, false};   // the squad
    case 1: return {{196, 62, 44}, {112, 34, 24}, {214, 172, 136}, false};    // enemies
    case 2: return {{228, 206, 112}, {110, 76, 40}, {230, 190, 150}, true};   // civilians
    default: return {{150, 150, 150}, {90, 90, 90}, {210, 180, 150}, false};  // spare set
    }
}

// Draws one figure facing east around the origin; the caller rotates.
// Stances read by outline: prone is long, crouch a small round lump with
// knees ahead, walk has wide shoulders over a short step, run leans far
// forward with one leg trailing.
void DrawFigure(QPainter& p, const Colours& c, int stance) {
    const QColor rim(22, 22, 22), gun(104, 104, 110);
    const QColor leg = Shade(c.uniform, 0.62), head = c.bareHead ? c.skin : c.helmet;
    p.setPen(QPen(rim, 0.8));
    auto oval = [&](QPointF at, double rx, double ry, const QColor& fill) {
        p.setBrush(fill);
        p.drawEllipse(at, rx, ry);
    };
    auto rifle = [&](QPointF from, QPointF to) {
        p.setPen(QPen(rim, 3.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to);
        p.setPen(QPen(gun, 1.6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to);
        p.setPen(QPen(rim, 0.8));
    };
    switch (stance) {
    case 0:  // prone: stretched out along the facing, legs apart behind
        oval({-6.5, -2.8}, 3.2, 1.5, leg);
        oval({-6.5, 2.8}, 3.2, 1.5, leg);
        oval({-1.0, 0}, 5.6, 3.4, c.uniform);
        oval({3.2, -3.2}, 2.4, 1.3, c.uniform);  // elbows forward
        oval({3.2, 3.2}, 2.4, 1.3, c.uniform);
        rifle({4.0, 1.6}, {9.8, 1.6});
        oval({5.0, 0}, 2.6, 2.6, head);
        break;
    case 1:  // crouch: small and round, knees forward
        oval({3.4, -2.8}, 2.0, 1.9, leg);
        oval({3.4, 2.8}, 2.0, 1.9, leg);
        oval({-1.2, 0}, 4.2, 4.6, c.uniform);
        rifle({0.5, 2.2}, {8.4, 0.4});
        oval({-0.4, 0}, 2.6, 2.6, head);
        break;
    case 2:  // walk: upright, wide shoulders, feet a short step apart
        oval({2.6, -2.2}, 1.9, 1.3, leg);
        oval({-2.6, 2.2}, 1.9, 1.3, leg);
        oval({0, 0}, 3.0, 7.0, c.uniform);
        rifle({0.5, 3.4}, {9.0, 3.4});
        oval({0.3, 0}, 2.9, 2.9, head);
        break;
    default:  // run: bent far forward in a long stride, shoulders turned,
              // the rifle carried slantwise across the chest, arms pumping
        oval({-6.4, 2.4}, 3.6, 1.5, leg);  // trailing leg
        oval({6.2, -2.2}, 2.4, 1.4, leg);
        oval({1.6, 0}, 3.4, 4.2, c.uniform);
        oval({-2.4, 4.6}, 2.2, 1.3, c.uniform);  // the arm swung back
        oval({5.0, -4.2}, 1.9, 1.3, c.uniform);  // the arm pumping forward
        rifle({-2.6, -5.6}, {6.4, 5.4});
        oval({3.6, 0}, 2.6, 2.6, head);
        break;
    }
    if (!c.bareHead) {  // a glint on the helmet
        p.setPen(Qt::NoPen);
        p.setBrush(Shade(c.helmet, 1.7));
        double hx = stance == 0 ? 4.4 : stance == 1 ? -0.8 : stance == 2 ? -0.2 : 3.0;
        p.drawEllipse(QPointF(hx, -0.8), 0.9, 0.9);
    }
}

QImage Sprite(const std::function<void(QPainter&)>& draw, double angle = 0) {
    QImage img = Clear(T, T);
    QPainter p(&img);
    Smooth(p);
    p.translate(10, 10);
    p.rotate(angle);
    draw(p);
    p.end();
    return img;
}

void Place(QImage& sheet, QImage drawing, int col, int row, int maskOffset, bool rim = true) {
    if (rim) Outline(drawing, QColor(16, 16, 16));
    SplitSprite(drawing, sheet, col * T, row * T, maskOffset);
}

}  // namespace

QImage Figure(int side, int stance, int facing) {
    double angle = std::atan2(StepY[facing], StepX[facing]) * 180 / M_PI;
    Colours c = SideColours(side);
    return Sprite([&](QPainter& p) { DrawFigure(p, c, stance); }, angle);
}

QImage FigureSheet() {
    QImage sheet = Blank(640, 320);
    // Masks start white: empty cells keep the field untouched.
    QPainter(&sheet).fillRect(0, 160, 640, 160, Qt::white);
    for (int facing = 0; facing < 8; ++facing) {
        for (int side = 0; side < 3; ++side)
            for (int stance = 0; stance < 4; ++stance)
                Place(sheet, Figure(side, stance, facing), side * 4 + stance, facing, 160);
        Place(sheet, Figure(3, 2, facing), 12, facing, 160);
    }
    return sheet;
}

QImage MarkerSheet() {
    QImage sheet = Blank(640, 320);
    QPainter(&sheet).fillRect(0, 160, 640, 160, Qt::white);
    // 12: an explosive charge with its detonator light.
    Place(sheet, Sprite([](QPainter& p) {
              p.setPen(QPen(QColor(30, 30, 30), 0.8));
              p.setBrush(QColor(206, 196, 150));
              p.drawRect(QRectF(-6, -4, 12, 8));
              p.setBrush(QColor(60, 60, 60));
              p.drawRect(QRectF(-2.5, -2.5, 5, 5));
              p.setPen(QPen(QColor(40, 40, 40), 1));
              p.drawLine(QPointF(-6, -1), QPointF(6, -1));
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(255, 40, 30));
              p.drawEllipse(QPointF(0, 0), 1.4, 1.4);
          }),
          12, 0, 160);
    // 13: a weapon lying on the ground.
    Place(sheet, Sprite([](QPainter& p) {
              p.setPen(QPen(QColor(30, 30, 30), 2.4, Qt::SolidLine, Qt::FlatCap));
              p.drawLine(QPointF(-8, 3), QPointF(8, -3));
              p.setPen(QPen(QColor(120, 84, 48), 3.2, Qt::SolidLine, Qt::FlatCap));
              p.drawLine(QPointF(-8, 3), QPointF(-3.5, 1.3));
              p.setPen(QPen(QColor(50, 50, 50), 2, Qt::SolidLine, Qt::FlatCap));
              p.drawLine(QPointF(0, 0), QPointF(1.2, 3.5));
          }),
          13, 0, 160);
    // 14: a fallen fighter in a pool of blood.
    Place(sheet,
          Sprite(
              [](QPainter& p) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(120, 14, 10));
                  p.drawEllipse(QPointF(1.5, 1.5), 7.5, 5.5);
                  p.setPen(QPen(QColor(22, 22, 22), 0.8));
                  p.setBrush(QColor(96, 92, 80));
                  p.drawEllipse(QPointF(-1, 0), 6, 3.4);
                  p.drawEllipse(QPointF(-2, -4), 3, 1.2);
                  p.drawEllipse(QPointF(3, 4), 3, 1.2);
                  p.setBrush(QColor(150, 130, 110));
                  p.drawEllipse(QPointF(6, -1), 2.5, 2.5);
              },
              25),
          14, 0, 160);
    // 15: a red cross; 16: a green ring; 17: a green crosshair.
    Place(sheet, Sprite([](QPainter& p) {
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(220, 30, 30));
              p.drawRect(QRectF(-2, -7, 4, 14));
              p.drawRect(QRectF(-7, -2, 14, 4));
          }),
          15, 0, 160);
    Place(sheet, Sprite([](QPainter& p) {
              p.setPen(QPen(QColor(40, 220, 60), 2));
              p.setBrush(Qt::NoBrush);
              p.drawEllipse(QPointF(0, 0), 6.5, 6.5);
          }),
          16, 0, 160);
    Place(sheet, Sprite([](QPainter& p) {
              p.setPen(QPen(QColor(40, 220, 60), 1.4));
              p.setBrush(Qt::NoBrush);
              p.drawEllipse(QPointF(0, 0), 5, 5);
              p.drawLine(QPointF(-9, 0), QPointF(-2.5, 0));
              p.drawLine(QPointF(2.5, 0), QPointF(9, 0));
              p.drawLine(QPointF(0, -9), QPointF(0, -2.5));
              p.drawLine(QPointF(0, 2.5), QPointF(0, 9));
          }),
          17, 0, 160);
    return sheet;
}

QImage CanopyStrip() {
    QImage strip = Blank(440, 40);
    QPainter(&strip).fillRect(0, 20, 440, 20, Qt::white);
    for (int tile = 0; tile < 22; ++tile) SplitSprite(TreeCrown(tile), strip, tile * T, 0, 20);
    return strip;
}

}  // namespace bv::art
