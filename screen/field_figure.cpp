// A fighter's figure on the battlefield: drawn again where it stands, or
// walked to the next cell one pixel a frame, with its step sounds, the
// canopy of trees, the view following it, the small map and the rulers.
#include "content/shared.h"
#include "rules/sight.h"
#include "screen/field_window.h"

namespace bv {

namespace {

// A step crosses a cell one pixel a frame; each frame waits this pause,
// once for a run and once more for each slower stance.
constexpr int StepPause = 20;
constexpr int PausesOfProneFrame = 4;

}  // namespace

void FieldWindow::FighterChanged(int unit, FigureChange change) {
    const UnitRec& u = g.Units[unit];
    const QPoint at(u.PixelX, u.PixelY);
    const QPoint cell(u.CellX, u.CellY);
    LiftTrail();
    // A fighter just placed takes the field under it first.
    if (change == FigureChange::Placed) SaveBackground(unit, at);
    DrawFigure(unit, at, cell, cell, ThisVisible(g, u.CellX, u.CellY));
    PutTrailBack();
    area->refresh();
}

void FieldWindow::FighterStepped(int unit, int fromX, int fromY, bool seen) {
    const UnitRec& u = g.Units[unit];
    const QPoint from(fromX, fromY);
    LiftTrail();
    DrawFigure(unit, from * CellSize, from, QPoint(u.CellX, u.CellY), seen);
    PutTrailBack();
    area->refresh();
}

void FieldWindow::DrawFigure(int unit, QPoint at, QPoint from, QPoint to, bool seen) {
    const QPoint step = to - from;
    if (!seen) {
        // A whole cell at once, unseen.
        RestoreBackground(unit, at);
        SaveBackground(unit, at + step * CellSize);
        return;
    }
    const UnitRec& u = g.Units[unit];
    const bool moving = !step.isNull();
    const int frames = moving ? CellSize : 1;
    if (moving) {
        PlaySound("bump/step1", SoundAtFighter);
        PlaySound("bump/step2", SoundAtFighter);
        ForestCover(CanopyMode::Show, to.x(), to.y());
    }
    // The frames keep their pace however long each takes to draw.
    PacedRun pace;
    for (int frame = 0; frame < frames; ++frame) {
        if (moving)
            for (int p = 0; p < PausesOfProneFrame - u.Stance; ++p)
                pace.Pause(g, StepPause, PauseMode::Normal);
        RestoreBackground(unit, at);
        at += step;
        SaveBackground(unit, at);
        if (u.Status == StatusDead)
            PaintSprite(14, at.x(), at.y());
        else
            PaintFigure(u, 0, at.x(), at.y());
        if (moving) FollowWalker(at.x(), at.y(), step.x(), step.y());
        area->refresh();
        if (u.Side == SidePlayer) PlaceMarksAt(at.x(), at.y());
    }
    ForestCover(CanopyMode::Paint, to.x(), to.y());
    AreaMapPaintCell(from.x(), from.y());
    AreaMapPaintCell(to.x(), to.y());
    SetMapDot(to.x(), to.y(), unit);
}

}  // namespace bv
