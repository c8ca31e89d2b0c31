// The battle window's running log: every finished line of the battle in a
// drop-down list, the last one in its closed field. The player reads it
// and picks old lines from it; nothing typed reaches it.
#pragma once

#include <QComboBox>
#include <string>

#include "content/field_view.h"

class QStringListModel;

namespace bv {

class FieldLog : public QComboBox {
    Q_OBJECT
public:
    explicit FieldLog(QWidget* parent);

    // Adds text to the line being written; LogLine::Finish ends the line,
    // adds it to the list and shows it.
    void Add(const std::string& text, LogLine ending);
    // The line being written, not listed until a call finishes it.
    const std::string& Pending() const { return pending_; }

protected:
    // The closed field: the shown line from its start, as far as it fits.
    void paintEvent(QPaintEvent* event) override;
    // The list opens as wide as its longest line.
    void showPopup() override;

private:
    // The open list grows to show every line whole: the lines added since
    // it last opened are measured.
    void WidenList();

    QStringListModel* lines_ = nullptr;  // every finished line, one text each
    std::string pending_;                // the line being written
    int widest_ = 0;                     // the widest line measured so far, in pixels
    int measured_ = 0;                   // how many lines were measured
};

}  // namespace bv
