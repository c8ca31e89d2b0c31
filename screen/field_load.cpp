// Loading the battle window: the start of the first battle.
#include <QDateTime>
#include <QTime>

#include "content/catalogue.h"
#include "content/facing_table.h"
#include "content/pictures.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "rules/new_game.h"
#include "screen/field_window.h"
#include "screen/progress_window.h"

namespace bv {

void FieldWindow::Load() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void FieldWindow::Form_Load() {
    g.view = this;
    g.rng.seed(static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    // What this window and the info window will show must be there.
    g.checkPictures = true;
    InitTables(g);
    LoadCountries(g);
    CheckCatalogueCountries(g);
    LoadFacingTable(g);
    CheckCataloguePictures(g);
    CheckWindowPictures(g);
    // The stop-for-fire button shows its start mode from the first paint.
    ShowStopState(g.FireInMotion);
    show();
    repaint();
    NewGame(g);
    AwardsPreset(g);
}

void FieldWindow::StartNewGame() { NewGame(g); }

void FieldWindow::StoreSquad() { SquadToRoster(g); }

void FieldWindow::SetMapBuilding(bool building) { mapBuilding_ = building; }

// The loading progress window lives only while the map is painted.
void FieldWindow::Progress(ProgressCommand command) {
    if (command == ProgressCommand::Start && !progress_)
        progress_ = std::make_unique<ProgressWindow>();
    if (!progress_) return;
    if (!progress_->Command(command)) progress_.reset();
}

}  // namespace bv
