/*
 * Turns a QFrame into the editor's clickable coloured box. The colour lives in the palette's
 * Window role, which auto-fill paints, and clicked is emitted only for a left press followed by a
 * left release inside the frame.
 */
#include "ui/editor/PictureBox.h"

#include <QMouseEvent>
#include <QPalette>

namespace velmoc::editor {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    // Like a picture box, a click takes the focus, so that a box being edited loses it.
    setFocusPolicy(Qt::ClickFocus);
}

void PictureBox::SetBackground(const QColor& color) {
    // Changing a copy and setting it back makes the frame repaint in the new colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

QColor PictureBox::Background() const {
    return palette().color(QPalette::Window);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
    // A release outside the box ends the press without a click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace velmoc::editor
