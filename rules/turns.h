// The turn cycle and a fighter's resources: whose turn it is, which
// fighter moves, the one gate through which every action pays, the status
// that follows from health, and the fighter panel's hand-over.
#pragma once

#include <functional>
#include <string>

#include "content/game.h"

namespace bv {

// The time a fighter needs to act at all: the search for the next fighter
// passes over one with less, and a player fighter left with less hands
// the turn on.
constexpr int16_t TimeToAct = 4;

void NewTurn(Game& g);
void SelectNextUnit(Game& g);
void EndUnitTurn(Game& g);
void CivilianTurn(Game& g);
// The player's left click on fighter `unit` of the current fighter's team:
// logged, and the search for the next able fighter starts with it, so it
// is selected when it is able to act and the next able fighter otherwise.
void SelectByClick(Game& g, int16_t unit);

// What Spend pays from: the current fighter's time, energy, working rounds
// (AmmoRounds) or hand-item durability, or the squad's money.
enum class SpendKind { Time, Energy, Ammo, Money, Durab };

// Pays amount from the pool of kind. False, and nothing changed, when
// refused.
bool Spend(Game& g, float amount, SpendKind kind);
void CheckStatus(Game& g);

// Refreshes the fighter panel for the current fighter (with the health bar
// it logs "Selected <name> [<status>]"), or for the fighter it is kept on
// (PanelKeptOn), then hands over to the next fighter when a player
// fighter is left with less than TimeToAct.
// CurUnit, and perhaps the whole turn, may have changed on return.
void ShowStatus(Game& g, StatusMode mode);

// Whether the current fighter's turn is to be handed over: a player
// fighter with less than TimeToAct.
bool HandOverDue(const Game& g);
// The panel's hand-over: the next fighter is selected when it is due,
// unless held or the battle is over. During a deferred action
// (PlayerAction) it is only noted, and made once the action is over.
void HandOverIfDue(Game& g);

// Runs one action the player asked for. A fighter whose hand-over is due
// already (shown since it was browsed to, time or no time) carries the
// action out itself or not at all: nothing in it hands over, and when a
// payment or a panel refresh inside it came to a hand-over, the hand-over
// follows the action. An action that paid and refreshed nothing moves
// nothing. Any other fighter acts as the rules say, handing over wherever
// a payment leaves it short of time.
void PlayerAction(Game& g, const std::function<void()>& action);

// Helpers nothing in the game calls.
void AddTime(Game& g);
void AddEnergy(Game& g);
void DrainEnergy(Game& g);
void LookNow(Game& g);

// Notes the selections made so far. Moved() tells whether a fighter has
// been selected or the turn has passed since: a hand-over has happened
// inside the calls in between, and whatever went on from there belongs to
// the search that made it. A loop or search that calls something which may
// hand over stops once it sees that, so that one hand-over gives one
// selection and at most one change of turn.
class SelectionWatch {
public:
    explicit SelectionWatch(const Game& g) : g_(g), mark_(g.Selections) {}
    bool Moved() const { return g_.Selections != mark_; }

private:
    const Game& g_;
    uint32_t mark_;
};

// Holds the hand-over for as long as it lives: meanwhile the panel may be
// refreshed for a fighter whose turn it is not (the target of a hit, a
// fighter being decorated), whose time then hands nothing over. Nests.
class HandOverHold : public ScopedSet<bool> {
public:
    explicit HandOverHold(Game& g) : ScopedSet(g.HandOverHeld, true) {}
};

// Keeps the panel, its selection line, the weapon bar and the fire-mode
// list on fighter `unit` for as long as it lives, whoever is current; -1
// lets them show the current fighter again (a hit's target, a patient).
// Nests.
class PanelKeptOn : public ScopedSet<int16_t> {
public:
    PanelKeptOn(Game& g, int16_t unit) : ScopedSet(g.PanelFighter, unit) {}
};

// Whether the panel, the weapon bar and the fire-mode list show the
// current fighter: not while they are kept on another (PanelKeptOn).
bool PanelShowsCurrent(const Game& g);

// Marks the game busy for as long as it lives: the door drops the player's
// input meanwhile (rules/player_input.h). Nests.
class BusyScope : public ScopedSet<bool> {
public:
    explicit BusyScope(Game& g) : ScopedSet(g.Busy, true) {}
};

}  // namespace bv
