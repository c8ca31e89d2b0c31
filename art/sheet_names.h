// The picture sheets and window art the windows carry, as embedded
// resources made by the art generator. Every name is a Qt resource path.
#pragma once

namespace bv::art {

// Battle window sheets.
inline constexpr const char* Terrain = ":/art/terrain.png";    // 640 x 640, 32 x 32 tiles
inline constexpr const char* Figures = ":/art/figures.png";    // 640 x 320, masks 160 below
inline constexpr const char* Markers = ":/art/markers.png";    // 640 x 320, masks 160 below
inline constexpr const char* Canopy = ":/art/canopy.png";      // 440 x 40
inline constexpr const char* Font = ":/art/font.png";          // 450 x 16
inline constexpr const char* Digits = ":/art/digits.png";      // 50 x 24, 4 rows x 10 columns
inline constexpr const char* SlateU = ":/art/slate_u.png";     // 801 x 10
inline constexpr const char* SlateL = ":/art/slate_l.png";     // 20 x 470
inline constexpr const char* SlateR = ":/art/slate_r.png";     // 20 x 470
inline constexpr const char* SlateD = ":/art/slate_d.png";     // 801 x 200
inline constexpr const char* MarkH = ":/art/mark_h.png";       // 20 x 10
inline constexpr const char* MarkV = ":/art/mark_v.png";       // 10 x 20
inline constexpr const char* BarsFrame = ":/art/bars.png";     // 210 x 31
// Bar pictures 135 x 3: time, energy, health, accuracy.
inline constexpr const char* Bar[4] = {":/art/bar0.png", ":/art/bar1.png", ":/art/bar2.png",
                                       ":/art/bar3.png"};
inline constexpr const char* DurabilityUnder = ":/art/wunder.png";  // 5 x 42
inline constexpr const char* DurabilityCover = ":/art/wcover.png";  // 3 x 40

// Progress window.
inline constexpr const char* ProgressBar = ":/art/progress_bar.png";      // 460 x 3
inline constexpr const char* ProgressFrame = ":/art/progress_frame.png";  // 529 x 67

// Info window: background 760 x 640 and the sixteen button faces
// ":/art/button00.png" .. ":/art/button15.png".
inline constexpr const char* InfoBackground = ":/art/info_background.png";
inline constexpr const char* ButtonPattern = ":/art/button%02d.png";

}  // namespace bv::art
