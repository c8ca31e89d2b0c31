#include "screen/depot.h"

#include <string>

#include "art/sheet_names.h"
#include "art/sheets.h"
#include "content/checked.h"
#include "platform/raster.h"

namespace bv {

namespace {

// A sheet carried by the program; one that is missing or of the wrong size
// is a broken build, reported like any missing picture.
QImage FromResource(const char* resource, int w, int h) {
    art::initResources();
    QImage img(resource);
    if (img.isNull())
        throw GameError(std::string(resource) + ": picture sheet missing from the program");
    if (img.width() != w || img.height() != h)
        throw GameError(std::string(resource) + ": picture sheet is " + std::to_string(img.width()) +
                        " x " + std::to_string(img.height()) + ", expected " + std::to_string(w) +
                        " x " + std::to_string(h));
    return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

const Depot& Sheets() {
    static const Depot depot = [] {
        Depot d;
        d.map = FromResource(art::Terrain, 640, 640);
        d.people = FromResource(art::Figures, 640, 320);
        d.sprites = FromResource(art::Markers, 640, 320);
        d.forest = FromResource(art::Canopy, 440, 40);
        d.script = FromResource(art::Font, 450, 16);
        return d;
    }();
    return depot;
}

QImage WindowArt(const char* resource, int w, int h) { return FromResource(resource, w, h); }

}  // namespace bv
