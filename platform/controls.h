// The window controls the game's windows are made of, on Qt widgets:
// picture boxes with a persistent drawing surface, image controls that show
// their picture unscaled, rectangle shapes and picture clips; the mouse
// buttons and shift keys as the handlers read them, and the names of
// repeated controls.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <string>

#include "content/mouse_button.h"

namespace bv {

// Mouse buttons and shift keys as the handlers receive them: the button of
// a press or a release, the buttons held in a move; shift 1 Shift, 2 Ctrl,
// 4 Alt.
MouseButton MouseButtonOf(Qt::MouseButtons buttons);
HeldButtons HeldButtonsOf(Qt::MouseButtons buttons);
int ShiftState(Qt::KeyboardModifiers modifiers);

// A picture box: a control whose picture is a persistent drawing surface.
// What is drawn on the surface stays until drawn over; the screen shows it
// after refresh(). Resizing keeps the drawn top-left part. Whoever draws
// on the surface says where (drawnOn), so that a refresh repaints only
// that part: an animation frame costs its few changed pixels, not the box.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const char* name, int32_t backColour);

    // The drawing surface, always the control's size (also while a hidden
    // control's resize has not reached it yet).
    QImage& surface();
    const QImage& surface() const { return const_cast<PictureBox*>(this)->surface(); }
    int32_t backColour() const { return backColour_; }

    // Draws picture at the top-left corner of the surface.
    void setPicture(const QImage& picture);
    // Fills the surface with the back colour.
    void clear();
    // Notes that rect r of the surface was drawn on since the last refresh.
    void drawnOn(const QRect& r);
    // How many drawings were noted since the box was made: what was drawn
    // on it is as it was while this stays the same.
    uint64_t drawings() const { return drawings_; }
    // Shows what was drawn at once, without waiting for the event loop: the
    // part noted by drawnOn since the last refresh, and nothing when nothing
    // was.
    void refresh();

signals:
    void mouseDown(MouseButton button, int shift, float x, float y);
    void mouseMove(HeldButtons held, int shift, float x, float y);
    void mouseUp(MouseButton button, int shift, float x, float y);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    int32_t backColour_;
    QRect drawn_;  // bounds of what was drawn since the last refresh
    uint64_t drawings_ = 0;
};

// An image control: shows its picture unscaled from the top-left corner,
// cut at its own width and height. Assigning a picture sizes the control
// to it; a later resize shows only the top-left part. Assigning no picture
// (a null image) shows nothing and keeps the control's size.
class ImageControl : public QLabel {
    Q_OBJECT
public:
    ImageControl(QWidget* parent, const char* name);

    void setPicture(const QImage& picture);
    void clearPicture();
    const QImage& picture() const { return picture_; }

signals:
    void clicked(MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

// A rectangle shape: a one-pixel border in a colour, transparent inside.
class ShapeBox : public QWidget {
public:
    ShapeBox(QWidget* parent, const char* name, int32_t borderColour, int32_t fillColour = -1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t border_;
    int32_t fill_;  // -1: transparent
};

// A picture cut into rows x columns equal cells, numbered row by row.
class PictureClip {
public:
    PictureClip() = default;
    PictureClip(QImage picture, int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cellWidth() const { return columns_ ? picture_.width() / columns_ : 0; }
    int cellHeight() const { return rows_ ? picture_.height() / rows_ : 0; }
    QImage cell(int index) const;
    const QImage& picture() const { return picture_; }

private:
    QImage picture_;
    int rows_ = 0;
    int columns_ = 0;
};

// Puts a new control at (x, y) in its parent, w x h pixels, and hands it
// back for the window to keep.
template <typename Control>
Control* Place(Control* control, int x, int y, int w, int h) {
    control->setGeometry(x, y, w, h);
    return control;
}

// The name of control `index` of a repeated control: "imgInv(3)".
std::string Indexed(const char* name, int index);

}  // namespace bv
