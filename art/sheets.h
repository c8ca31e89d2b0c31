// The window sheets, embedded in the program as raw 32-bit pixels
// (0xffRRGGBB, row by row) and used in place: no sheet is decoded or
// copied to be drawn from.
#pragma once

#include <QImage>

namespace bv::art {

struct EmbeddedSheet {
    const char* name;  // as in art/sheet_names.h
    int width;
    int height;
    const unsigned char* pixels;
};

// Every sheet, in the table the art generator writes (sheets_data.cpp in
// the build tree).
extern const EmbeddedSheet EmbeddedSheets[];
extern const int EmbeddedSheetCount;

// The sheet of that name as a read-only picture over the program's own
// bytes, or a null picture for a name the program does not carry.
QImage Sheet(const char* name);

}  // namespace bv::art
