// Loading the battle window: the start of the first battle; and what the
// window shows while it is set up.
#include <QTime>

#include "rules/battle_setup.h"
#include "screen/field_window.h"
#include "screen/progress_window.h"

namespace bv {

void LoadBattleWindow(Game& g) {
    // What the battle window and the info window will show must be there.
    g.checkPictures = true;
    // The battle's random numbers follow the clock: seconds since midnight.
    StartBattle(g, static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
}

// The window shows, painted at once.
void FieldWindow::ShowWindow() {
    show();
    repaint();
}

void FieldWindow::SetMapBuilding(bool building) {
    if (building && !mapBuilding_) smallMapBuild_.Start(*area);
    mapBuilding_ = building;
    if (building) return;
    area->refresh();
    AreaMapRefresh();
}

// The loading progress window lives only while the map is painted.
void FieldWindow::Progress(ProgressCommand command) {
    if (command == ProgressCommand::Start && !progress_)
        progress_ = std::make_unique<ProgressWindow>();
    if (!progress_) return;
    if (!progress_->Command(command)) progress_.reset();
}

}  // namespace bv
