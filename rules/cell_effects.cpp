/*
 * A projectile entering a cell carries its state in g.Bullet from cell to cell. It first tries the
 * fighter standing there, then the cell's terrain kind absorbs, breaks or stops it. Trees and wood
 * take a random share of power and accuracy, glass panes shatter, and stone blunts or halts it.
 * Broken tiles are repainted and the cell's pass code is worked out again.
 */
#include "rules/cell_effects.h"

#include <algorithm>

#include "content/map_files.h"
#include "content/shared.h"
#include "rules/hits.h"

namespace bv {

namespace {

// Tile a broken wooden cell becomes.
constexpr int16_t WoodenRemains = 15;
constexpr int16_t TargetTile = 10;

// Terrain never takes a projectile below nothing.
void Absorb(int16_t& value, int loss) { value = static_cast<int16_t>(std::max(0, value - loss)); }

void WoodenCell(Game& g, CellRec& cell, int16_t tile, int16_t x, int16_t y) {
    BulletRec& b = g.Bullet;
    // Strength falls by the power left after absorbing: power 100 less a roll of 60 leaves 40, so
    // strength 30 drops to 0 and the cell becomes remains.
    if (tile >= 0 && tile <= 10) {
        Absorb(b.Power, RandomRange(g, 80, 45));
        Absorb(b.Accuracy, RandomRange(g, 40, 20));
        cell.Strength = static_cast<int16_t>(std::max(0, cell.Strength - b.Power));
        if (cell.Strength == 0) {
            cell.Tile = WoodenRemains;
            g.view->PaintCell(x, y);
        }
    } else if (tile == 11 || tile == 12) {
        g.view->PlaySound("bump/glass2", x);
        Absorb(b.Power, RandomRange(g, 10, 5));
        Absorb(b.Accuracy, RandomRange(g, 15, 5));
        cell.Strength = 0;
        cell.Tile = static_cast<int16_t>(cell.Tile + 2);  // the same pane, broken
        g.view->PaintCell(x, y);
    } else if (tile >= 16 && tile <= 19) {
        Absorb(b.Power, RandomRange(g, 40, 25));
        Absorb(b.Accuracy, RandomRange(g, 50, 20));
        cell.Strength = static_cast<int16_t>(std::max(0, cell.Strength - 10));
        cell.Tile = WoodenRemains;
        g.view->PaintCell(x, y);
    }
}

void StoneCell(Game& g, int16_t tile) {
    BulletRec& b = g.Bullet;
    // Tiles 0..12 stop the projectile outright; tiles 13..15 lose multiples of 40 power and 30
    // accuracy by a roll.
    if (tile >= 0 && tile <= 12) {
        b.Power = 0;
        b.Accuracy = 0;
    } else if (tile >= 13 && tile <= 15) {
        Absorb(b.Power, 40 * RandomRange(g, 2, 0));
        Absorb(b.Accuracy, 30 * RandomRange(g, 2, 0));
    }
}

}  // namespace

void BulletCell(Game& g, int16_t x, int16_t y) {
    if (g.GameOver) return;
    const UnitRec& self = g.unit();
    // A fighter's own cell is passed over, so it never shoots itself.
    if (self.CellX == x && self.CellY == y) return;

    CellRec& cell = g.Cells(x, y);
    const int16_t occupant = cell.Occupant;
    const int16_t tile = cell.Tile;
    const int16_t kind = cell.Kind;

    // The fighters of both teams, and the civilians' first entry with them.
    if (occupant >= 0 && occupant <= FirstEntryOf(TeamCivilians)) {
        ResolveHit(g, g.CurUnit, occupant);
        // A hit that ends the battle stops here, before the terrain acts.
        if (g.GameOver) return;
        // Hit or miss, a body in the way costs the projectile.
        g.Bullet.Power = static_cast<int16_t>(g.Bullet.Power - 40 - RandomRange(g, 15, 0));
        g.Bullet.Accuracy = static_cast<int16_t>(g.Bullet.Accuracy - 10 - RandomRange(g, 10, 0));
    }

    if (kind == KindTrees) {
        Absorb(g.Bullet.Power, RandomRange(g, 20, 8));
        Absorb(g.Bullet.Accuracy, RandomRange(g, 10, 5));
    } else if (kind == KindWooden) {
        WoodenCell(g, cell, tile, x, y);
    } else if (kind == KindStone) {
        StoneCell(g, tile);
    } else if (kind == KindVarious && tile == TargetTile) {
        g.view->ShowCellEffect(CellEffect::TargetHit, x, y);
    }

    // Worked out again because the terrain steps above may have changed the tile.
    cell.PassCode = TilePassCode(g, x, y);
}

}  // namespace bv
