// The battle window's running log: every finished line of the battle in a
// drop-down list, the last one in its closed field. The player reads it
// and picks old lines from it; nothing typed reaches it.
#pragma once

#include <QComboBox>
#include <string>

#include "content/field_view.h"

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

private:
    // A line longer than the closed field shows its start.
    void ShowLineStart();
    // The open list grows to show line row whole.
    void WidenList(int row);

    std::string pending_;  // the line being written
    int widest_ = 0;       // the widest line of the list so far, in pixels
};

}  // namespace bv
