#include "rules/hits.h"

#include <algorithm>
#include <optional>
#include <string>

#include "content/shared.h"
#include "rules/end_game.h"
#include "rules/geometry.h"
#include "rules/hand.h"
#include "rules/strike.h"
#include "rules/turns.h"

namespace bv {

namespace {

// Silhouette of an upright target, by the axis of its facing (E-W, N-S,
// NE-SW, SE-NW) and the shooter's facing. A prone target shows the
// reverse: 3 becomes 1 and 1 becomes 3.
constexpr int16_t Upright[4][8] = {
    {3, 3, 1, 1, 2, 2, 2, 2},
    {1, 1, 3, 3, 2, 2, 2, 2},
    {2, 2, 2, 2, 3, 1, 3, 1},
    {2, 2, 2, 2, 1, 3, 1, 3},
};
constexpr int AxisOfFacing[8] = {0, 0, 1, 1, 2, 3, 2, 3};

int16_t StanceFactor(int stance) {
    switch (stance) {
    case StanceProne: return 25;
    case StanceCrouch: return 50;
    case StanceWalk: return 100;
    case StanceRun: return 75;
    default: return 0;
    }
}

bool IsFighter(int16_t unit) { return unit >= 0 && unit < FirstEntryOf(BlockRoster); }

// Refreshes the panel for whoever is current again. A charge exploding at
// a new turn is no fighter: it has no panel to show and no turn to hand on.
void RefreshCurrent(Game& g) {
    if (IsFighter(g.CurUnit)) ShowStatus(g, StatusMode::Full);
}

void Die(Game& g, int16_t target) {
    g.CurUnit = target;
    // A fighter found at 0 health by a missed shot is marked dead too, so
    // that no body is ever selected or counted among the living.
    if (g.unit().Status != StatusDead) CheckStatus(g);
    g.view->FighterChanged(target, FigureChange::Fell);
    UnitDropItems(g, target);
    g.view->PlaySound("bump/death2", SoundAtFighter);
    const UnitRec& body = g.Units[target];
    g.Cells(body.CellX, body.CellY).Occupant = -1;
    if (FindWipedTeam(g) >= 0) EndGame(g);
}

// The shot itself, with the target current.
void ShootAt(Game& g, int16_t attacker, int16_t target) {
    const int16_t dist = UnitDistance(g, attacker, target);
    const int16_t suppr = static_cast<int16_t>(std::min((dist - 1) * 10, 100));
    const int16_t silhouette = TargetSilhouette(g, attacker, target);
    const int16_t angle = static_cast<int16_t>(silhouette * 50);
    const int16_t stance = StanceFactor(g.Units[target].Stance);
    const int16_t rnd = RandomRange(g, 30, 0);
    const int16_t pct = HitPercent(dist, silhouette, stance, rnd);

    FieldView& v = *g.view;
    v.AddToLog("dist: " + std::to_string(dist), LogLine::Pending);
    v.AddToLog(", angle: " + std::to_string(angle), LogLine::Pending);
    v.AddToLog(", stance: " + std::to_string(stance), LogLine::Pending);
    v.AddToLog(", suppr: " + std::to_string(suppr), LogLine::Pending);
    v.AddToLog(", rnd: " + std::to_string(rnd), LogLine::Pending);
    v.AddToLog(", %:" + std::to_string(pct), LogLine::Finish);

    const int16_t roll = RandomRange(g, 100, 0);
    if (roll <= pct) {
        // A spent projectile still draws, but hurts nobody.
        const int16_t damage = std::max<int16_t>(0, RandomRange(g, g.Bullet.Power, 0));
        UnitRec& t = g.Units[target];
        v.AddToLog(g.Units[attacker].Name + " hit " + t.Name + " with " +
                       g.Units[attacker].Hand.Code + " and bring " + std::to_string(damage) +
                       " points of damage",
                   LogLine::Finish);
        t.Health = static_cast<int16_t>(std::max(0, t.Health - damage));
        v.PlaySound("bump/wound3", SoundAtFighter);
        CheckStatus(g);
    }
    if (!g.GameOver && g.Units[target].Health == 0) Die(g, target);
}

// The treatment itself, with the patient current.
void Treat(Game& g, int16_t healer, int16_t patient) {
    if (RandomRange(g, 100, 0) >= 60) return;
    const int16_t n = RandomRange(g, g.Bullet.Power, 0);
    UnitRec& p = g.Units[patient];
    g.view->AddToLog(
        g.Units[healer].Name + " cured " + p.Name + " for " + std::to_string(n) + " points",
        LogLine::Finish);
    p.Health = static_cast<int16_t>(std::min<int>(p.Health - n, p.Vitality));
    g.view->PlaySound("weapons/med", SoundAtFighter);
    CheckStatus(g);
}

// Runs act(by, on) with `on` as the current entry, then makes the saved
// fighter and team current again and refreshes its panel. Another fighter
// hit or treated shows on the panel meanwhile; one that hits or treats
// itself is shown as the current one is.
void ActOn(Game& g, int16_t by, int16_t on, void (*act)(Game&, int16_t, int16_t)) {
    const int16_t savedTeam = g.CurTeam;
    {
        HandOverHold hold(g);
        {
            std::optional<PanelKeptOn> shown;
            if (on != g.CurUnit) shown.emplace(g, -1);
            ActingFor target(g, on);
            act(g, by, on);
        }
        g.CurTeam = savedTeam;
        // A squad fighter that died showed its emptied hand on the weapon
        // bar and in the mode list: they are the current fighter's again,
        // with the mode it had chosen.
        const bool squadDeath = TeamOf(on) == TeamPlayer && g.Units[on].Status == StatusDead;
        if (squadDeath && on != g.CurUnit && IsFighter(g.CurUnit) && !g.GameOver)
            HandItemSelectKeepMode(g);
    }
    RefreshCurrent(g);
}

}  // namespace

int16_t TargetSilhouette(const Game& g, int16_t shooter, int16_t target) {
    const int aim = g.Units[shooter].Facing;
    const UnitRec& t = g.Units[target];
    if (t.Stance > StanceRun || t.Facing > 7 || aim > 7) return 0;
    const int16_t upright = Upright[AxisOfFacing[t.Facing]][aim];
    if (t.Stance != StanceProne) return upright;
    return static_cast<int16_t>(4 - upright);
}

int16_t HitPercent(int16_t dist, int16_t silhouette, int16_t stance, int16_t rnd) {
    // Single precision, every intermediate stored as a float.
    float suppr = static_cast<float>((dist - 1) * 10);
    if (suppr > 100.0f) suppr = 100.0f;
    const float half = static_cast<float>(silhouette) / 2.0f;
    const float angle = half * 100.0f;
    const float a = (angle / 100.0f) * static_cast<float>(stance);
    const float shift = suppr / 100.0f;
    const float b = shift * a;
    const float c = (100.0f - suppr) + b;
    const float cut = static_cast<float>(rnd) / 100.0f;
    const float lost = cut * c;
    const float d = c - lost;
    return static_cast<int16_t>(RoundHalfEven(d));
}

void ResolveHit(Game& g, int16_t attacker, int16_t target) {
    if (g.Units[target].Status == StatusDead) return;
    ActOn(g, attacker, target, ShootAt);
}

void ResolveCure(Game& g, int16_t healer, int16_t patient) {
    if (g.Units[patient].Status == StatusDead) return;
    ActOn(g, healer, patient, Treat);
}

}  // namespace bv
