/*
 * Turns a QFrame into the main window's click target, sending single and double clicks of the left
 * button as signals; other buttons go on to QFrame.
 */
#include "ui/main/ClickArea.h"

#include <QMouseEvent>

namespace velmoc {

ClickArea::ClickArea(QWidget* parent) : QFrame(parent) {}

void ClickArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    // pressed_ is cleared whether or not the release counts, so a release outside ends the press.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

void ClickArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    // Clearing pressed_ here makes the release that closes a double click fail the click test.
    pressed_ = false;
    event->accept();
    emit doubleClicked();
}

}  // namespace velmoc
