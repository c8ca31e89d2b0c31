// A fighter's figure as the player sees it: drawn again where it stands,
// walked to the next cell one pixel a frame at its stance's pace with its
// step sounds, or moved unseen when no player fighter has sighted it.
#include <QScreen>

#include <filesystem>

#include "drawing/depot.h"
#include "info_input.h"
#include "play_fixture.h"
#include "rules/movement.h"

namespace bv::testing {
namespace {

// The battle window shown over a strip of painted ground, tiles told
// apart by their column; the step sounds in the program's folder. Zed
// stands far off, out of everybody's sight.
class FigureTest : public PlayTest {
protected:
    FigureTest() {
        namespace fs = std::filesystem;
        fs::create_directories(base + "wav/bump");
        for (const char* step : {"bump/step1.wav", "bump/step2.wav"})
            fs::copy_file(std::string(BV_RUNTIME) + "wav/" + step, base + "wav/" + step);
        Place(20, 40, 30);
        window.show();
        for (int i = 0; i < 100 && !window.windowHandle()->isExposed(); ++i)
            QApplication::processEvents();
        for (int y = 3; y <= 7; ++y) {
            for (int x = 8; x <= 17; ++x) {
                g->Cells(x, y).Tile = static_cast<int16_t>(x % 4);
                window.PaintCell(x, y);
            }
        }
    }
    ~FigureTest() override { window.hide(); }

    // What the screen shows of rectangle r of the battlefield.
    QImage Shown(const QRect& r) { return ScreenShows(window, area, r); }

    // The bare ground of n cells of the strip side by side, from column x on.
    static QImage Ground(int x, int n) {
        QImage ground = MakeSurface(20 * n, 20, 0);
        for (int i = 0; i < n; ++i)
            BitBlt(ground, 20 * i, 0, 20, 20, Sheets().map, (x + i) % 4 * 20, 0, Rop::SrcCopy);
        return ground;
    }

    // picture with fighter u's figure (side, stance, facing) at (px, py).
    static QImage WithFigure(QImage picture, const UnitRec& u, int px, int py) {
        MaskedBlit(picture, px, py, Sheets().people, (u.Side * 4 + u.Stance) * 20, u.Facing * 20,
                   160);
        return picture;
    }

    // The slot a sound plays in after `sounds` more have played from slot.
    static int SlotAfter(int slot, int sounds) { return (slot - 1 + sounds) % 4 + 1; }

    PictureBox& area = ControlNamed<PictureBox>(window, "area");
};

// Ace, standing on (10, 5) facing east, steps east: both step sounds start,
// then twenty frames follow, each after (4 - stance) pauses, moving the
// figure one pixel to the right; every frame reaches the screen before
// the next pause. The figure ends on (11, 5), its buffer holds that
// cell's ground, the small map shows both cells anew with the green dot
// on the new one, and the column mark stands 20 pixels further right.
TEST_F(FigureTest, AStepIsTwentyOnePixelFramesAtTheStancesPace) {
    const PictureBox& smallMap = ControlNamed<PictureBox>(window, "picAreaMap");
    const PictureBox& dot = ControlNamed<PictureBox>(window, "picAreaMapUnit");
    const QRect cells(200, 100, 40, 20);
    const QImage ground = Ground(10, 2);
    struct Case {
        uint8_t stance;
        int pausesPerFrame;
    };
    for (const Case& c :
         {Case{StanceProne, 4}, Case{StanceCrouch, 3}, Case{StanceWalk, 2}, Case{StanceRun, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.stance));
        UnitRec& ace = g->Units[0];
        Place(0, 10, 5);
        ace.Stance = c.stance;
        ace.Facing = 0;
        ace.Time = 100;
        ace.Energy = 100;
        window.PaintCell(11, 5);
        window.PaintCell(10, 5);
        ASSERT_EQ(Shown(cells), WithFigure(ground, ace, 0, 0));
        const int slot = window.Sound().NextSlot();
        int slotAtFirstWait = 0;
        std::vector<double> waits;
        std::vector<QImage> shown;
        g->onWait = [&](double seconds) {
            if (waits.empty()) slotAtFirstWait = window.Sound().NextSlot();
            waits.push_back(seconds);
            shown.push_back(Shown(cells));
        };

        KeyTo(&window, Qt::Key_Right);
        g->onWait = nullptr;

        ASSERT_EQ(waits.size(), static_cast<size_t>(20 * c.pausesPerFrame));
        for (size_t w = 0; w < waits.size(); ++w) {
            SCOPED_TRACE(w);
            EXPECT_EQ(waits[w], PauseSeconds(20, PauseMode::Normal));
            const int frame = static_cast<int>(w) / c.pausesPerFrame;
            EXPECT_EQ(shown[w], WithFigure(ground, ace, frame, 0));
        }
        // Both step sounds started before the first frame.
        if (window.Sound().HasDevice()) {
            EXPECT_EQ(slotAtFirstWait, SlotAfter(slot, 2));
        }
        EXPECT_EQ(Shown(cells), WithFigure(ground, ace, 20, 0));
        EXPECT_EQ(ace.CellX, 11);
        EXPECT_EQ(ControlNamed<PictureBox>(window, "picBuffer(0)").surface(), Ground(11, 1));
        for (int x : {10, 11}) {
            QImage square = MakeSurface(2, 2, 0);
            StretchBlt(square, 0, 0, 2, 2, area.surface(), x * 20, 100, 20, 20);
            EXPECT_EQ(smallMap.surface().copy(x * 2, 10, 2, 2), square) << x;
        }
        EXPECT_EQ(dot.pos(), QPoint(22, 10));
        EXPECT_EQ(PixelAt(dot.surface(), 0, 0), Rgb(66, 255, 66));
        EXPECT_EQ(ControlNamed<ImageControl>(window, "imgMarkH").x(), 220 + area.x());
        EXPECT_EQ(ControlNamed<ImageControl>(window, "imgMarkV").y(), 100 + area.y());
    }
}

// A redraw in place is one frame, at once: no pause, no sound. It shows
// the figure as the record has it now, under trees with the tree top over
// it, a dead fighter as its body, and an enemy no player fighter has
// sighted not at all (what was left on its cell is wiped).
TEST_F(FigureTest, ARedrawInPlaceShowsTheFigureOrTheBodyAtOnce) {
    UnitRec& ace = g->Units[0];
    Place(0, 12, 5);
    window.PaintCell(12, 5);
    Place(20, 14, 5);
    window.PaintCell(14, 5);
    FillBox(area.surface(), 280, 100, 299, 119, Rgb(200, 0, 0));  // a figure left over
    area.drawnOn(area.rect());
    area.refresh();
    QImage body = Ground(12, 1);
    MaskedBlit(body, 0, 0, Sheets().sprites, 14 * 20, 0, 160);
    struct Case {
        const char* what;
        int unit;
        FigureChange change;
        int x;
        std::function<void()> before;
        std::function<QImage()> expected;
    };
    const Case cases[] = {
        {"turned", 0, FigureChange::Turned, 12, [&] { ace.Facing = 5; },
         [&] { return WithFigure(Ground(12, 1), ace, 0, 0); }},
        {"crouching", 0, FigureChange::Stance, 12, [&] { ace.Stance = StanceCrouch; },
         [&] { return WithFigure(Ground(12, 1), ace, 0, 0); }},
        {"under trees", 0, FigureChange::Stance, 12,
         [&] {
             g->Cells(12, 5).Kind = 2;
             g->Cells(12, 5).Tile = 3;
         },
         [&] {
             QImage covered = WithFigure(Ground(12, 1), ace, 0, 0);
             MaskedBlit(covered, 0, 0, ControlNamed<PictureBox>(window, "picForest").surface(),
                        3 * 20, 0, 20);
             return covered;
         }},
        {"fallen", 0, FigureChange::Fell, 12,
         [&] {
             ace.Status = StatusDead;
             g->Cells(12, 5).Kind = 0;
         },
         [&] { return body; }},
        {"an enemy nobody has sighted", 20, FigureChange::Turned, 14, [] {},
         [&] { return Ground(14, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const int slot = window.Sound().NextSlot();
        int waits = 0;
        g->onWait = [&](double) { ++waits; };
        window.FighterChanged(c.unit, c.change);
        g->onWait = nullptr;
        EXPECT_EQ(waits, 0);
        EXPECT_EQ(window.Sound().NextSlot(), slot);
        EXPECT_EQ(Shown(QRect(c.x * 20, 100, 20, 20)), c.expected());
    }
    // Only the fighters of the first two teams have a figure on the field.
    EXPECT_THROW(window.FighterChanged(40, FigureChange::Placed), GameError);
}

// Zed, drawn while Ace held him in her sightings and since forgotten,
// steps east unseen: his figure is wiped off the cell he left and none is
// drawn on the next; no pause, no sound, and the small map's dot stays.
TEST_F(FigureTest, AHiddenEnemysStepLeavesNoFigure) {
    UnitRec& zed = g->Units[20];
    Place(20, 14, 5);
    g->Units[0].Sighted[0] = 1;
    window.PaintCell(14, 5);
    ASSERT_EQ(Shown(QRect(280, 100, 20, 20)), WithFigure(Ground(14, 1), zed, 0, 0));
    g->Units[0].Sighted[0] = 0;
    const QPoint dot = ControlNamed<PictureBox>(window, "picAreaMapUnit").pos();
    const int slot = window.Sound().NextSlot();
    g->CurTeam = 1;
    g->CurUnit = 20;
    int waits = 0;
    g->onWait = [&](double) { ++waits; };

    EXPECT_TRUE(UnitStep(*g, 1, 0));

    g->onWait = nullptr;
    EXPECT_EQ(zed.CellX, 15);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(window.Sound().NextSlot(), slot);
    EXPECT_EQ(Shown(QRect(280, 100, 40, 20)), Ground(14, 2));
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picBuffer(20)").surface(), Ground(15, 1));
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMapUnit").pos(), dot);
}

}  // namespace
}  // namespace bv::testing
