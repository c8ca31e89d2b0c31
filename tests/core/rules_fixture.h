// A small battle for the rules' tests: an open field, fighters placed by
// hand, a few catalogue entries, and a battle window that only records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game.h"
#include "tests/scratch_folder.h"

namespace bv::test {

// Records what the rules tell the battle window: the log lines, what the
// panel and the fire-mode list were told to show, the fighters' figures.
// It decides nothing about the game.
class RecordingView : public FieldView {
public:
    std::vector<std::string> log;
    std::string pending;
    std::vector<std::string> sounds;
    std::vector<StatusMode> panel;      // PanelRefresh modes, in order
    std::vector<std::string> messages;  // message boxes
    std::vector<std::string> modes;
    int selectedMode = -1;
    int yields = 0;
    int quits = 0;
    std::vector<std::pair<int, int>> paintedCells;
    std::vector<std::pair<int, int>> paintedCellUnits;
    struct Changed {
        int unit = -1;
        FigureChange change = FigureChange::Placed;
        bool operator==(const Changed&) const = default;
    };
    std::vector<Changed> changed;  // every FighterChanged, in order
    struct Stepped {
        int unit = -1, fromX = -1, fromY = -1;
        bool seen = false;
        bool operator==(const Stepped&) const = default;
    };
    std::vector<Stepped> stepped;  // every FighterStepped, in order
    int modeListsShown = 0;
    std::vector<int> invSlotsShown;
    std::vector<int> stancesShown;
    std::vector<int> weaponBarRounds;  // the rounds of every redraw of the weapon bar
    std::vector<std::string> flags;    // "country: name" of every flag shown
    std::vector<int> enemyCounts;      // every count the enemy counter showed, 0 hidden
    std::vector<bool> infoShown;       // every InfoWindowShow, in order
    int infoRefreshes = 0;             // InfoWindowRefresh
    int overviewToggles = 0;           // AreaWholeToggle
    std::vector<int> centred;          // every CenterOnUnit, in order
    std::vector<int> lastSeenEnemies;  // every ShowLastSeenEnemy, in order

    bool logged(const std::string& line) const;

    void Yield() override { ++yields; }
    void AddToLog(const std::string& text, LogLine ending) override;
    void PlaySound(const std::string& name, int) override { sounds.push_back(name); }
    void PaintCell(int x, int y) override { paintedCells.emplace_back(x, y); }
    void PaintCellUnit(int x, int y) override { paintedCellUnits.emplace_back(x, y); }
    void FighterChanged(int unit, FigureChange change) override {
        changed.push_back({unit, change});
    }
    void FighterStepped(int unit, int fromX, int fromY, bool seen) override {
        stepped.push_back({unit, fromX, fromY, seen});
    }
    void PanelRefresh(StatusMode mode) override { panel.push_back(mode); }
    void ShowModeList(const std::vector<std::string>& entries, int selected) override {
        modes = entries;
        selectedMode = selected;
        ++modeListsShown;
    }
    void ShowModeSelected(int index) override { selectedMode = index; }
    // The text of the entry the list shows chosen, empty for none.
    std::string shownMode() const {
        return selectedMode < 0 ? std::string() : modes.at(static_cast<size_t>(selectedMode));
    }
    void ShowInvSlot(int slot) override { invSlotsShown.push_back(slot); }
    void ShowStance(int n) override { stancesShown.push_back(n); }
    void ShowWeaponBarRounds(int rounds) override { weaponBarRounds.push_back(rounds); }
    void ShowHandFlag(const std::string& country, const std::string& name) override {
        flags.push_back(country + ": " + name);
    }
    void ShowEnemyCounter(int count) override { enemyCounts.push_back(count); }
    void MessageBox(const std::string& text) override { messages.push_back(text); }
    void InfoWindowShow(bool open) override { infoShown.push_back(open); }
    void InfoWindowRefresh() override { ++infoRefreshes; }
    void AreaWholeToggle() override { ++overviewToggles; }
    void CenterOnUnit(int unit) override { centred.push_back(unit); }
    void ShowLastSeenEnemy(int index) override { lastSeenEnemies.push_back(index); }
    void Quit() override { ++quits; }
};

// Foretells the game's random draws from a copy of its generator: a
// uniform draw in [0, 1), or a whole number from lo to hi, the integer part
// of (hi - lo + 1) x the draw + lo in single precision (upper end first, as
// the game writes it).
class Draws {
public:
    explicit Draws(const Random& rng) : rng_(rng) {}
    float uniform() { return rng_.next(); }
    int range(int hi, int lo);

private:
    Random rng_;
};

// Seeds g's generator with the first seed from 1 on whose draws `wanted`
// accepts, and returns it (0, with a test failure, when none is found).
uint32_t SeedWhere(Game& g, const std::function<bool(Draws&)>& wanted);

// True when the generator's next draw is the one `expected` foretells next:
// the code drew exactly as many numbers as foretold.
bool DrewAsForetold(Game& g, Draws& expected);

// A new item of catalogue entry `code`, as ItemFromWeapon makes it.
ItemRec NewItem(const Game& g, const std::string& code);

struct Battle {
    std::unique_ptr<Game> game = makeGame();
    Game& g = *game;
    RecordingView view;
    // The program's folder of this battle, with empty dat/ and map/ (the
    // stash is written there when the battle ends), and its path with a
    // trailing slash.
    testing::ScratchFolder scratch;
    std::string folder = scratch.base();

    Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;
    // Puts an able fighter of entry u's team on cell (x, y), with 60
    // health (PlaceFighter), and extends that team's block to it.
    UnitRec& fighter(int u, const std::string& name, int x, int y);
    // Makes (x, y) block walking and sight (3), walking (1) or sight (2).
    void block(int x, int y, int16_t passCode = 3);
    void select(int u) {
        g.CurUnit = static_cast<int16_t>(u);
        g.CurTeam = static_cast<int16_t>(u / 20);
    }
    // Copies the shipped dat/ and map/ into this battle's folder and builds
    // the tables from them, ready for a new game on the real battlefield.
    void loadShippedContent();
};

}  // namespace bv::test
