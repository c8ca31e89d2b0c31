// The battle window as the rules see it.
//
// content/ and rules/ never touch a widget: every effect they have on the
// screen goes through this interface, which screen/ implements with the
// real window. Every operation has a do-nothing default so that a headless
// caller (a content builder, a test) needs to override only what it
// watches. An implementation draws and plays; it never changes game state.
//
// The rules tell the view what happened in the game's terms (a fighter
// stepped, a projectile passed a point, a blast on a cell) and do not read
// it back, so that a headless game plays the same game as the window. How
// that looks (figures, frames, trails, the pixels they cover) is the
// window's alone.
#pragma once

#include <chrono>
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

// What became of a fighter where it stands: placed on the field, turned
// towards a new facing, in a new stance, fallen (its record says dead).
enum class FigureChange { Placed, Turned, Stance, Fell };

// What the battlefield shows on a cell besides its tile and its fighter:
// the blast of a charge or a grenade centred on it, or a target board there
// hit by a shot.
enum class CellEffect { Blast, TargetHit };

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

    // --- battlefield -------------------------------------------------------
    // Cell (x, y) changed: the battlefield shows it again at once with its
    // own tile, markers, small-map square and the fighter on it.
    virtual void PaintCell(int /*x*/, int /*y*/) {}
    // The fighter standing on cell (x, y), if any, was sighted: it shows
    // where its record puts it; nobody moves.
    virtual void PaintCellUnit(int /*x*/, int /*y*/) {}

    // --- fighters on the battlefield -------------------------------------
    // Fighter `unit` changed where it stands (its record tells how it
    // looks now).
    virtual void FighterChanged(int /*unit*/, FigureChange /*change*/) {}
    // Fighter `unit` stepped from cell (fromX, fromY) onto the cell its
    // record now holds, at its stance. seen: whether the player's side saw
    // it on the cell it left (an enemy no player fighter has sighted
    // moves unseen).
    virtual void FighterStepped(int /*unit*/, int /*fromX*/, int /*fromY*/, bool /*seen*/) {}
    // The view centres on entry unit, which is pointed out.
    virtual void CenterOnUnit(int /*unit*/) {}

    // --- a projectile's flight ---------------------------------------------
    // A projectile sets off; it passes point (x, y) of the battlefield, one
    // pass after another, from the muzzle on; its flight is over. While it
    // flies, cells repainted under its path keep it drawn over them.
    virtual void FlightBegins() {}
    virtual void FlightPasses(int /*x*/, int /*y*/) {}
    virtual void FlightEnds() {}

    // --- blasts and targets -------------------------------------------------
    // Shows effect on cell (x, y), for a blast the centre of the nine cells
    // it covers (it may lie off the field).
    virtual void ShowCellEffect(CellEffect /*effect*/, int /*x*/, int /*y*/) {}

    // --- overview -----------------------------------------------------------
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
    // A new battle is being set up (true): the battlefield is emptied and
    // kept out of sight until it is ready. It is set up (false): the
    // battlefield shows, the small map framing the part in view.
    virtual void SettingUpBattle(bool /*underway*/) {}

    // --- map loading --------------------------------------------------------
    // The loading progress window.
    virtual void Progress(ProgressCommand /*command*/) {}
    // The loader's pass over the whole field begins (true) or ends (false).
    // The cells painted meanwhile go onto the hidden field only: no fighter
    // is drawn and the small map is left alone until the pass ends. At its
    // end the painted field shows, and so does the small map of it.
    virtual void SetMapBuilding(bool /*building*/) {}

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
