#include "screen/field_log.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "screen/field_window.h"

namespace bv {

namespace {

// The log opens as a plain list below its field, whatever the desktop's
// style does with drop-down lists (some lay them over the field like a
// menu, in the menu's colours).
class LogStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Green on dark green, in the field and in the open list.
QPalette LogColours(QPalette colours) {
    const QColor back(0, 64, 0), text(0, 192, 0);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        colours.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        colours.setColor(role, text);
    return colours;
}

}  // namespace

FieldLog::FieldLog(QWidget* parent) : QComboBox(parent), lines_(new QStringListModel(this)) {
    setObjectName("cmbLog");
    auto* style = new LogStyle;
    style->setParent(this);
    setStyle(style);
    setModel(lines_);
    // Its size never follows its lines: no line is measured for it.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setPalette(LogColours(palette()));
    // The open list's scroll bars keep the desktop's colours.
    for (QScrollBar* bar : {view()->verticalScrollBar(), view()->horizontalScrollBar()}) {
        QPalette plain = QApplication::palette(bar);
        plain.setResolveMask(~QPalette::ResolveMask(0));
        bar->setPalette(plain);
    }
    // Long lines show whole in the open list, never cut in the middle.
    view()->setTextElideMode(Qt::ElideNone);
}

void FieldLog::Add(const std::string& text, LogLine ending) {
    pending_ += text;
    if (ending != LogLine::Finish) return;
    addItem(QString::fromStdString(pending_));
    pending_.clear();
    setCurrentIndex(count() - 1);
}

// The field as the player knows it: a box beside the arrow, the line
// shown from its start and cut at the box's right edge.
void FieldLog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.editable = true;
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, palette().base());
    painter.setClipRect(field);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(field.adjusted(2, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, currentText());
}

void FieldLog::showPopup() {
    WidenList();
    QComboBox::showPopup();
}

// The open list shows every line whole: it is as wide as its longest line
// (with room for the list's frame and scroll bar), but no wider than the
// screen. Each line is measured once, when the list first opens after it
// was added, so a long battle's log stays cheap to add to.
void FieldLog::WidenList() {
    QAbstractItemView* list = view();
    for (; measured_ < count(); ++measured_) {
        const QModelIndex index = model()->index(measured_, modelColumn());
        widest_ = std::max(widest_, list->sizeHintForIndex(index).width());
    }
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
