#include "rules/movement.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "rules/geometry.h"
#include "rules/sight.h"
#include "rules/turns.h"

namespace bv {

namespace {

// NextTurn[from][to]; a half turn goes clockwise on the screen.
constexpr int NextTurn[8][8] = {
    {0, 5, 4, 5, 4, 5, 5, 4},  // from east
    {7, 1, 7, 6, 7, 6, 6, 7},  // from west
    {4, 7, 2, 4, 4, 4, 7, 7},  // from north
    {5, 6, 6, 3, 5, 5, 6, 6},  // from south
    {0, 2, 2, 0, 4, 0, 0, 2},  // from north-east
    {0, 3, 0, 3, 0, 5, 3, 3},  // from south-east
    {3, 1, 1, 3, 1, 3, 6, 1},  // from south-west
    {2, 1, 2, 1, 2, 2, 1, 7},  // from north-west
};

constexpr int StanceTime[4] = {8, 6, 4, 2};
constexpr int StanceEnergy[4] = {6, 5, 1, 3};
const char* const StanceWord[4] = {"prone", "crouch", "walk", "run"};

// The map column the voice naming the fire-in-motion choice plays from: a
// fixed column of the field, not the fighter's, so it pans with the view.
constexpr int FireChoiceVoiceColumn = 30;

int StanceIndex(int stance) { return stance < 0 ? 0 : (stance > 3 ? 3 : stance); }

// The current fighter takes step s: the cell ahead becomes its cell, its
// figure rests on that cell's corner and the cell holds it. The window is
// told whether the player's side saw it on the cell it left.
void TakeStep(Game& g, Step s) {
    UnitRec& u = g.unit();
    const int fromX = u.CellX, fromY = u.CellY;
    const bool seen = ThisVisible(g, u.CellX, u.CellY);
    g.Cells(fromX, fromY).Occupant = -1;
    u.CellX = static_cast<uint8_t>(fromX + s.dx);
    u.CellY = static_cast<uint8_t>(fromY + s.dy);
    u.PixelX = static_cast<int16_t>(u.CellX * CellSize);
    u.PixelY = static_cast<int16_t>(u.CellY * CellSize);
    g.Cells(u.CellX, u.CellY).Occupant = g.CurUnit;
    g.view->FighterStepped(g.CurUnit, fromX, fromY, seen);
}

}  // namespace

int NextFacing(int from, int to) {
    // A facing no turn could have made jumps straight to the wanted one.
    if (from < 0 || from > 7) return to;
    return NextTurn[from][to];
}

int StepTime(int stance) { return StanceTime[StanceIndex(stance)]; }
int StepEnergy(int stance) { return StanceEnergy[StanceIndex(stance)]; }

void UnitTurnTo(Game& g, float X, float Y) {
    const UnitRec& u = g.unit();
    float ox = X - static_cast<float>(u.PixelX + HalfCell);
    float oy = Y - static_cast<float>(u.PixelY + HalfCell);
    int dx = static_cast<int>(std::nearbyint(ox));
    int dy = static_cast<int>(std::nearbyint(oy));
    // Within the fighter's own column (or row) no turn that way is needed.
    if (std::abs(dx) <= HalfCell) dx = 0;
    if (std::abs(dy) <= HalfCell) dy = 0;
    if (dx != 0 && dy != 0) {
        double ax = std::abs(dx);
        double ay = std::abs(dy);
        if (ax > ay && ax / ay >= 2) dy = 0;
        if (ay > ax && ay / ax >= 2) dx = 0;
    }
    int dir = DirOfStep(Sign(dx), Sign(dy));
    if (dir < 0) return;
    UnitStep(g, 0, dir);
}

bool UnitStep(Game& g, int16_t move, int dir) {
    if (g.unit().Facing != dir) {
        if (!Spend(g, 1, SpendKind::Time)) return false;
        for (;;) {
            // Whoever is current now turns: a payment may have handed over.
            UnitRec& u = g.unit();
            u.Facing = static_cast<uint8_t>(NextFacing(u.Facing, dir));
            g.view->FighterChanged(g.CurUnit, FigureChange::Turned);
            if (u.Facing == dir) break;
            if (!Spend(g, 1, SpendKind::Time)) return true;
        }
        UnitLookEnemies(g);
        return true;
    }
    if (move == 0) return false;

    const Step s = DirStep(dir);
    const UnitRec& u = g.unit();
    if (!CanStepTo(g, static_cast<int16_t>(u.CellX + s.dx), static_cast<int16_t>(u.CellY + s.dy)))
        return false;
    int energy = StepEnergy(u.Stance) * (u.Load > u.Strength ? 2 : 1);
    if (!Spend(g, static_cast<float>(energy), SpendKind::Energy)) return false;
    const int16_t payer = g.CurUnit;
    if (!Spend(g, static_cast<float>(StepTime(g.unit().Stance)), SpendKind::Time)) return false;
    if (g.GameOver) return true;

    // A payment that ended the player's turn ran the computer's whole turn
    // inside it: the cell ahead may be taken now, or the walker dead.
    const UnitRec& walker = g.Units[payer];
    if (walker.Status == StatusDead || !CanStepTo(g, static_cast<int16_t>(walker.CellX + s.dx),
                                                  static_cast<int16_t>(walker.CellY + s.dy)))
        return false;

    // The step belongs to the fighter that paid for it, even when the
    // payment handed the turn on to another fighter.
    {
        ActingFor stepper(g, payer);
        TakeStep(g, s);
        UnitLookEnemies(g);
    }
    return true;
}

void SetStance(Game& g, int n) {
    if (!Spend(g, static_cast<float>(std::abs(g.unit().Stance - n) * 4), SpendKind::Time)) return;
    g.view->ShowStance(n);
    g.unit().Stance = static_cast<uint8_t>(n);
    g.view->FighterChanged(g.CurUnit, FigureChange::Stance);
    ShowStatus(g, StatusMode::Stance);
    g.view->PlaySound(std::string("voice/interface/") + StanceWord[StanceIndex(n)], SoundAtFighter);
}

void StopToggle(Game& g) {
    if (!Spend(g, 4, SpendKind::Time)) return;
    g.FireInMotion = !g.FireInMotion;
    g.view->ShowStopState(g.FireInMotion);
    ShowStatus(g, StatusMode::Stance);
    g.view->PlaySound(
        std::string("voice/interface/") + (g.FireInMotion ? "fireinmotion" : "stopforfire"),
        FireChoiceVoiceColumn);
}

}  // namespace bv
