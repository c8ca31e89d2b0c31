// The one game state every module receives: the records and tables of the
// battle, the current team and fighter, and the few flags and counters
// the windows share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "content/checked.h"
#include "content/field_view.h"
#include "content/records.h"

namespace bv {

constexpr int MapWidth = 76;  // cells
constexpr int MapHeight = 46;
constexpr int CellSize = 20;            // pixels a side
constexpr int HalfCell = CellSize / 2;  // from a cell's corner to its centre
constexpr int UnitCount = 223;
constexpr int GroundSlots = 30;

// The teams, by number: team t is block t of Units, and CurTeam holds the
// one whose turn it is. Only the player's and the computer's take turns;
// no battle fills the civilians'.
constexpr int16_t TeamPlayer = 0;
constexpr int16_t TeamComputer = 1;
constexpr int16_t TeamCivilians = 2;

// Units is cut into blocks of BlockSize entries; BlockLast holds the last
// used entry of each, counted within its block.
constexpr int BlockSize = 20;
constexpr int BlockPlayer = TeamPlayer;        // 0..19
constexpr int BlockComputer = TeamComputer;    // 20..39
constexpr int BlockCivilians = TeamCivilians;  // 40..59
constexpr int BlockRoster = 3;                 // 60..79, the stored squad
constexpr int BlockCharges = 5;                // 100..119
constexpr int BlockMarkers = 6;                // 120..222
constexpr int BlockStartPoints = 7;            // counts StartPos entries from StartPointFirst

// The first entry of a block (or team) in Units.
constexpr int16_t FirstEntryOf(int block) { return static_cast<int16_t>(block * BlockSize); }

// The map's start points lie in StartPos from this entry on.
constexpr int StartPointFirst = 20;

// Cells: seven layers for 77 x 47 cells; column 76 and row 46 are spare.
class CellGrid {
public:
    static constexpr int Columns = 77;
    static constexpr int Rows = 47;
    CellRec& at(long x, long y);
    const CellRec& at(long x, long y) const;
    CellRec& operator()(long x, long y) { return at(x, y); }
    const CellRec& operator()(long x, long y) const { return at(x, y); }

private:
    std::vector<CellRec> cells_ = std::vector<CellRec>(Columns * Rows);
};

// 30 item slots on every cell of the field. Few cells ever hold items, so
// a cell's slots are made the first time it is reached for writing; until
// then every slot of it reads as empty, and reading never makes them.
class GroundGrid {
public:
    using CellItems = std::array<ItemRec, GroundSlots>;

    // A slot to write: the cell's slots are made when it has none yet.
    ItemRec& at(long slot, long x, long y);
    // A slot to read: an empty item for a cell that was never written.
    const ItemRec& at(long slot, long x, long y) const;
    ItemRec& operator()(long slot, long x, long y) { return at(slot, x, y); }
    const ItemRec& operator()(long slot, long x, long y) const { return at(slot, x, y); }

    // How many cells have slots of their own.
    long HeldCells() const;

private:
    static long CellIndex(long slot, long x, long y);

    std::vector<std::unique_ptr<CellItems>> cells_ =
        std::vector<std::unique_ptr<CellItems>>(MapWidth * MapHeight);
};

// The program's one random generator: uniform single-precision draws in
// [0, 1). Seeded by the start of the battle (StartBattle): from the clock
// in play, with a seed of their own in tests and benchmarks.
class Random {
public:
    void seed(uint32_t s) { engine_.seed(s); }
    float next();

private:
    std::mt19937 engine_{0};
};

// Where the personal info window's ground page was read from; held is
// false while the page is given back (or before it was read).
struct PageSource {
    bool held = false;
    bool vehicle = false;
    int16_t x = 0, y = 0;
};

// The drag under way in the personal info window. The item on the mouse
// itself lies in the drag slot (SlotDrag) of the fighter the pages are
// open for.
struct DragRec {
    // The slot the item on the mouse came from, -1 when nothing is dragged;
    // after an exchange, the slot of the exchange.
    int16_t flgDrag = -1;
    // The slot the drag's first item was taken from, and whether it was a
    // magazine taken out of the gun there.
    int16_t startSlot = -1;
    bool startMagazine = false;
    // The slots where the item on the mouse was exchanged since, in order.
    std::vector<int16_t> swaps;
};

// The personal info window's pages while it is open (rules/info_pages.h):
// the rules open and close them, the window shows them.
struct InfoPagesRec {
    bool open = false;
    // The fighter they were opened for: its slots 30..59 hold the ground
    // page, and the window shows it.
    int16_t owner = -1;
    PageSource page;
    // Opened by browsing: the owner became the battle's current fighter
    // without the turn's selection.
    bool browsed = false;
    // The owner's right hand as the pages last read it.
    ItemRec handRead;
    // What rides on the mouse: the rules put it down before the battle
    // acts and when the pages close for good.
    DragRec drag;
};

// Hashes a text by its characters, whatever holds them, so that a set of
// texts is searched without making a text of the one looked for.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Game {
    // Records.
    CheckedArray<UnitRec, UnitCount> Units{};
    CheckedArray<int16_t, 10> BlockLast{};
    CellGrid Cells;
    GroundGrid GroundItems;
    CheckedArray<ItemRec, GroundSlots> ApcStash{};

    // Catalogue and fixed tables, built once at start.
    std::vector<WeaponRec> Weapons;
    CheckedArray<SupplyRec, 24> Supplies{};
    CheckedArray<RankRec, 24> Ranks{};
    CheckedArray<AwardRec, 26> Awards{};
    std::vector<std::string> Countries;
    CheckedArray<PosRec, 61> StartPos{};

    // Current team and fighter.
    int16_t CurTeam = 0;
    int16_t CurUnit = 0;

    // Other globals.
    int32_t Money = 0;
    int16_t CatalogIndex = 0;
    int16_t VariantIndex = 0;
    std::string HandCode;
    std::optional<std::string> HandCodeLast;  // empty until first set
    // The fire-mode list of the hand item it was last built for: its
    // entries and the selected one (-1 none). One list for every fighter;
    // each fighter keeps the position it chose in its ModeIndex.
    std::vector<ModeEntry> ModeList;
    int16_t ModeSelected = -1;
    // Whether a walk may go on: set by the click (or the computer) that
    // starts one, cleared by every selection.
    bool KeepWalking = false;
    int16_t LastClickX = 0, LastClickY = 0;
    BulletRec Bullet;
    // How many projectiles the action under way sends in all (rounds times
    // pellets): the trails of a long volley share out the time one shot's
    // trail is shown.
    int VolleyTraces = 1;

    // The facing table (dat/ori.dat), read at the start: what the info
    // window shows for each facing, 0 (east) to 7 (north-west).
    std::vector<std::string> FacingNames;

    // The personal info window's pages.
    InfoPagesRec InfoPages;

    // How many enemies the current fighter has in sight, which the enemy
    // counter shows, and the index within their block of the sighted enemy
    // the counter centred last (rules/sight.h).
    int16_t EnemiesInSight = 0;
    int16_t LastSeenIdx = 0;
    // Stop for fire (false, the start) or fire in motion (true): one choice
    // for the whole squad, which picks the panel's accuracy table.
    bool FireInMotion = false;

    // True while the player's input runs (rules/player_input.h) or a long
    // rule runs by itself (a turn change, the setting up of the battle):
    // the player's input is dropped then.
    bool Busy = false;
    // True once the battle has ended: nothing is paid and no turn passes
    // any more, and the window takes no more input.
    bool GameOver = false;
    // The window system closed the battle window while the game was busy:
    // the battle is left once what runs is over (rules/player_input.h).
    bool LeaveAsked = false;
    // True while a fighter whose turn it is not has its panel refreshed (the
    // target of a hit, a decorated fighter): its time hands nothing over.
    bool HandOverHeld = false;
    // The fighter whom the panel (with its selection line), the weapon bar
    // and the fire-mode list show while another is current only to finish
    // its own action after handing the turn on (ActionOwner, rules/hand.h):
    // the fighter that hand-over selected. -1: they show the current one.
    int16_t PanelFighter = -1;
    // While a fighter already short of time carries out what the player
    // asked (PlayerAction, rules/turns.h), a hand-over that comes due waits
    // for the end of the action: HandOverDeferred is set meanwhile, and
    // HandOverPending tells that one came due.
    bool HandOverDeferred = false;
    bool HandOverPending = false;
    // Counts every selection of a fighter and every change of turn. A
    // caller that goes on after something that may hand over notes it first
    // and stops once it has moved (SelectionWatch, rules/turns.h).
    uint32_t Selections = 0;

    // Where dat/ map/ pic/ wav/ live (the program's folder), with a
    // trailing slash, or empty for the working folder.
    std::string baseDir;
    // Set when the battle window loads (its windows show the pictures of
    // pic/), before the battle is set up: the start then checks that pic/
    // holds, whole, every picture the windows can come to show, and the
    // loaders refuse content that names a picture pic/ lacks or holds
    // broken (a portrait, a flag, an item's picture), which would otherwise
    // stop the game where it is first shown. Left off where nothing is
    // shown: the content tools, the rules' tests, the loader fuzzers.
    bool checkPictures = false;
    // The pictures those checks found whole: each is read once a run.
    std::unordered_set<std::string, TextHash, std::equal_to<>> picturesFound;

    // The program's random generator.
    Random rng;

    // Pacing of every wait: 1.0 in play, 0 in tests (no wait at all).
    double pace = 1.0;
    // Told how long every wait lasts at full pace, in seconds, whatever
    // the pace (tests listen here; play leaves it empty).
    std::function<void(double seconds)> onWait;
    // Told when a wait or the path finder hands the event loop a turn while
    // the game is not busy: input would then run inside the rule that
    // waits. Tests fail on it; play leaves it empty.
    std::function<void()> onUnguardedYield;

    // The battle window; a do-nothing view until the window attaches.
    FieldView* view = &nullView;

    // A view going away hands the game back to the do-nothing view.
    void detachView(FieldView* v) {
        if (view == v) view = &nullView;
    }

    UnitRec& unit() { return Units[CurUnit]; }
    const UnitRec& unit() const { return Units[CurUnit]; }
    std::string path(const std::string& relative) const { return baseDir + relative; }

private:
    FieldView nullView;
};

// Sets a field of the game to a value for as long as it lives, then gives
// the field back the value it found: guards of the same field nest. The
// guards below name what each one sets.
template <typename T>
class ScopedSet {
public:
    ScopedSet(T& field, T value) : field_(field), saved_(field) { field_ = value; }
    ~ScopedSet() { field_ = saved_; }
    ScopedSet(const ScopedSet&) = delete;
    ScopedSet& operator=(const ScopedSet&) = delete;

private:
    T& field_;
    T saved_;
};

// Makes unit the current entry for as long as it lives, then gives the
// current entry back: how anything acts for an entry other than the
// current one (a hit's target, the step of a payer that handed over, the
// fighter the info window's pages were opened for).
class ActingFor : public ScopedSet<int16_t> {
public:
    ActingFor(Game& g, int16_t unit) : ScopedSet(g.CurUnit, unit) {}
};

// Makes view the game's view for as long as it lives; then the game goes
// back to the do-nothing view, unless another view was attached since. The
// battle window attaches itself so while it lives.
class AttachedView {
public:
    AttachedView(Game& g, FieldView& view) : g_(g), view_(view) { g.view = &view; }
    ~AttachedView() { g_.detachView(&view_); }
    AttachedView(const AttachedView&) = delete;
    AttachedView& operator=(const AttachedView&) = delete;

private:
    Game& g_;
    FieldView& view_;
};

// Games are large (the fighter table): keep them on the heap.
std::unique_ptr<Game> makeGame();

}  // namespace bv
