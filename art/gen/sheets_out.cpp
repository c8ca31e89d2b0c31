/*
 * Collects every window sheet as name and image pairs. The terrain, figure, font and panel
 * pictures have fixed names, and four bars and sixteen button faces are then appended under
 * generated names.
 */
#include "art/gen/sheets_out.h"

#include "art/gen/font.h"
#include "art/gen/panels.h"
#include "art/gen/sprites.h"
#include "art/gen/terrain.h"

namespace bv::art {

std::vector<NamedImage> WindowSheets() {
    std::vector<NamedImage> out = {
        {"terrain", TerrainSheet()},
        {"figures", FigureSheet()},
        {"markers", MarkerSheet()},
        {"canopy", CanopyStrip()},
        {"font", FontSheet()},
        {"digits", DigitStrip()},
        {"slate_u", SlateU()},
        {"slate_l", SlateL()},
        {"slate_r", SlateR()},
        {"slate_d", SlateD()},
        {"mark_h", MarkH()},
        {"mark_v", MarkV()},
        {"bars", BarsFrame()},
        {"wunder", DurabilityUnder()},
        {"wcover", DurabilityCover()},
        {"progress_bar", ProgressBar()},
        {"progress_frame", ProgressFrame()},
        {"info_background", InfoBackground()},
    };
    for (int k = 0; k < 4; ++k) out.push_back({QString("bar%1").arg(k), Bar(k)});
    // Button names are padded to two digits, so k = 7 gives "button07", while bar names are not:
    // "bar0" to "bar3".
    for (int k = 0; k < 16; ++k)
        out.push_back({QString("button%1").arg(k, 2, 10, QChar('0')), ButtonFace(k)});
    return out;
}

}  // namespace bv::art
