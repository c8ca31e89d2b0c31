// Positional sound: a sound placed by the map column it comes from.
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>
#include <chrono>

#include "platform/pictures.h"
#include "screen/field_window.h"

namespace bv {

namespace {

// How long after the battle is set up the sound device opens. The opening
// runs on a thread of its own and no sound waits for it; it is left out of
// the start so that the start costs only what the window needs to show
// the battle (the device takes about 9 MiB and its libraries some 15
// million instructions to open). A player's first sound comes later.
constexpr std::chrono::milliseconds SoundOpeningDelay{1000};

}  // namespace

void FieldWindow::OpenSoundSoon() {
    QTimer::singleShot(SoundOpeningDelay, this, [this] { sound_.Open(); });
}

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
