// The running log and positional sound.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/pictures.h"
#include "screen/field_window.h"

namespace bv {

// The pending line waits in the log's tag until a call with flag 1
// finishes it.
void FieldWindow::AddToLog(const std::string& text, int flag) {
    const std::string pending = bv::Tag(cmbLog) + text;
    if (flag != 1) {
        bv::SetTag(cmbLog, pending);
        return;
    }
    const QString line = QString::fromStdString(pending);
    cmbLog->addItem(line);
    cmbLog->setCurrentIndex(cmbLog->count() - 1);
    cmbLog->setEditText(line);
    bv::SetTag(cmbLog, "");
}

void FieldWindow::PlaySound(const std::string& name, int column) {
    if (g.VoiceOn == 0 && name.compare(0, 5, "voice") == 0) return;
    const std::string relative = "wav/" + SlashPath(name) + ".wav";
    const std::string file = g.path(relative);
    if (!QFileInfo(QString::fromStdString(file)).isFile()) return;

    const int16_t fighterColumn = column == 88 ? g.unit().CellX : 0;
    const SoundPlacement place = PlaceOnScreen(
        ScreenColumn(static_cast<int16_t>(column), fighterColumn, HScrollArea->value()));
    if (!sound_.Play(file, relative, g.SoundSlot, place.pan, place.volume, 45000)) return;

    g.SoundSlot = static_cast<int16_t>(g.SoundSlot + 1);
    if (g.SoundSlot == 5) g.SoundSlot = 1;
}

}  // namespace bv
