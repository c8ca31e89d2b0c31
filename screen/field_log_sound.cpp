// The running log and positional sound.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/pictures.h"
#include "screen/field_window.h"

namespace bv {

// The pending line waits in the log's tag until a call finishes it.
void FieldWindow::AddToLog(const std::string& text, LogLine ending) {
    const std::string pending = bv::Tag(cmbLog) + text;
    if (ending != LogLine::Finish) {
        bv::SetTag(cmbLog, pending);
        return;
    }
    const QString line = QString::fromStdString(pending);
    cmbLog->addItem(line);
    cmbLog->setCurrentIndex(cmbLog->count() - 1);
    cmbLog->setEditText(line);
    ShowLogLineStart();
    bv::SetTag(cmbLog, "");
    WidenLogList(cmbLog->count() - 1);
}

// A line longer than the closed field shows its start. The field scrolls
// to its cursor, which a line picked from the list leaves at the end.
void FieldWindow::ShowLogLineStart() { cmbLog->lineEdit()->setCursorPosition(0); }

// The open list shows every line whole: it is as wide as its longest line
// (with room for the list's frame and scroll bar), but no wider than the
// screen. Only the new line is measured, so a long battle's log stays
// cheap to add to.
void FieldWindow::WidenLogList(int row) {
    QAbstractItemView* list = cmbLog->view();
    const QModelIndex index = cmbLog->model()->index(row, cmbLog->modelColumn());
    logListWidest_ = std::max(logListWidest_, list->sizeHintForIndex(index).width());
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    int width = logListWidest_ + 2 * list->frameWidth() + scrollBar;
    if (const QScreen* screen = cmbLog->screen()) {
        // The list sits in the popup's own frame.
        const auto* popup = qobject_cast<const QFrame*>(list->parentWidget());
        const int frame = popup ? 2 * popup->frameWidth() : 0;
        width = std::min(width, screen->availableGeometry().width() - frame);
    }
    if (width > list->minimumWidth()) list->setMinimumWidth(width);
}

void FieldWindow::PlaySound(const std::string& name, int column) {
    if (g.VoiceOn == 0 && name.compare(0, 5, "voice") == 0) return;
    const std::string relative = "wav/" + SlashPath(name) + ".wav";
    const std::string file = g.path(relative);
    if (!QFileInfo(QString::fromStdString(file)).isFile()) return;

    const int16_t fighterColumn = column == SoundAtFighter ? g.unit().CellX : 0;
    const SoundPlacement place = PlaceOnScreen(
        ScreenColumn(static_cast<int16_t>(column), fighterColumn, HScrollArea->value()));
    sound_.Play(file, relative, place.pan, place.volume, 45000);
}

}  // namespace bv
