/*
 * Finds a sheet by comparing each embedded table entry's name in turn, and wraps the first match's
 * bytes as a picture.
 */
#include "art/sheets.h"

#include <cstring>

namespace bv::art {

QImage Sheet(const char* name) {
    for (int i = 0; i < EmbeddedSheetCount; ++i) {
        const EmbeddedSheet& s = EmbeddedSheets[i];
        // Each row holds width pixels of four bytes, which gives the stride on the next line.
        if (std::strcmp(s.name, name) == 0)
            return QImage(s.pixels, s.width, s.height, s.width * 4, QImage::Format_RGB32);
    }
    return QImage();
}

}  // namespace bv::art
