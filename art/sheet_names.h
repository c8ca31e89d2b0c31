// The picture sheets and window art the windows carry, embedded in the
// program by the art generator. Each is asked for by its name (art::Sheet).
#pragma once

namespace bv::art {

// Battle window sheets.
inline constexpr const char* Terrain = "terrain";  // 640 x 640, 32 x 32 tiles
inline constexpr const char* Figures = "figures";  // 640 x 320, masks 160 below
inline constexpr const char* Markers = "markers";  // 640 x 320, masks 160 below
inline constexpr const char* Canopy = "canopy";    // 440 x 40
inline constexpr const char* Font = "font";        // 450 x 16
inline constexpr const char* Digits = "digits";    // 50 x 24, 4 rows x 10 columns
inline constexpr const char* SlateU = "slate_u";   // 801 x 10
inline constexpr const char* SlateL = "slate_l";   // 20 x 470
inline constexpr const char* SlateR = "slate_r";   // 20 x 470
inline constexpr const char* SlateD = "slate_d";   // 801 x 200
inline constexpr const char* MarkH = "mark_h";     // 20 x 10
inline constexpr const char* MarkV = "mark_v";     // 10 x 20
inline constexpr const char* BarsFrame = "bars";   // 210 x 31
// Bar pictures 135 x 3: time, energy, health, accuracy.
inline constexpr const char* Bar[4] = {"bar0", "bar1", "bar2", "bar3"};
inline constexpr const char* DurabilityUnder = "wunder";  // 5 x 42
inline constexpr const char* DurabilityCover = "wcover";  // 3 x 40

// Progress window.
inline constexpr const char* ProgressBar = "progress_bar";      // 460 x 3
inline constexpr const char* ProgressFrame = "progress_frame";  // 529 x 67

// Info window: background 760 x 640 and the sixteen button faces
// "button00" .. "button15".
inline constexpr const char* InfoBackground = "info_background";
inline constexpr const char* ButtonPattern = "button%02d";

}  // namespace bv::art
