/*
 * Gives every slot picture of the info window a fixed home by slot number, and makes the window's
 * small art: button faces come from the program's sheets, and the arrows are drawn here.
 */
#include "info/info_layout.h"

#include <cstdio>

#include "art/sheet_names.h"
#include "content/records.h"
#include "drawing/depot.h"
#include "platform/raster.h"

namespace bv {

SlotHome SlotHomeOf(int slot) {
    constexpr int Long = 117, Short = 42, Tall = 42;
    switch (slot) {
    // Hands and sides are long. The drag slot is matched here, before the ranges below.
    case 0: return {152, 218, Long, Tall, true};
    case 1: return {27, 218, Long, Tall, true};
    case 2: return {152, 268, Long, Tall, true};
    case 3: return {27, 268, Long, Tall, true};
    case 4: return {227, 120, Short, Tall};
    case 5: return {227, 168, Short, Tall};
    case 6: return {277, 168, Short, Tall};
    case 7: return {27, 68, Short, Tall};
    case 8: return {27, 118, Short, Tall};
    case 9: return {27, 168, Short, Tall};
    case SlotDrag: return {504, 144, Short, Tall, true};
    default: break;
    }
    // Three columns 50 pixels apart, so pack slot k = 4 sits at (327, 268).
    if (slot >= SlotPackFirst && slot <= SlotPackLast) {
        const int k = slot - SlotPackFirst;
        return {277 + 50 * (k % 3), 218 + 50 * (k / 3), Short, Tall};
    }
    if (slot >= SlotSpareFirst && slot < SlotGroundFirst)
        return {8 + 16 * (slot - SlotSpareFirst), 624, 9, 10};
    // Ten to a page, at the same places on every page.
    if (slot >= SlotGroundFirst && slot <= SlotGroundLast)
        return {622, 68 + 50 * ((slot - SlotGroundFirst) % 10), Long, Tall, true};
    // Any other number gets an all-zero box.
    return {};
}

QImage ButtonFace(int n) {
    char name[64];
    // The face's name is the sheet pattern with n filled in; a missing face, or one of the wrong
    // size, throws a GameError.
    std::snprintf(name, sizeof name, art::ButtonPattern, n);
    return WindowArt(name, 60, 19);
}

QImage ArrowPicture(bool up) {
    QImage img = MakeSurface(14, 12, Rgb(24, 44, 79));
    OutlineBox(img, 0, 0, 13, 11, Rgb(55, 89, 140));
    // A triangle five rows high, its point up or down.
    for (int row = 0; row < 5; ++row) {
        // Row 0 is the 2-pixel tip and row 4 the 10-pixel base. Up puts the tip at y 3, down puts
        // it at y 8.
        const int y = up ? 3 + row : 8 - row;
        FillBox(img, 6 - row, y, 7 + row, y, Rgb(205, 197, 100));
    }
    return img;
}

}  // namespace bv
