/*
 * Runs the turn cycle. NewTurn gives the turn to the next team with fighters and refills their
 * time and energy, and SelectNextUnit walks that team's block for the next fighter able to act,
 * ending the battle or starting another turn when none is left. A player fighter is left selected
 * to wait for input, while computer fighters are played at once. Spend is where actions pay, and
 * its panel refresh can hand the turn over, so CurUnit may change under any caller. The Selections
 * counter read by SelectionWatch, and the HandOverHeld, HandOverDeferred and HandOverPending
 * flags, keep nested searches from each making their own hand-over.
 */
#include "rules/turns.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/shared.h"
#include "rules/ai.h"
#include "rules/charges.h"
#include "rules/end_game.h"
#include "rules/hand.h"
#include "rules/movement.h"
#include "rules/sight.h"

namespace bv {

namespace {

std::string Tag(const Game& g, int16_t unit) {
    return g.Units[unit].Name + " (#" + std::to_string(unit) + ")";
}

int16_t StoreRounded(float v) { return static_cast<int16_t>(std::nearbyint(v)); }

void Refill(UnitRec& u) {
    // Time does not carry over: each turn starts with twice the agility, so agility 12 gives 24.
    u.Time = static_cast<int16_t>(2 * u.Agility);
    // Energy carries over, growing by half the strength, rounded: strength 20 and energy 10 give
    // 20.
    u.Energy = static_cast<int16_t>(std::nearbyint(u.Energy + u.Strength / 2.0));
    if (u.Energy > 2 * u.Strength) u.Energy = static_cast<int16_t>(3 * u.Strength);
}

// A squad none of whose landed, living fighters will ever have the time
// an act needs would pass the turn back and forth for ever.
bool SquadCanNeverAct(const Game& g) {
    // The squad counts as unable only when at least one fighter lives and no landed one reaches
    // TimeToAct with twice its agility, the most time Refill gives; agility 1 (2 points) is never
    // enough.
    bool anyAlive = false;
    for (int u = 0; u <= g.BlockLast[BlockPlayer]; ++u) {
        const UnitRec& f = g.Units[u];
        if (f.Status == StatusDead) continue;
        anyAlive = true;
        if (f.Status != StatusNotLanded && 2 * f.Agility >= TimeToAct) return false;
    }
    return anyAlive;
}

void SelectUnit(Game& g) {
    // Counting the selection lets any SelectionWatch outside see that a fighter was chosen.
    ++g.Selections;
    CheckStatus(g);
    HandItemSelectKeepMode(g);
    SetStance(g, g.unit().Stance);
    ShowStatus(g, StatusMode::Full);
    if (g.unit().Side == SidePlayer) g.view->CenterOnUnit(g.CurUnit);
    EnemyCounter(g, CounterAction::Clear);
    UnitLookEnemies(g);
}

// The panel's parts that mode names, for the current fighter; the health
// bar comes with the line that names the fighter and its status. Only the
// player's fighters have a panel.
void RefreshPanel(Game& g, StatusMode mode) {
    UnitRec& u = g.unit();
    if (u.Side > SidePlayer) return;
    if (mode == StatusMode::Full || mode == StatusMode::Stance) {
        // Accuracy is marksmanship as a percentage of a stance base, stances above 3 taken as 3:
        // marksmanship 70 at stance 1 gives 91 standing still and 42 in motion.
        static constexpr int Steady[4] = {140, 130, 100, 80};
        static constexpr int Moving[4] = {40, 60, 80, 60};
        int stance = std::min<int>(u.Stance, 3);
        int base = g.FireInMotion ? Moving[stance] : Steady[stance];
        u.Accuracy = static_cast<int16_t>(std::nearbyint(u.Marksmanship / 100.0 * base));
    }
    g.view->PanelRefresh(mode);
    if (mode == StatusMode::Full || mode == StatusMode::Health)
        g.view->AddToLog("Selected " + u.Name + " [" + StatusName(g, g.CurUnit) + "]",
                         LogLine::Finish);
}

}  // namespace

void NewTurn(Game& g) {
    if (g.GameOver) return;
    BusyScope busy(g);
    const SelectionWatch watch(g);
    ChargeTick(g);
    // If the battle ended, or a hand-over inside ChargeTick already selected a fighter, that
    // search has carried the game on and this turn change is dropped.
    if (g.GameOver || watch.Moved()) return;
    // Teams after the current one are tried in order, wrapping back to TeamPlayer on reaching
    // TeamCivilians and skipping empty blocks (BlockLast -1); three empty tries mean no team can
    // move.
    for (int tries = 0;; ++tries) {
        if (tries == 3) throw GameError("no team has fighters to take the turn");
        g.CurTeam = static_cast<int16_t>(g.CurTeam + 1);
        if (g.CurTeam == TeamCivilians) g.CurTeam = TeamPlayer;
        if (g.BlockLast[g.CurTeam] != -1) break;
    }
    // Counts as a selection, so watches around this call see the change of turn.
    ++g.Selections;
    g.view->AddToLog("New turn for team #" + std::to_string(g.CurTeam), LogLine::Finish);
    const int first = FirstEntryOf(g.CurTeam);
    // Refill works on g.unit(), so CurUnit is set to each fighter of the block in turn.
    for (int u = first; u <= first + g.BlockLast[g.CurTeam]; ++u) {
        g.CurUnit = static_cast<int16_t>(u);
        Refill(g.unit());
    }
    // One before the first fighter: SelectNextUnit steps forward before it looks.
    g.CurUnit = static_cast<int16_t>(first - 1);
    if (g.CurTeam == TeamComputer) ForgetSightings(g);
    if (g.CurTeam == TeamPlayer && SquadCanNeverAct(g)) {
        g.view->AddToLog(
            "No fighter of team #0 will ever have the time to act: the squad withdraws.",
            LogLine::Finish);
        EndGame(g);
        return;
    }
    SelectNextUnit(g);
}

void SelectNextUnit(Game& g) {
    g.KeepWalking = false;
    int dead = 0;
    int passed = 0;
    const int n = g.BlockLast[g.CurTeam] + 1;
    for (;;) {
        if (g.GameOver) return;
        // Once dead and passed fighters add up to the block's size, every fighter has been looked
        // at and none left selected: all dead ends the battle, anything else starts a new turn.
        if (dead + passed >= n) {
            if (dead == n)
                EndGame(g);
            else
                NewTurn(g);
            return;
        }
        g.CurUnit = static_cast<int16_t>(g.CurUnit + 1);
        // Other teams' searches start at their first fighter, so reaching the block's end finishes
        // their turn; the player's search may start mid-block and wraps to the first fighter, the
        // counters still stopping it after one round.
        if (g.CurUnit == FirstEntryOf(g.CurTeam) + n) {
            if (g.CurTeam != TeamPlayer) {
                NewTurn(g);
                return;
            }
            g.CurUnit = FirstEntryOf(TeamPlayer);
        }
        UnitRec& u = g.unit();
        if (u.Status == StatusDead) {
            g.view->AddToLog(Tag(g, g.CurUnit) + " is dead. Selecting the next one.",
                             LogLine::Finish);
            ++dead;
        } else if (u.Status == StatusImmobile || u.Status == StatusWounded) {
            const bool immobile = u.Status == StatusImmobile;
            g.view->AddToLog(Tag(g, g.CurUnit) +
                                 (immobile ? " is immobile and now -1" : " is wounded and now +1"),
                             LogLine::Finish);
            u.Health = static_cast<int16_t>(u.Health + (immobile ? -1 : 1));
            // This search is already looking for the next fighter: a player
            // fighter short of time hands nothing over from its status
            // check, or every search nested there would heal (or weaken)
            // it once more.
            {
                HandOverHold hold(g);
                CheckStatus(g);
            }
            ++passed;
        } else if (u.Status == StatusNotLanded) {
            // Found no start cell: off the field, out of the turn order.
            ++passed;
        } else if (u.Time < TimeToAct) {
            g.view->AddToLog("0 time for " + Tag(g, g.CurUnit), LogLine::Finish);
            ++passed;
        } else {
            SelectUnit(g);
            if (g.GameOver) return;
            // A player fighter stays selected and the search ends, to wait for the player's input.
            int16_t side = g.unit().Side;
            if (side == SidePlayer) return;
            const SelectionWatch watch(g);
            if (side == SideComputer) aiTurn(g);
            if (side == SideCivilians) CivilianTurn(g);
            // A hand-over inside the fighter's turn has already selected another fighter or passed
            // the turn, and that nested search owns what follows.
            if (watch.Moved()) return;
            ++passed;
        }
    }
}

void SelectByClick(Game& g, int16_t unit) {
    g.CurUnit = static_cast<int16_t>(unit - 1);
    g.view->AddToLog("Selected " + g.Units[unit].Name + " (#" + std::to_string(unit) +
                         ")  from team #" + std::to_string(g.CurTeam),
                     LogLine::Finish);
    SelectNextUnit(g);
}

void EndUnitTurn(Game& g) {
    // With no time left, the search below passes over this fighter.
    g.unit().Time = 0;
    ShowStatus(g, StatusMode::Time);
    SelectNextUnit(g);
}

// Civilians do nothing: with no selection made, SelectNextUnit counts them as passed.
void CivilianTurn(Game&) {}

bool Spend(Game& g, float amount, SpendKind kind) {
    if (g.GameOver) return false;
    UnitRec& u = g.unit();
    // Each pool is checked before anything is paid, then stored rounded: time 10 paying 2.5 stores
    // 8. Paying time, energy or durability refreshes the panel, which may hand over, so g.unit()
    // can name another fighter once this returns true.
    switch (kind) {
    case SpendKind::Time:
        if (static_cast<float>(u.Time) < amount) {
            // Only refused time and energy play a sound; the other pools refuse silently.
            g.view->PlaySound("bump/wound2", SoundAtFighter);
            return false;
        }
        u.Time = StoreRounded(static_cast<float>(u.Time) - amount);
        ShowStatus(g, StatusMode::Time);
        return true;
    case SpendKind::Energy:
        if (static_cast<float>(u.Energy) < amount) {
            g.view->PlaySound("bump/wound2", SoundAtFighter);
            return false;
        }
        u.Energy = StoreRounded(static_cast<float>(u.Energy) - amount);
        ShowStatus(g, StatusMode::Energy);
        return true;
    case SpendKind::Ammo:
        if (static_cast<float>(u.AmmoRounds) < amount) return false;
        u.AmmoRounds = StoreRounded(static_cast<float>(u.AmmoRounds) - amount);
        HandAmmoSync(g, AmmoSync::FakeToReal);
        return true;
    case SpendKind::Money:
        // Money is compared and paid in double, which holds every int32 value exactly.
        if (static_cast<double>(amount) > static_cast<double>(g.Money)) return false;
        g.Money = static_cast<int32_t>(std::nearbyint(static_cast<double>(g.Money) - amount));
        return true;
    case SpendKind::Durab:
        if (static_cast<float>(u.Hand.Durability) < amount) return false;
        u.Hand.Durability = StoreRounded(static_cast<float>(u.Hand.Durability) - amount);
        ShowStatus(g, StatusMode::Durab);
        return true;
    }
    return false;  // no kind of pool: nothing paid
}

void CheckStatus(Game& g) {
    UnitRec& u = g.unit();
    // The tests run in order, each later one overriding: above 30 is active, 16 to 30 wounded, 1
    // to 15 immobile, and 0 or less dead with health set back to 0; 30 or less, death included,
    // marks the fighter as ever wounded.
    if (u.Health > 30) u.Status = StatusActive;
    if (u.Health <= 30) {
        u.Status = StatusWounded;
        u.EverWounded = true;
    }
    if (u.Health <= 15) {
        u.Status = StatusImmobile;
        u.EverWounded = true;
    }
    if (u.Health <= 0) {
        u.Status = StatusDead;
        u.Health = 0;
    }
    ShowStatus(g, StatusMode::Health);
}

void ShowStatus(Game& g, StatusMode mode) {
    {
        // The block closes the ActingFor scope on the kept fighter before the hand-over check
        // runs.
        std::optional<ActingFor> shown;
        if (!PanelShowsCurrent(g)) shown.emplace(g, g.PanelFighter);
        RefreshPanel(g, mode);
    }
    HandOverIfDue(g);
}

bool PanelShowsCurrent(const Game& g) { return g.PanelFighter < 0 || g.PanelFighter == g.CurUnit; }

bool HandOverDue(const Game& g) {
    const UnitRec& u = g.Units[g.CurUnit];
    return u.Side <= SidePlayer && u.Time < TimeToAct;
}

void HandOverIfDue(Game& g) {
    // A held hand-over is dropped, not kept for later; a deferred one only raises HandOverPending
    // for PlayerAction to act on.
    if (g.GameOver || g.HandOverHeld || !HandOverDue(g)) return;
    if (g.HandOverDeferred) {
        g.HandOverPending = true;
        return;
    }
    SelectNextUnit(g);
}

namespace {

// Defers the hand-over for as long as it lives, and tells whether one came
// due meanwhile.
class HandOverDeferral {
public:
    // Saves the flags it finds and puts them back on destruction, so deferrals nest and an outer
    // one sees its pending state as it was before the inner one.
    explicit HandOverDeferral(Game& g)
        : g_(g), deferred_(g.HandOverDeferred), pending_(g.HandOverPending) {
        g_.HandOverDeferred = true;
        g_.HandOverPending = false;
    }
    ~HandOverDeferral() {
        g_.HandOverDeferred = deferred_;
        g_.HandOverPending = pending_;
    }
    HandOverDeferral(const HandOverDeferral&) = delete;
    HandOverDeferral& operator=(const HandOverDeferral&) = delete;
    bool CameDue() const { return g_.HandOverPending; }

private:
    Game& g_;
    bool deferred_;
    bool pending_;
};

}  // namespace

void PlayerAction(Game& g, const std::function<void()>& action) {
    // A fighter not yet due acts as the rules say, handing over wherever a payment or refresh
    // comes to one.
    if (!HandOverDue(g)) {
        action();
        return;
    }
    bool cameDue = false;
    {
        HandOverDeferral deferral(g);
        action();
        // CameDue must be read before the deferral ends: its destructor puts back the
        // HandOverPending value found at the start.
        cameDue = deferral.CameDue();
    }
    // The hand-over goes through the usual check, which still skips it if the battle ended during
    // the action.
    if (cameDue) HandOverIfDue(g);
}

void AddTime(Game& g) {
    // Time grows by 200 up to 800: 700 becomes 800.
    g.unit().Time = static_cast<int16_t>(std::min(g.unit().Time + 200, 800));
    ShowStatus(g, StatusMode::Time);
}

void AddEnergy(Game& g) {
    g.unit().Energy = static_cast<int16_t>(std::min(g.unit().Energy + 200, 800));
    ShowStatus(g, StatusMode::Energy);
}

void DrainEnergy(Game& g) {
    g.unit().Energy = 0;
    ShowStatus(g, StatusMode::Energy);
    SelectNextUnit(g);
}

void LookNow(Game& g) { UnitLookEnemies(g); }

}  // namespace bv
