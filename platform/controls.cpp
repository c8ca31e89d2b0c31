/*
 * Turns Qt's mouse and modifier state into the game's button and shift values, and implements the
 * controls on plain widgets. A picture box paints from its own RGB32 surface, which it keeps at
 * the widget's size. It repaints, at once, only the bounds that drawnOn collected since the last
 * refresh, so drawing on the surface without calling drawnOn shows nothing until some other paint.
 * Image controls are labels that keep their image and size to it; shape boxes paint an outline and
 * let the mouse through; picture clips cut one image into a grid of cells.
 */
#include "platform/controls.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/raster.h"

namespace bv {

MouseButton MouseButtonOf(Qt::MouseButtons buttons) {
    // Exactly one of the three named buttons must be set: Left with Right, or only a side button,
    // gives None.
    const Qt::MouseButtons named = buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    if (named == Qt::LeftButton) return MouseButton::Left;
    if (named == Qt::RightButton) return MouseButton::Right;
    if (named == Qt::MiddleButton) return MouseButton::Middle;
    return MouseButton::None;
}

HeldButtons HeldButtonsOf(Qt::MouseButtons buttons) {
    return {.left = buttons.testFlag(Qt::LeftButton),
            .right = buttons.testFlag(Qt::RightButton),
            .middle = buttons.testFlag(Qt::MiddleButton)};
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
    int s = 0;
    // Meta is not counted; Shift with Alt gives 5.
    if (modifiers & Qt::ShiftModifier) s |= 1;
    if (modifiers & Qt::ControlModifier) s |= 2;
    if (modifiers & Qt::AltModifier) s |= 4;
    return s;
}

// --- PictureBox -----------------------------------------------------------

// The surface is made when first asked for, at the box's size by then.
PictureBox::PictureBox(QWidget* parent, const char* name, int32_t backColour)
    : QWidget(parent), backColour_(backColour) {
    setObjectName(name);
    // The paint always covers its whole rectangle from the surface, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QImage& picture) {
    // Only a picture of the box's exact size and format is taken whole; any other is drawn at the
    // top-left of the current surface, and what lies outside it stays as it was.
    if (picture.size() == size() && picture.format() == QImage::Format_RGB32) {
        // A picture that fills the box is shared, not copied: the first
        // drawing on the box copies it (a window's frame art never is).
        surface_ = picture;
    } else {
        BitBlt(surface(), 0, 0, picture.width(), picture.height(),
               picture.convertToFormat(QImage::Format_RGB32), 0, 0, Rop::SrcCopy);
    }
    // The whole box is marked, so the next refresh repaints all of it.
    drawnOn(rect());
    update();
}

void PictureBox::clear() {
    // A surface of the wrong size is made anew in the back colour rather than filled.
    if (surface_.size() != size())
        surface_ = MakeSurface(width(), height(), backColour_);
    else
        surface_.fill(QColor::fromRgb(static_cast<QRgb>(backColour_)));
    drawnOn(rect());
    update();
}

void PictureBox::drawnOn(const QRect& r) {
    // The bounds grow to hold r, cut to the box; the count goes up on every call, even for a
    // rectangle outside the box.
    drawn_ |= r & rect();
    ++drawings_;
}

void PictureBox::refresh() {
    // The noted bounds are taken and cleared before the repaint; empty bounds (nothing drawn, or
    // only outside the box) repaint nothing.
    const QRect drawn = drawn_;
    drawn_ = QRect();
    if (!drawn.isEmpty()) repaint(drawn);
}

// The surface is always the box's size and opaque: it covers all it shows.
void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    // surface() first brings the surface to the widget's size, so a box that grew paints its new
    // part in the back colour.
    painter.drawImage(r.topLeft(), surface(), r);
}

QImage& PictureBox::surface() {
    // Shrinking cuts the right and bottom off; growing fills them with the back colour. Nothing is
    // noted for refresh here.
    if (surface_.size() != size()) {
        QImage resized = MakeSurface(width(), height(), backColour_);
        BitBlt(resized, 0, 0, surface_.width(), surface_.height(), surface_, 0, 0, Rop::SrcCopy);
        surface_ = std::move(resized);
    }
    return surface_;
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    // button() is the one button that caused this event; a move reads buttons(), all those held.
    emit mouseDown(MouseButtonOf(e->button()), ShiftState(e->modifiers()),
                   static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(HeldButtonsOf(e->buttons()), ShiftState(e->modifiers()),
                   static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    emit mouseUp(MouseButtonOf(e->button()), ShiftState(e->modifiers()),
                 static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
    // Qt sends the release to the widget that got the press, so a release outside the box gives
    // mouseUp without clicked.
    if (rect().contains(e->position().toPoint())) emit clicked();
}

// --- ImageControl ---------------------------------------------------------

ImageControl::ImageControl(QWidget* parent, const char* name) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    setContentsMargins(0, 0, 0, 0);
}

void ImageControl::setPicture(const QImage& picture) {
    picture_ = picture;
    setPixmap(QPixmap::fromImage(picture));
    // No picture (one that could not be decoded) shows nothing where the
    // control stands, and the control can still be clicked.
    if (!picture.isNull()) resize(picture.size());
}

void ImageControl::clearPicture() {
    picture_ = QImage();
    // The label's pixmap goes, and the control keeps its size.
    QLabel::clear();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
    // There is no press handler: a click is a release inside the control, with the released
    // button.
    if (rect().contains(e->position().toPoint())) emit clicked(MouseButtonOf(e->button()));
}

// --- ShapeBox -------------------------------------------------------------

ShapeBox::ShapeBox(QWidget* parent, const char* name, int32_t borderColour, int32_t fillColour)
    : QWidget(parent), border_(borderColour), fill_(fillColour) {
    setObjectName(name);
    // Clicks go to the widget beneath, so a frame drawn over a picture leaves that picture
    // clickable.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_ >= 0) painter.fillRect(rect(), QColor::fromRgb(static_cast<QRgb>(fill_)));
    painter.setPen(QColor::fromRgb(static_cast<QRgb>(border_)));
    // The rectangle is one pixel smaller in each direction so that the one-pixel pen stays inside
    // the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

// --- PictureClip ----------------------------------------------------------

PictureClip::PictureClip(QImage picture, int rows, int columns)
    : picture_(std::move(picture)), rows_(rows), columns_(columns) {}

QImage PictureClip::cell(int index) const {
    // An empty grid or an index outside it gives a null image.
    if (rows_ <= 0 || columns_ <= 0 || index < 0 || index >= rows_ * columns_) return {};
    const int w = cellWidth(), h = cellHeight();
    // Cells run left to right, then down: with 3 columns, cell 4 is column 1 of row 1, at (w, h).
    // Pixels left over by the rounded-down cell size are in no cell.
    return picture_.copy((index % columns_) * w, (index / columns_) * h, w, h);
}

// --- names -------------------------------------------------------------------

std::string Indexed(const char* name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

}  // namespace bv
