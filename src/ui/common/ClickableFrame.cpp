/*
 * Turns left-button presses and releases into the clicked and doubleClicked signals, while other
 * buttons keep QFrame's own handling. pressed_ ties a release to a press made on this frame.
 */
#include "ui/common/ClickableFrame.h"

#include <QMouseEvent>

namespace velmoc {

ClickableFrame::ClickableFrame(QWidget* parent) : QFrame(parent) {}

void ClickableFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void ClickableFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    // Releasing outside the frame's rectangle cancels the click, even after a press inside it.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

void ClickableFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    // Cleared so that the release ending the double click emits no clicked.
    pressed_ = false;
    event->accept();
    emit doubleClicked();
}

}  // namespace velmoc
