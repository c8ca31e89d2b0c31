// The battle window for the combat tests: records like RecordingView and
// also the projectiles' flights and what the battlefield showed on cells.
#pragma once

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
};

// A Battle whose window is a CombatView.
struct CombatBattle : Battle {
    CombatView cv;
    CombatBattle() { g.view = &cv; }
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
