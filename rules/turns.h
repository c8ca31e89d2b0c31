// The turn cycle and a fighter's resources: whose turn it is, which
// fighter moves, the one gate through which every action pays, the status
// that follows from health, and the fighter panel's hand-over.
#pragma once

#include <string>

#include "content/game.h"

namespace bv {

void NewTurn(Game& g);
void SelectNextUnit(Game& g);
void EndUnitTurn(Game& g);
void CivilianTurn(Game& g);

// Pays amount of "time", "energy", "ammo", "durab" (current fighter) or
// "money" (the squad's funds). False, and nothing changed, when refused.
bool Spend(Game& g, float amount, const std::string& kind);
void CheckStatus(Game& g);

// Refreshes the fighter panel for the current fighter, then hands over to
// the next fighter when a player fighter is left with less than 4 time.
// CurUnit, and perhaps the whole turn, may have changed on return.
void ShowStatus(Game& g, const std::string& mode);

// Helpers nothing in the game calls.
void AddTime(Game& g);
void AddEnergy(Game& g);
void DrainEnergy(Game& g);
void LookNow(Game& g);

// Marks the game busy for as long as it lives: the battle window drops the
// player's input meanwhile. Nests.
class BusyScope {
public:
    explicit BusyScope(Game& g) : g_(g), was_(g.Busy) { g_.Busy = true; }
    ~BusyScope() { g_.Busy = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Game& g_;
    bool was_;
};

}  // namespace bv
