/*
 * Runs the frameless progress window. The constructor places a dark green shape, the frame picture
 * and a 460 x 3 bar picture, and hides both pictures. Command then shows them with the bar cut to
 * zero width on Start, widens the bar by 10 pixels on each Add, and hides everything on Stop, the
 * only command that returns false. BarWidth reads how far the bar has grown.
 */
#include "screen/progress_window.h"

#include "art/sheet_names.h"
#include "drawing/depot.h"
#include "platform/controls.h"
#include "platform/raster.h"

namespace bv {

namespace {

QImage BarPicture() {
    QImage bar = WindowArt(art::ProgressBar, 460, 3);
    return bar;
}

}  // namespace

ProgressWindow::ProgressWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("frmProgress");
    setWindowTitle("Progress");
    setFixedSize(537, 73);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 84, 0));
    setPalette(pal);
    move(120, 333);

    shape1_ = new ShapeBox(this, "Shape1", Rgb(0, 68, 0), Rgb(0, 68, 0));
    shape1_->setGeometry(10, 24, 537, 65);
    imgProgress_ = new ImageControl(this, "imgProgress");
    imgProgress_->setPicture(WindowArt(art::ProgressFrame, 529, 67));
    imgProgress_->move(0, 0);
    imgProgress_->hide();
    imgProgress1_ = new ImageControl(this, "imgProgress1");
    imgProgress1_->setPicture(BarPicture());
    imgProgress1_->setGeometry(19, 39, 460, 3);
    imgProgress1_->hide();
}

bool ProgressWindow::Command(ProgressCommand command) {
    switch (command) {
    case ProgressCommand::Start:
        // Zero width first, so a pass that starts again never shows the bar left from the one
        // before.
        imgProgress1_->resize(0, 3);
        imgProgress_->show();
        imgProgress1_->show();
        show();
        repaint();
        break;
    case ProgressCommand::Add:
        // Ten pixels a step: 46 steps fill the 460-pixel bar picture.
        imgProgress1_->resize(imgProgress1_->width() + 10, 3);
        // The painting pass does not yield: draw the longer bar now.
        repaint();
        break;
    case ProgressCommand::Stop:
        imgProgress_->hide();
        imgProgress1_->hide();
        hide();
        return false;
    }
    return true;
}

int ProgressWindow::BarWidth() const { return imgProgress1_->width(); }

}  // namespace bv
