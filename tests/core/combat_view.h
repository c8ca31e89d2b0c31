// The battle window for the combat tests: records like RecordingView and
// also the projectiles' flights and what the battlefield showed on cells.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules_fixture.h"

namespace bv::test {

class CombatView : public RecordingView {
public:
    using Points = std::vector<std::pair<int, int>>;
    std::vector<Points> flights;  // the points each flight passed, flight by flight
    Points passed;                // every point of every flight, in order
    int flightsEnded = 0;
    std::vector<std::pair<int, int>> blowups;  // the centres of the blasts
    std::vector<std::pair<int, int>> targets;

    void FlightBegins() override { flights.emplace_back(); }
    void FlightPasses(int x, int y) override {
        flights.back().emplace_back(x, y);
        passed.emplace_back(x, y);
    }
    void FlightEnds() override { ++flightsEnded; }
    void ShowCellEffect(CellEffect effect, int x, int y) override {
        (effect == CellEffect::Blast ? blowups : targets).emplace_back(x, y);
    }

    // Whose panel, weapon bar and fire-mode list each call drew, in order,
    // as the window draws them: the current fighter's ("panel Rhys", "hand
    // Dana"); and whom a selection centred the view on ("centre Rhys").
    const Game* game = nullptr;
    std::vector<std::string> shown;
    void PanelRefresh(StatusMode mode) override {
        RecordingView::PanelRefresh(mode);
        noteShown("panel");
    }
    void ShowInvSlot(int slot) override {
        RecordingView::ShowInvSlot(slot);
        noteShown("hand");
    }
    void ShowWeaponBarRounds(int rounds) override {
        RecordingView::ShowWeaponBarRounds(rounds);
        noteShown("hand");
    }
    void ShowHandFlag(const std::string& country, const std::string& name) override {
        RecordingView::ShowHandFlag(country, name);
        noteShown("hand");
    }
    void ShowModeList(const std::vector<std::string>& entries, int selected) override {
        RecordingView::ShowModeList(entries, selected);
        noteShown("hand");
    }
    void ShowModeSelected(int index) override {
        RecordingView::ShowModeSelected(index);
        noteShown("hand");
    }
    void CenterOnUnit(int unit) override {
        RecordingView::CenterOnUnit(unit);
        if (game != nullptr) shown.push_back("centre " + game->Units[unit].Name);
    }

private:
    void noteShown(const std::string& what) {
        if (game != nullptr) shown.push_back(what + " " + game->unit().Name);
    }
};

// A Battle whose window is a CombatView.
struct CombatBattle : Battle {
    CombatView cv;
    CombatBattle() {
        g.view = &cv;
        cv.game = &g;
    }
    // A catalogue entry loaded round by round, with the given values.
    WeaponRec& weapon(const std::string& code, int16_t power, int16_t timeCost) {
        WeaponRec w;
        w.Code = code;
        w.Class = ItemClass::RoundByRound;
        w.Sound = code;
        w.Power = power;
        w.Accuracy = 100;
        w.Range = 60;
        w.TimeCost = timeCost;
        w.Durability = 500;
        w.Country = "void";
        g.Weapons.push_back(w);
        return g.Weapons.back();
    }
    // Puts item `code` with `rounds` in the current fighter's hand and
    // selects mode `mode` of its list.
    void arm(const std::string& code, int rounds, int mode = 0, int rounds2 = 0);
    // Makes (x, y) a target board: every projectile entering it shows.
    void board(int x, int y) {
        g.Cells(x, y).Kind = 10;
        g.Cells(x, y).Tile = 10;
    }
};

}  // namespace bv::test
