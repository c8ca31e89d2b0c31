/*
 * Draws the current fighter's figure and moves it by one cell step. On a cell no player fighter
 * sees, the figure jumps the whole cell at once. On a seen cell it is animated pixel by pixel,
 * with step sounds and paced pauses. Both paths end in SettleOnCell, which works out the cell from
 * the pixel position and moves the cell's occupant along. The seen path then repaints both cells
 * on the small map.
 */
#include "rules/figure.h"

#include <cmath>

#include "content/shared.h"
#include "rules/geometry.h"
#include "rules/sight.h"

namespace bv {

namespace {

// Cell from the figure's pixel position, moving the occupant along.
void SettleOnCell(Game& g) {
    // The old cell is cleared before the cell is worked out, and the new one gets CurUnit after,
    // so a redraw in place still ends with the occupant set.
    UnitRec& u = g.unit();
    g.Cells(u.CellX, u.CellY).Occupant = -1;
    u.CellX = static_cast<uint8_t>(std::nearbyint(u.PixelX / static_cast<double>(CellSize)));
    u.CellY = static_cast<uint8_t>(std::nearbyint(u.PixelY / static_cast<double>(CellSize)));
    g.Cells(u.CellX, u.CellY).Occupant = g.CurUnit;
}

// An enemy no player fighter has sighted moves a whole cell, unseen.
void MoveHidden(Game& g, int dX, int dY) {
    UnitRec& u = g.unit();
    g.view->RestoreBackground(g.CurUnit, u.PixelX, u.PixelY);
    u.PixelX = static_cast<int16_t>(u.PixelX + dX * CellSize);
    u.PixelY = static_cast<int16_t>(u.PixelY + dY * CellSize);
    g.view->SaveBackground(g.CurUnit, u.PixelX, u.PixelY);
    SettleOnCell(g);
}

}  // namespace

int32_t MapDotColour(int unit) {
    switch (TeamOf(static_cast<int16_t>(unit))) {
    case TeamPlayer: return 0x42FF42;
    case TeamComputer: return 0xFF4242;
    case TeamCivilians: return 0x4242FF;
    default: return 0x000000;
    }
}

void PaintUnit(Game& g, int dX, int dY) {
    UnitRec& u = g.unit();
    if (!ThisVisible(g, u.CellX, u.CellY)) {
        MoveHidden(g, dX, dY);
        return;
    }
    FieldView& v = *g.view;
    const int newX = u.CellX + dX;
    const int newY = u.CellY + dY;
    const bool moving = dX != 0 || dY != 0;
    // A step crosses a cell one pixel a frame.
    const int frames = moving ? CellSize : 1;
    if (moving) {
        v.PlaySound("bump/step1", SoundAtFighter);
        v.PlaySound("bump/step2", SoundAtFighter);
        v.ForestCover(CanopyMode::Show, newX, newY);
    }
    // The frames keep their pace however long each takes to draw.
    PacedRun pace;
    for (int frame = 0; frame < frames; ++frame) {
        if (moving)
            for (int p = 0; p < 4 - u.Stance; ++p) pace.Pause(g, 20, PauseMode::Normal);
        v.RestoreBackground(g.CurUnit, u.PixelX, u.PixelY);
        u.PixelX = static_cast<int16_t>(u.PixelX + dX);
        u.PixelY = static_cast<int16_t>(u.PixelY + dY);
        v.SaveBackground(g.CurUnit, u.PixelX, u.PixelY);
        if (u.Status == StatusDead)
            v.PaintSprite(14, u.PixelX, u.PixelY);
        else
            v.PaintPeopleSprite(0, u.PixelX, u.PixelY);
        if (moving) v.FollowWalker(u.PixelX, u.PixelY, dX, dY);
        v.AreaRefresh();
        if (u.Side == SidePlayer) v.PlaceMarks();
    }
    v.ForestCover(CanopyMode::Paint, newX, newY);
    // The old cell is repainted before settling and the new cell after, so the small map shows
    // both ends of the step.
    v.AreaMapPaintCell(u.CellX, u.CellY);
    SettleOnCell(g);
    v.AreaMapPaintCell(u.CellX, u.CellY);
    v.SetMapDot(u.CellX, u.CellY, MapDotColour(g.CurUnit));
}

}  // namespace bv
