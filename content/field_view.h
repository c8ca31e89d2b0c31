// The battle window as the rules see it.
//
// content/ and rules/ never touch a widget: every effect they have on the
// screen goes through this interface, which screen/ implements with the
// real window. Every operation has a do-nothing default so that a headless
// caller (a content builder, a test) needs to override only what it
// watches. An implementation draws and plays; it never changes game state.
//
// The rules tell the view; they do not read it back, so that a headless
// game plays the same game as the window. The one exception is AreaPixel:
// a projectile's trail saves the colours of the pixels it covers and puts
// them back when it is wiped, and those colours are a property of the
// picture itself, not of any game record.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace bv {

// The commands of the loading progress window: Start opens it with an
// empty bar, each Add lengthens the bar by a step, Stop closes it.
enum class ProgressCommand { Start, Add, Stop };

// The parts of the fighter panel a refresh (ShowStatus) redraws: Full the
// four bars (time, energy, health, accuracy) but not the durability column;
// Stance the accuracy bar; Time, Energy and Health their bars; Durab the
// durability column only. A refresh of the health bar (Full, Health) also
// logs the selection line.
enum class StatusMode { Full, Stance, Time, Energy, Health, Durab };

// What AddToLog does with the pending log line once it has appended its
// text: leaves it pending for more, or finishes it and lists it.
enum class LogLine { Pending, Finish };

// What ForestCover does with the canopy of a trees cell: paints it into
// the battlefield over the figure just drawn, shows it as an overlay above
// the battlefield (a walker entering the cell), or hides the overlay.
enum class CanopyMode { Paint, Show, Hide };

// The columns PlaySound takes besides the map's own: the current
// fighter's column, and the centre of the view (no pan, full volume).
constexpr int SoundAtFighter = 88;
constexpr int SoundAtCentre = 20;

class FieldView {
public:
    virtual ~FieldView() = default;

    // --- event loop -------------------------------------------------------
    // Hands control to the event loop once (pending paints and input).
    virtual void Yield() {}
    // Lets the window live until deadline: it handles what is pending at
    // once, whatever the time, then sleeps until an event or the deadline,
    // painting and answering the desktop meanwhile. What the player does
    // meanwhile goes to the door, which drops it while the game is busy.
    // Without a window there is nothing to answer: the wait just sleeps.
    virtual void LiveUntil(std::chrono::steady_clock::time_point deadline) {
        std::this_thread::sleep_until(deadline);
    }

    // --- log and sound ----------------------------------------------------
    // Appends text to the pending log line.
    virtual void AddToLog(const std::string& /*text*/, LogLine /*ending*/) {}
    // Plays wav/<name>.wav placed by a map column, or at SoundAtFighter or
    // SoundAtCentre.
    virtual void PlaySound(const std::string& /*name*/, int /*column*/) {}

    // --- battlefield picture ------------------------------------------------
    // Repaints cell (x, y) of the battlefield with its own tile, markers,
    // small-map square and the fighter on it.
    virtual void PaintCell(int /*x*/, int /*y*/) {}
    // Redraws the fighter standing on cell (x, y), if any, where its record
    // puts it; it moves nobody.
    virtual void PaintCellUnit(int /*x*/, int /*y*/) {}
    // Pixel colour of the battlefield picture (0xRRGGBB), -1 off the picture:
    // what a trail covers, to be put back when it is wiped.
    virtual int32_t AreaPixel(int /*x*/, int /*y*/) { return -1; }
    virtual void AreaSetPixel(int /*x*/, int /*y*/, int32_t /*rgb*/) {}
    // Makes what was drawn on the battlefield picture reach the screen.
    virtual void AreaRefresh() {}
    virtual void AreaSetVisible(bool /*visible*/) {}
    virtual void AreaClear() {}

    // --- fighters on the battlefield -------------------------------------
    // 20 x 20 background buffer of entry unit (0..39): restore copies it onto
    // the battlefield at (px, py), save copies the battlefield there into it.
    virtual void RestoreBackground(int /*unit*/, int /*px*/, int /*py*/) {}
    virtual void SaveBackground(int /*unit*/, int /*px*/, int /*py*/) {}
    // Masked figure of the current fighter (side, stance, facing) at (px, py).
    virtual void PaintPeopleSprite(int /*n*/, int /*px*/, int /*py*/) {}
    // Masked marker n (charge, weapon on the ground, dead body, ...).
    virtual void PaintSprite(int /*n*/, int /*px*/, int /*py*/) {}
    // Tree canopy over cell (x, y).
    virtual void ForestCover(CanopyMode /*mode*/, int /*x*/, int /*y*/) {}
    // Ruler marks of the current fighter.
    virtual void PlaceMarks() {}
    // Centres the view on entry unit and blinks the selection square.
    virtual void CenterOnUnit(int /*unit*/) {}
    virtual void ShowBlowup(int /*kind*/, int /*x*/, int /*y*/) {}
    virtual void ShowTarget(int /*kind*/, int /*x*/, int /*y*/) {}

    // --- view, small map ------------------------------------------------------
    // The walker drawn at pixel (px, py) has moved one pixel by (dX, dY): a
    // walker past the middle of the view in the direction of its step stays
    // where it is on the screen while the field slides under it.
    virtual void FollowWalker(int /*px*/, int /*py*/, int /*dX*/, int /*dY*/) {}
    virtual void MiniMapHilite() {}
    // Shrinks cell (x, y) of the battlefield into its small-map square.
    virtual void AreaMapPaintCell(int /*x*/, int /*y*/) {}
    // Moves the small map's dot to cell (x, y) in colour rgb.
    virtual void SetMapDot(int /*x*/, int /*y*/, int32_t /*rgb*/) {}
    // Shows the whole-field overview, or closes it when it shows.
    virtual void AreaWholeToggle() {}

    // --- fighter panel and weapon bar -------------------------------------
    // Redraws the parts of the fighter panel that mode names for the
    // current fighter. The hand-over to the next fighter is the rules'
    // business, not the view's.
    virtual void PanelRefresh(StatusMode /*mode*/) {}
    // Shows inventory slot `slot` of the current fighter on the weapon bar.
    virtual void ShowInvSlot(int /*slot*/) {}
    // The weapon bar's background with the rounds left printed on it; none
    // printed for 0.
    virtual void ShowWeaponBarRounds(int /*rounds*/) {}
    // The maker's flag on the weapon bar: the flag of `country`, with the
    // country's name as its tooltip.
    virtual void ShowHandFlag(const std::string& /*country*/, const std::string& /*name*/) {}
    // The stance buttons: the one of stance n (0 prone .. 3 run) pressed,
    // the others up.
    virtual void ShowStance(int /*n*/) {}
    // The stop-for-fire button: fire in motion (true) or stop for fire.
    virtual void ShowStopState(bool /*fireInMotion*/) {}
    // The enemy counter: the number of enemies sighted, hidden for 0.
    virtual void ShowEnemyCounter(int /*count*/) {}
    // The enemy counter names the enemy it centred last: index within the
    // enemies' block.
    virtual void ShowLastSeenEnemy(int /*index*/) {}

    // --- setting the battle up ---------------------------------------------
    // Shows the battle window and paints it at once, so that it is on the
    // screen while the battle is set up.
    virtual void ShowWindow() {}

    // --- map loading --------------------------------------------------------
    // The loading progress window.
    virtual void Progress(ProgressCommand /*command*/) {}
    // The loader's pass over the whole field begins (true) or ends (false).
    // The cells painted meanwhile go onto the hidden field only: no fighter
    // is drawn and the small map is left alone until the loader has it
    // rebuilt once (AreaMapRefresh).
    virtual void SetMapBuilding(bool /*building*/) {}
    // Rebuilds the small map from the whole battlefield picture.
    virtual void AreaMapRefresh() {}

    // --- fire-mode list -------------------------------------------------
    // The list's entries, with entry `selected` chosen (-1 none).
    virtual void ShowModeList(const std::vector<std::string>& /*entries*/, int /*selected*/) {}
    // Entry `index` of the list shown chosen.
    virtual void ShowModeSelected(int /*index*/) {}

    // --- personal info window -------------------------------------------
    // Shows the personal info window on the pages the rules opened (true),
    // or hides it (false) once the rules closed them: opening and closing
    // the pages (reading the ground page, writing it back, the hand) is
    // the rules' (rules/info_pages.h).
    virtual void InfoWindowShow(bool /*open*/) {}
    // The rules read the pages again after an action of the battle: the
    // window shows its fighter as the battle left it.
    virtual void InfoWindowRefresh() {}
    // Frames the ribbon of award k on the open info window; -1 hides the
    // frame and parks it again.
    virtual void InfoAwardFrame(int /*award*/) {}

    // --- ending ------------------------------------------------------------
    // Modal message box with the game's caption.
    virtual void MessageBox(const std::string& /*text*/) {}
    // Unloads the battle window and ends the program.
    virtual void Quit() {}
};

}  // namespace bv
