// The figure sheet, the marker sheet and the canopy strip: masked sprites
// drawn on black with their masks beside them.
#pragma once

#include <QImage>

namespace bv::art {

QImage FigureSheet();  // 640 x 320
QImage MarkerSheet();  // 640 x 320
QImage CanopyStrip();  // 440 x 40
// One figure on transparency: side 0..3 (3 is the spare set), stance, facing.
QImage Figure(int side, int stance, int facing);

}  // namespace bv::art
