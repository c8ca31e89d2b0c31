#include "drawing/depot.h"

#include <string>

#include "art/sheet_names.h"
#include "art/sheets.h"
#include "content/checked.h"
#include "platform/raster.h"

namespace bv {

namespace {

// A sheet carried by the program; one that is missing or of the wrong size
// is a broken build, reported like any missing picture.
QImage FromProgram(const char* name, int w, int h) {
    QImage img = art::Sheet(name);
    if (img.isNull())
        throw GameError(std::string(name) + ": picture sheet missing from the program");
    if (img.width() != w || img.height() != h)
        throw GameError(std::string(name) + ": picture sheet is " + std::to_string(img.width()) +
                        " x " + std::to_string(img.height()) + ", expected " + std::to_string(w) +
                        " x " + std::to_string(h));
    return img;
}

}  // namespace

const Depot& Sheets() {
    static const Depot depot = [] {
        Depot d;
        d.map = FromProgram(art::Terrain, 640, 640);
        d.people = FromProgram(art::Figures, 640, 320);
        d.sprites = FromProgram(art::Markers, 640, 320);
        d.forest = FromProgram(art::Canopy, 440, 40);
        d.script = FromProgram(art::Font, 450, 16);
        return d;
    }();
    return depot;
}

QImage WindowArt(const char* name, int w, int h) { return FromProgram(name, w, h); }

}  // namespace bv
