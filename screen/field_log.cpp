#include "screen/field_log.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "screen/field_window.h"

namespace bv {

FieldLog::FieldLog(QWidget* parent) : QComboBox(parent) {
    setObjectName("cmbLog");
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Letters the player types belong to the battle, not to the field.
    lineEdit()->setReadOnly(true);
    // Long lines show whole in the open list, never cut in the middle.
    view()->setTextElideMode(Qt::ElideNone);
    setStyleSheet(
        "QComboBox, QComboBox QAbstractItemView, QLineEdit "
        "{ background-color: rgb(0, 64, 0); color: rgb(0, 192, 0); }");
    // A line the player picks from the log (list, keys or wheel) shows its start.
    connect(this, &QComboBox::activated, this, [this] { ShowLineStart(); });
}

void FieldLog::Add(const std::string& text, LogLine ending) {
    pending_ += text;
    if (ending != LogLine::Finish) return;
    const QString line = QString::fromStdString(pending_);
    pending_.clear();
    addItem(line);
    setCurrentIndex(count() - 1);
    setEditText(line);
    ShowLineStart();
    WidenList(count() - 1);
}

// The field scrolls to its cursor, which a line picked from the list
// leaves at the end.
void FieldLog::ShowLineStart() { lineEdit()->setCursorPosition(0); }

// The open list shows every line whole: it is as wide as its longest line
// (with room for the list's frame and scroll bar), but no wider than the
// screen. Only the new line is measured, so a long battle's log stays
// cheap to add to.
void FieldLog::WidenList(int row) {
    QAbstractItemView* list = view();
    const QModelIndex index = model()->index(row, modelColumn());
    widest_ = std::max(widest_, list->sizeHintForIndex(index).width());
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    int width = widest_ + 2 * list->frameWidth() + scrollBar;
    if (const QScreen* shown = screen()) {
        // The list sits in the popup's own frame.
        const auto* popup = qobject_cast<const QFrame*>(list->parentWidget());
        const int frame = popup ? 2 * popup->frameWidth() : 0;
        width = std::min(width, shown->availableGeometry().width() - frame);
    }
    if (width > list->minimumWidth()) list->setMinimumWidth(width);
}

void FieldWindow::AddToLog(const std::string& text, LogLine ending) { cmbLog->Add(text, ending); }

}  // namespace bv
