#include "screen/mini_map_window.h"

#include <QPalette>

#include "platform/controls.h"
#include "screen/field_window.h"

namespace bv {

MiniMapWindow::MiniMapWindow(PictureBox& area, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      area_(area) {
    setObjectName("frmMiniMap");
    setWindowTitle(Caption);
    setFixedSize(Width, Height);
    const int32_t back = static_cast<int32_t>(palette().color(QPalette::Window).rgb() & 0xffffffu);
    Picture1 = new PictureBox(this, "Picture1", back);
    Picture1->setGeometry(0, 0, Width, Height);
}

void MiniMapWindow::Form_Load() {
    FieldWindow::picStretch(area_, *Picture1, FieldWindow::SmallMapReduction);
    show();
}

// Loading a window that is loaded already does nothing; closing it unloads
// it, so the next opening draws the battlefield afresh.
void FieldWindow::OpenMiniMap() {
    if (!miniMap_) miniMap_ = new MiniMapWindow(*area, this);
    if (miniMap_->isVisible()) return;
    miniMap_->Form_Load();
}

MiniMapWindow* FieldWindow::MiniMap() const { return miniMap_; }

}  // namespace bv
