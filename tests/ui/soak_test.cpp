// Many turns of careless play on the shipped battle: random keys, clicks
// and shots through the real window. Nothing may stop the game, and every
// living fighter must stay on the cell that records it.
#include <QApplication>

#include <random>

#include "info_input.h"
#include "play_fixture.h"
#include "shipped_battle.h"

namespace bv::testing {
namespace {

class SoakTest : public ShippedBattle {
protected:
    // Every living fighter of both teams stands where its cell says.
    void ExpectFightersOnTheirCells() {
        for (int team = 0; team <= 1; ++team) {
            for (int i = 0; i <= g->BlockLast[team]; ++i) {
                const int u = team * 20 + i;
                const UnitRec& f = g->Units[u];
                if (f.Status < StatusActive || f.Status > StatusImmobile) continue;
                EXPECT_EQ(g->Cells(f.CellX, f.CellY).Occupant, u) << f.Name;
            }
        }
    }
};

TEST_F(SoakTest, CarelessPlayNeverStopsTheGameNorLosesAFighter) {
    MessageBoxAnswerer answerer;
    LoadBattleWindow(*g);
    const int keys[] = {Qt::Key_Left,        Qt::Key_Right,        Qt::Key_Up,
                        Qt::Key_Down,        Qt::Key_Space,        Qt::Key_Escape,
                        Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_M};
    std::mt19937 pick(7);
    for (int step = 0; step < 200 && !g->GameOver; ++step) {
        SCOPED_TRACE(step);
        const int what = static_cast<int>(pick() % 10);
        const double x = pick() % 1520, y = pick() % 920;
        const QPointF at(x, y);
        ASSERT_NO_THROW({
            if (what < 4) {
                KeyTo(&window, static_cast<Qt::Key>(keys[pick() % std::size(keys)]));
            } else if (what < 6) {
                ClickField(window, at);
                ClickField(window, at);  // the second click walks
            } else if (what < 8) {
                ClickField(window, at, Qt::RightButton);
            } else if (what < 9) {
                ClickControl(window, Indexed("imgStance", static_cast<int>(pick() % 4)));
            } else {
                ClickControl(window, "cmdNextTurn");
            }
        });
        ExpectFightersOnTheirCells();
    }
    // The play really fired: shots flew and were logged.
    int traces = 0;
    const QComboBox& log = ControlNamed<QComboBox>(window, "cmbLog");
    for (int i = 0; i < log.count(); ++i) {
        const QString line = log.itemText(i);
        if (line.startsWith("bullet") || line.startsWith("weapon horizon")) ++traces;
    }
    EXPECT_GT(traces, 0);
    window.hide();
}

}  // namespace
}  // namespace bv::testing
