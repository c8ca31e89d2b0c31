/*
 * Casts a fan of rays from the current fighter and keeps the Sighted flags, the battle's
 * EnemiesInSight count and the on-screen counter in step. UnitLookEnemies walks each ray cell by
 * cell and passes each new cell to SeeCell, which flags, repaints and counts enemies seen for the
 * first time. EnemyCounter's Clear starts the count afresh, and ThisVisible, NextSightedEnemy and
 * ForgetSightings read or clear the flags.
 */
#include "rules/sight.h"

#include <cmath>

#include "rules/geometry.h"

namespace bv {

namespace {

// Eighths of a turn, clockwise on the screen from east, by facing.
constexpr float HeadingSteps[8] = {0, 4, 6, 2, 7, 1, 3, 5};

struct CellPos {
    int x = 0;
    int y = 0;
    bool operator==(const CellPos&) const = default;
};

// Sighted is indexed by the enemy's place in its block, not by its Units entry. An enemy already
// flagged is neither repainted nor counted again, so each counts once until the flags are cleared.
void SeeCell(Game& g, CellPos c) {
    UnitRec& looker = g.unit();
    const int enemyBlock = looker.EnemySide;
    for (int k = 0; k <= g.BlockLast[enemyBlock]; ++k) {
        const UnitRec& e = g.Units[FirstEntryOf(enemyBlock) + k];
        if (e.Status == StatusDead || e.CellX != c.x || e.CellY != c.y) continue;
        if (looker.Sighted[k] != 0) continue;
        looker.Sighted[k] = 1;
        g.view->PaintCellUnit(c.x, c.y);
        EnemyCounter(g, CounterAction::Add);
        EnemyCounter(g, CounterAction::Show);
    }
}

}  // namespace

void UnitLookEnemies(Game& g) {
    UnitRec& u = g.unit();
    // Perception is overwritten before use, so the cone is always the same: half-width (75 −
    // 0.15)° ≈ 1.306 rad, and reach 150/60 + 1 = 3.5.
    u.Perception = 150;
    const float perception = u.Perception;
    // A facing no turn could have made looks east.
    const float heading = (u.Facing < 8 ? HeadingSteps[u.Facing] : 0.0f) * 0.785398f;
    const float halfWidth = (perception / 2.0f - 0.15f) * 0.017453f;
    const float reach = perception / 60.0f + 1.0f;
    const float centreX = static_cast<float>(u.PixelX + HalfCell);
    const float centreY = static_cast<float>(u.PixelY + HalfCell);

    CellPos last;  // carries over from ray to ray
    const float lastAngle = heading + halfWidth;
    for (float a = heading - halfWidth; a <= lastAngle; a = a + 0.1f) {
        const float cosA = std::cos(a);
        const float sinA = std::sin(a);
        for (float r = 0.2f; r <= reach; r = r + 0.1f) {
            const float offX = r * cosA;
            const float offY = r * sinA;
            // Lengths 0.2 to 3.5, times 150, put the samples 30 to 525 pixels from the centre, 15
            // pixels apart.
            const float px = centreX + offX * 150.0f;
            const float py = centreY + offY * 150.0f;
            const CellPos c{CellOf(px), CellOf(py)};
            // Several samples fall in one cell, so only the first of a run is looked at; last also
            // carries between rays.
            if (c == last) continue;
            last = c;
            SeeCell(g, c);
            // The blocking cell is seen before the ray stops, so an enemy standing in it is still
            // sighted.
            if (!CellPassable(g, PassMode::View, static_cast<int16_t>(c.x),
                              static_cast<int16_t>(c.y)))
                break;
        }
    }
}

bool aiSeeCheck(Game& g) {
    UnitLookEnemies(g);
    return g.EnemiesInSight > 0;
}

bool ThisVisible(const Game& g, int16_t x, int16_t y) {
    for (int i = 0; i < BlockSize; ++i) {
        const UnitRec& own = g.Units[FirstEntryOf(TeamPlayer) + i];
        if (own.CellX == x && own.CellY == y) return true;
        const UnitRec& enemy = g.Units[FirstEntryOf(TeamComputer) + i];
        if (enemy.CellX == x && enemy.CellY == y) {
            // Index i of the enemy in its block is the same index as in Sighted.
            for (int j = 0; j <= g.BlockLast[BlockPlayer]; ++j)
                if (g.Units[j].Sighted[i] == 1) return true;
            return false;
        }
    }
    return false;
}

void ForgetSightings(Game& g) {
    for (int i = 0; i <= g.BlockLast[BlockPlayer]; ++i) {
        for (int k = 0; k <= g.BlockLast[BlockComputer]; ++k) {
            if (g.Units[i].Sighted[k] != 1) continue;
            g.Units[i].Sighted[k] = 0;
            const UnitRec& enemy = g.Units[FirstEntryOf(TeamComputer) + k];
            g.view->PaintCell(enemy.CellX, enemy.CellY);
        }
    }
}

void EnemyCounter(Game& g, CounterAction action) {
    if (action == CounterAction::Clear) {
        g.EnemiesInSight = 0;
        g.view->ShowEnemyCounter(0);
        UnitRec& u = g.unit();
        for (int k = 0; k <= g.BlockLast[u.EnemySide]; ++k) u.Sighted[k] = 0;
    } else if (action == CounterAction::Add) {
        g.EnemiesInSight = static_cast<int16_t>(g.EnemiesInSight + 1);
    } else if (action == CounterAction::Show) {
        if (g.EnemiesInSight >= 1) g.view->ShowEnemyCounter(g.EnemiesInSight);
    }
}

int16_t NextSightedEnemy(Game& g) {
    const UnitRec& u = g.unit();
    const int last = g.BlockLast[u.EnemySide];
    bool anySighted = false;
    for (int k = 0; k <= last; ++k) anySighted = anySighted || u.Sighted[k] > 0;
    if (!anySighted) return -1;

    int i = g.LastSeenIdx;
    // This ends because some flag is set. With last 2, LastSeenIdx 2 and only Sighted[0] set, i
    // goes to 3, wraps to 0, and that enemy is chosen.
    do {
        ++i;
        if (i > last) i = 0;
    } while (u.Sighted[i] <= 0);
    g.LastSeenIdx = static_cast<int16_t>(i);
    return static_cast<int16_t>(FirstEntryOf(u.EnemySide) + i);
}

}  // namespace bv
