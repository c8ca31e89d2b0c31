// The picture sheets the battle window paints from, and the art of the
// windows themselves. Loaded once, on first use, from the program's
// embedded sheets, used in place; a missing one is a GameError naming it.
#pragma once

#include <QImage>

namespace bv {

struct Depot {
    QImage map;      // picMap, 640 x 640: ground tiles, column = Tile, row = Kind
    QImage people;   // picPeople, 640 x 320: figures, masks 160 below
    QImage sprites;  // picSprites, 640 x 320: markers, masks 160 below
    QImage forest;   // picForest, 440 x 40: canopy, masks 20 below
    QImage script;   // picScript, 450 x 16: the bitmap font
};

// The one depot, loaded on first call.
const Depot& Sheets();

// A piece of window art by its name (art/sheet_names.h), checked to be w x h.
QImage WindowArt(const char* name, int w, int h);

}  // namespace bv
