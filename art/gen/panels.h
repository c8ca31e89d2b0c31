// Window art: the battle window's strips, bottom panel, bars and digits,
// the durability column, the progress window and the info window.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace bv::art {

// Shared panel look, also used by the pictures under pic/.
QColor PanelColour();
void Plate(QImage& img, const QRect& r, uint32_t seed);  // brushed metal
void Bevel(QImage& img, const QRect& r, bool raised);    // one-pixel bevel
void Well(QImage& img, const QRect& r);                  // recessed dark box

QImage SlateU();     // 801 x 10
QImage SlateL();     // 20 x 470
QImage SlateR();     // 20 x 470
QImage SlateD();     // 801 x 200
QImage MarkH();      // 20 x 10
QImage MarkV();      // 10 x 20
QImage BarsFrame();  // 210 x 31
QColor BarColour(int bar);
QImage Bar(int bar);           // 135 x 3
QImage DigitStrip();           // 50 x 24
QImage DurabilityUnder();      // 5 x 42
QImage DurabilityCover();      // 3 x 40
QImage ProgressBar();          // 460 x 3
QImage ProgressFrame();        // 529 x 67
QImage InfoBackground();       // 760 x 640
QImage ButtonFace(int index);  // 60 x 19, 0..15

}  // namespace bv::art
