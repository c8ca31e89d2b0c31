#include "rules/actions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/charges.h"
#include "rules/geometry.h"
#include "rules/hand.h"
#include "rules/markers.h"
#include "rules/strike.h"
#include "rules/trace.h"
#include "rules/turns.h"

namespace bv {

namespace {

// The rounds of a full-auto volley.
constexpr int FullAutoRounds = 20;
// The spread of the aim point in pixels: the distance in cells times the
// sum of that distance and what the shooter's marksmanship and the
// weapon's accuracy fall short of 100, over this.
constexpr double ScatterDivisor = 20.0;

// The battle cry of a class, and how many projectiles one round sends.
struct Shout {
    const char* line;
    int projectiles;
};

Shout ShoutOf(ActionClass action) {
    if (action == ActionClass::Bloop) return {"bloop'em", 1};
    if (action == ActionClass::Gren) return {"fire in the hole", 1};
    if (action == ActionClass::Charge) return {"kaboom", 1};
    if (action == ActionClass::Throw) return {"throw it", 1};
    if (action == ActionClass::Dart) return {"psst", 1};
    if (action == ActionClass::Varmint) return {"varmint", 1};
    if (action == ActionClass::Shot) return {"shotgun party", 30};
    return {nullptr, 1};
}

// A burst fires the catalogue's count for the hand item, whatever count its
// entry shows.
int RoundsOf(const Game& g, std::optional<ModeKind> mode) {
    if (mode == ModeKind::Burst)
        return WeaponLookup(g, g.Units[g.CurUnit].Hand.Code).Modes[ModeBurst];
    if (mode == ModeKind::FullAuto) return FullAutoRounds;
    return 1;
}

// A long burst of wild shots can wander far off the picture; the point
// only gives the direction then, so it is held inside 16 bits.
int16_t AimCoordinate(double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); }

// Moves the aim point around by distance, weapon accuracy and the
// fighter's marksmanship. Two draws, x first.
void Scatter(Game& g, int16_t cx, int16_t cy, int16_t& x, int16_t& y) {
    const UnitRec& u = g.unit();
    const int m = 100 - u.Marksmanship;
    const int w = 100 - u.Hand.Accuracy;
    const int ddx = u.CellX - cx;
    const int ddy = u.CellY - cy;
    const int d =
        static_cast<int>(RoundHalfEven(std::sqrt(static_cast<double>(ddx * ddx + ddy * ddy))));
    int s = w + m + d;
    if (s < 0) s = 0;
    const double spread = RoundHalfEven(d * s / ScatterDivisor);
    const float r1 = g.rng.next();
    x = AimCoordinate(RoundHalfEven((x - spread) + 2 * spread * r1));
    const float r2 = g.rng.next();
    y = AimCoordinate(RoundHalfEven((y - spread) + 2 * spread * r2));
}

void LoadBullet(Game& g, ActionClass action) {
    const WeaponRec& hand = g.unit().Hand;
    g.Bullet.Power = action == ActionClass::Shot
                         ? static_cast<int16_t>(RoundHalfEven(hand.Power / 30.0))
                         : hand.Power;
    g.Bullet.Accuracy = hand.Accuracy;
    g.Bullet.Horizon =
        ToInt16(hand.Range * static_cast<double>(CellSize), "weapon range of " + hand.Code);
}

void SetToolCode(Game& g, const char* code, uint8_t isLong) {
    UnitRec& u = g.unit();
    u.Inventory[SlotHand].Code = code;
    u.Inventory[SlotHand].IsLong = isLong;
    g.view->ShowInvSlot(SlotHand);
    u.Hand.Code = code;
    HandModesList(g);
}

// The entrenching tool and its kin, by the selected mode.
void ToolAct(Game& g, std::optional<ModeKind> mode, int16_t cx, int16_t cy) {
    FieldView& v = *g.view;
    v.AddToLog("dig it: ", LogLine::Pending);
    if (mode == ModeKind::Fold) {
        v.AddToLog("fold", LogLine::Finish);
        SetToolCode(g, "etoolfold", 0);
    } else if (mode == ModeKind::Unfold) {
        v.AddToLog("unfold", LogLine::Finish);
        SetToolCode(g, "etool", 1);
    } else if (mode == ModeKind::Dig || mode == ModeKind::Fill) {
        if (!Spend(g, g.unit().Hand.TimeCost, SpendKind::Time)) return;
        const bool dig = mode == ModeKind::Dig;
        v.AddToLog(dig ? "dig" : "fill", LogLine::Finish);
        const UnitRec& u = g.unit();
        v.PlaySound("weapons/" + u.Hand.Sound, SoundAtFighter);
        CellDig(g, u.CellX, u.CellY, dig ? -20 : 20);
    } else if (mode == ModeKind::Hit) {
        v.AddToLog("hit", LogLine::Finish);
        UnitHit(g, cx, cy);
    }
}

// A thrown item or a set charge lies where its flight ended. Off the
// field it is gone.
void LandHandItem(Game& g) {
    const int16_t x = g.Bullet.EndX;
    const int16_t y = g.Bullet.EndY;
    if (!InMap(x, y)) return;
    for (int s = 0; s < GroundSlots; ++s) {
        ItemRec& ground = g.GroundItems.at(s, x, y);
        if (!ground.Code.empty()) continue;
        ground = g.unit().Inventory[SlotHand];
        ground.Rounds = 1;
        return;
    }
}

// Tells the trails how many projectiles the volley sends, for as long as
// it lives; a volley nested inside it (the computer's turn run inside a
// payment) gives the outer one its count back.
class Volley : public ScopedSet<int> {
public:
    Volley(Game& g, int traces) : ScopedSet(g.VolleyTraces, traces) {}
};

// Whether the action ends by doing something with the hand item itself: a
// thrown knife lands, a grenade or a launcher's round blows up, a charge
// is set, and the hand is emptied when nothing is left of it.
bool UsesHandItem(ActionClass action) {
    return action == ActionClass::Throw || action == ActionClass::Gren ||
           action == ActionClass::Charge || action == ActionClass::Bloop;
}

// After a payment that handed the turn on to the next fighter. What is
// done with the hand item stays its owner's: the round it paid for flies
// from its hand, and nobody else's item lands, blows up or is emptied.
// The rest of anything else that fires goes on with the next fighter's own
// weapon, as long as that weapon fires the same way: a grenade, a knife or
// a kit is not spent as a round it is not.
bool GoesOnAfterHandOver(Game& g, ActionOwner& owner, ActionClass action) {
    if (UsesHandItem(action)) return owner.TakeBack();
    return HandAction(g) == action;
}

// What one action sends: its class, how many rounds and projectiles, and
// where from.
struct Firing {
    ActionClass action;
    int rounds;
    int projectiles;
    int16_t muzzleX, muzzleY;
};

// Sends the rounds; false when a payment was refused, the action could
// not go on after a hand-over, or the battle ended.
bool FireRounds(Game& g, ActionOwner& owner, const Firing& shot, int16_t cx, int16_t cy, int16_t px,
                int16_t py) {
    FieldView& v = *g.view;
    const Volley volley(g, shot.rounds * shot.projectiles);
    int16_t x = px, y = py;
    for (int round = 1; round <= shot.rounds; ++round) {
        if (g.GameOver) return false;
        const int16_t payer = g.CurUnit;
        if (!Spend(g, 1, SpendKind::Durab)) {
            v.PlaySound("ric/wood", SoundAtFighter);
            return false;
        }
        if (!Spend(g, g.unit().Hand.TimeCost, SpendKind::Time)) {
            Spend(g, -1, SpendKind::Durab);
            return false;
        }
        if (g.CurUnit != payer && !GoesOnAfterHandOver(g, owner, shot.action)) return false;
        if (!Spend(g, 1, SpendKind::Ammo)) {
            v.PlaySound("weapons/empty", SoundAtFighter);
            return false;
        }
        v.PlaySound("weapons/" + g.unit().Hand.Sound, SoundAtFighter);
        for (int p = 0; p < shot.projectiles; ++p) {
            LoadBullet(g, shot.action);
            Scatter(g, cx, cy, x, y);
            BulletTrace(g, shot.muzzleX, shot.muzzleY, x, y);
            if (g.GameOver) return false;
        }
    }
    return true;
}

// What follows the last round: a thrown item lands, a grenade or launcher
// round blows up, a charge is set, and a hand with nothing left is empty.
// The current fighter is the one whose hand item it is.
void AfterLastRound(Game& g, ActionClass action) {
    const int16_t endX = g.Bullet.EndX;
    const int16_t endY = g.Bullet.EndY;
    if (action == ActionClass::Throw || action == ActionClass::Charge) LandHandItem(g);
    if (action == ActionClass::Gren || action == ActionClass::Bloop) ChargeBlow(g, endX, endY);
    if (g.GameOver) return;
    if (action == ActionClass::Throw && InMap(endX, endY)) WeaponAdd(g, endX, endY);
    if (action == ActionClass::Charge && InMap(endX, endY)) ChargeAdd(g, endX, endY);
    const bool spends = action == ActionClass::Throw || action == ActionClass::Gren ||
                        action == ActionClass::Charge;
    if (spends && g.unit().Inventory[SlotHand].Rounds == 0) {
        InvSlotClear(g, SlotHand, SecondLoad::Kept);
        HandItemSelect(g);
    }
}

void FireRoad(Game& g, ActionClass action, std::optional<ModeKind> mode, int16_t cx, int16_t cy,
              int16_t px, int16_t py) {
    FieldView& v = *g.view;
    const UnitRec& u = g.unit();
    const PosRec muzzle = MuzzleOffset(u.Facing);
    // Kept for the whole action: the computer's turn, run inside one of its
    // payments, fires from muzzles of its own.
    const Firing shot{action, RoundsOf(g, mode), ShoutOf(action).projectiles,
                      static_cast<int16_t>(u.PixelX + muzzle.X),
                      static_cast<int16_t>(u.PixelY + muzzle.Y)};
    g.Bullet.MuzzleX = shot.muzzleX;
    g.Bullet.MuzzleY = shot.muzzleY;

    if (const char* line = ShoutOf(action).line) v.AddToLog(line, LogLine::Finish);
    if (mode == ModeKind::Secondary && u.Time >= u.Hand.TimeCost && u.AmmoRounds >= 1) {
        if (action == ActionClass::Bloop) v.PlaySound("weapons/bloop", SoundAtFighter);
        if (action == ActionClass::Shot) v.PlaySound("weapons/shot", SoundAtFighter);
    }
    ActionOwner owner(g);
    if (FireRounds(g, owner, shot, cx, cy, px, py)) AfterLastRound(g, action);
    owner.GiveBack();
}

}  // namespace

PosRec MuzzleOffset(int facing) {
    // On the edge of the figure's cell, where it faces.
    constexpr int16_t Edge = CellSize;
    constexpr int16_t Mid = HalfCell;
    static constexpr PosRec Offsets[8] = {{Edge, Mid}, {0, Mid},     {Mid, 0},  {Mid, Edge},
                                          {Edge, 0},   {Edge, Edge}, {0, Edge}, {0, 0}};
    if (facing < 0 || facing > 7) return {Mid, Mid};
    return Offsets[facing];
}

void UnitAct(Game& g, int16_t px, int16_t py) {
    if (g.GameOver) return;
    const int16_t cx = CellOf(px);
    const int16_t cy = CellOf(py);
    const ActionClass action = HandAction(g);
    const std::optional<ModeKind> mode = SelectedMode(g);
    if (action == ActionClass::Cure)
        UnitCure(g, cx, cy);
    else if (action == ActionClass::Hit)
        UnitHit(g, cx, cy);
    else if (action == ActionClass::Dig)
        ToolAct(g, mode, cx, cy);
    else
        FireRoad(g, action, mode, cx, cy, px, py);
}

}  // namespace bv
