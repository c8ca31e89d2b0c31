#include "rules/ai.h"

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/actions.h"
#include "rules/movement.h"
#include "rules/path.h"
#include "rules/sight.h"
#include "rules/turns.h"

namespace bv {

namespace {

// The player's first fighter, whom every computer fighter goes for.
const UnitRec& Target(const Game& g) { return g.Units[FirstEntryOf(TeamPlayer)]; }

}  // namespace

void aiTurn(Game& g) {
    const int16_t self = g.CurUnit;
    // A shot can end the battle, and should anything inside hand over, the
    // search that made the selection goes on from there; either way this
    // fighter's move is over.
    const SelectionWatch watch(g);
    auto interrupted = [&] { return g.GameOver || watch.Moved(); };

    if (aiSeeCheck(g)) {
        aiReload(g);
        aiRun(g);
        if (interrupted()) return;
        aiReserve(g);
        // The walk must not touch what is kept back for firing.
        UnitRec& me = g.Units[self];
        me.Time = static_cast<int16_t>(me.Time - me.AiReserveTime);
        aiApproach(g);
        me.Time = static_cast<int16_t>(me.Time + me.AiReserveTime);
    } else {
        aiRun(g);
        aiWander(g);
        aiScan(g);
    }
    if (interrupted()) return;
    if (aiSeeCheck(g)) {
        aiProne(g);
        if (interrupted()) return;
        aiFire(g);
    } else {
        aiScan(g);
    }
}

void aiReload(Game& g) {
    UnitRec& u = g.unit();
    ItemRec& hand = u.Inventory[SlotHand];
    bool low = static_cast<double>(hand.Rounds) > hand.Capacity / 3.0 && u.Time <= 40;
    if (!low && hand.Rounds != 0) return;
    // No magazine is used up: the computer's fighters carry what they need.
    u.Time = static_cast<int16_t>(u.Time - 20);
    hand.Rounds = 20;
}

void aiReserve(Game& g) {
    UnitRec& u = g.unit();
    int proneCost = 4 * u.Stance;
    if (u.AiDoubleReserve) proneCost *= 2;
    u.AiReserveTime = static_cast<int16_t>(proneCost + WeaponLookup(g, u.Hand.Code).TimeCost);
}

void aiApproach(Game& g) {
    g.KeepWalking = true;
    WalkTo(g, Target(g).CellX, Target(g).CellY, 4);
    g.KeepWalking = false;
}

void aiProne(Game& g) {
    if (g.unit().Stance > StanceProne) SetStance(g, StanceProne);
}

void aiRun(Game& g) {
    if (g.unit().Stance < StanceRun) SetStance(g, StanceRun);
}

void aiFire(Game& g) {
    const int x = Target(g).PixelX + HalfCell;
    const int y = Target(g).PixelY + HalfCell;
    UnitTurnTo(g, static_cast<float>(x), static_cast<float>(y));
    UnitAct(g, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void aiScan(Game& g) {
    for (int d = 0; d < 8; ++d) {
        g.unit().Facing = static_cast<uint8_t>(d);
        UnitStep(g, 0, d);
        if (aiSeeCheck(g)) return;
    }
}

void aiWander(Game& g) {
    const int dir = RandomRange(g, 7, 0);
    g.unit().Facing = static_cast<uint8_t>(dir);
    UnitStep(g, 0, dir);
    for (int i = 0; i < 5; ++i) UnitStep(g, 1, g.unit().Facing);
}

}  // namespace bv
