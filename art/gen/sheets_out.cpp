#include "art/gen/sheets_out.h"

#include "art/gen/font.h"
#include "art/gen/panels.h"
#include "art/gen/sprites.h"
#include "art/gen/terrain.h"

namespace bv::art {

std::vector<NamedImage> WindowSheets() {
    std::vector<NamedImage> out = {
        {"terrain.png", TerrainSheet()},
        {"figures.png", FigureSheet()},
        {"markers.png", MarkerSheet()},
        {"canopy.png", CanopyStrip()},
        {"font.png", FontSheet()},
        {"digits.png", DigitStrip()},
        {"slate_u.png", SlateU()},
        {"slate_l.png", SlateL()},
        {"slate_r.png", SlateR()},
        {"slate_d.png", SlateD()},
        {"mark_h.png", MarkH()},
        {"mark_v.png", MarkV()},
        {"bars.png", BarsFrame()},
        {"wunder.png", DurabilityUnder()},
        {"wcover.png", DurabilityCover()},
        {"progress_bar.png", ProgressBar()},
        {"progress_frame.png", ProgressFrame()},
        {"info_background.png", InfoBackground()},
    };
    for (int k = 0; k < 4; ++k) out.push_back({QString("bar%1.png").arg(k), Bar(k)});
    for (int k = 0; k < 16; ++k)
        out.push_back({QString("button%1.png").arg(k, 2, 10, QChar('0')), ButtonFace(k)});
    return out;
}

}  // namespace bv::art
