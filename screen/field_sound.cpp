// Positional sound: a sound placed by the map column it comes from.
#include <QFileInfo>
#include <QScrollBar>

#include "platform/pictures.h"
#include "screen/field_window.h"

namespace bv {

void FieldWindow::PlaySound(const std::string& name, int column) {
    if (!voiceOn_ && name.compare(0, 5, "voice") == 0) return;
    const std::string relative = "wav/" + SlashPath(name) + ".wav";
    const std::string file = g.path(relative);
    if (!QFileInfo(QString::fromStdString(file)).isFile()) return;

    const int16_t fighterColumn = column == SoundAtFighter ? g.unit().CellX : 0;
    const SoundPlacement place = PlaceOnScreen(
        ScreenColumn(static_cast<int16_t>(column), fighterColumn, HScrollArea->value()));
    sound_.Play(file, place.pan, place.volume, 45000);
}

}  // namespace bv
