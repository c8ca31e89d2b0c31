// The small window that shows a growing bar while the battlefield is
// painted: Start opens it empty, each Add lengthens the bar by one of its
// 46 steps, Stop closes it.
#pragma once

#include <QWidget>

#include "content/field_view.h"

namespace bv {

class ImageControl;
class ShapeBox;

class ProgressWindow : public QWidget {
public:
    ProgressWindow();

    // Runs one command. Returns false once the window should be unloaded.
    bool Command(ProgressCommand command);

    int BarWidth() const;

private:
    ShapeBox* shape1_;
    ImageControl* imgProgress_;
    ImageControl* imgProgress1_;
};

}  // namespace bv
