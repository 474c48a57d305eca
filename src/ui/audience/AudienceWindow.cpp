/*
 * A top-level window that paints the board for the audience. look_ builds a BoardPicture from the
 * game state; most board changes call into look_ and then Refresh, which asks for a repaint of
 * only the region that differs from requested_, the picture last asked for. frame_ holds
 * window-wide settings (background, status line, curtain picture, curtain), and each of their
 * setters repaints everything. F11 or a left double-click toggles full screen and reports it
 * through fullScreenChanged, and the pointer hides after a pause without mouse movement.
 */
#include "ui/audience/AudienceWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace velmoc {

AudienceWindow::AudienceWindow(const GameState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), look_(state) {
    setObjectName(QStringLiteral("frmAudience"));
    setWindowTitle(tr("観客画面 - Velmo色"));
    // Everything is painted here, every time: no background erase, no focus frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Tracking is needed so that moves with no button held still reach mouseMoveEvent and bring
    // the pointer back.
    setMouseTracking(true);
    resize(1280, 720);
    pointerTimer_.setSingleShot(true);
    pointerTimer_.setInterval(kPointerHideMs);
    connect(&pointerTimer_, &QTimer::timeout, this, &AudienceWindow::HidePointer);
    // Started at once, so the pointer hides even if the mouse never moves over the window.
    pointerTimer_.start();
}

void AudienceWindow::Rebuild(const QString& status) {
    look_.Rebuild();
    look_.ShowStatus(status.toStdString());
    // After a rebuild the whole window is repainted, so requested_ is simply set to the new
    // picture instead of being compared.
    requested_ = look_.Picture();
    update();
}

void AudienceWindow::SetBackground(const QColor& color) {
    frame_.Background = color;
    update();
}
void AudienceWindow::SetShowStatus(bool show) {
    frame_.ShowStatus = show;
    update();
}
void AudienceWindow::SetCurtainPicture(const QImage& picture) {
    frame_.CurtainPicture = picture;
    update();
}
void AudienceWindow::SetCurtain(bool down) {
    frame_.Curtain = down;
    update();
}

void AudienceWindow::FlashTick(int phase) {
    look_.FlashTick(phase);
    Refresh();
}

void AudienceWindow::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
    // Emitted after the switch, so listeners get the new state.
    emit fullScreenChanged(isFullScreen());
}

void AudienceWindow::PanelLook(int panel, int value) {
    look_.PanelLook(panel, value);
    Refresh();
}
void AudienceWindow::ShowScore(int player) {
    look_.ShowScore(player);
    Refresh();
}
void AudienceWindow::PaintScoreBoxes() {
    look_.PaintScoreBoxes();
    Refresh();
}
void AudienceWindow::RestorePanelText() {
    look_.RestorePanelText();
    Refresh();
}
void AudienceWindow::ShowRestMarks() {
    look_.ShowRestMarks();
    Refresh();
}
void AudienceWindow::ShowBuzzOrder(const QString& text) {
    look_.ShowBuzzOrder(text);
    Refresh();
}
void AudienceWindow::ShowStatus(const std::string& text) {
    look_.ShowStatus(text);
    Refresh();
}
// Unlike Rebuild, this goes through Refresh, so only the parts of the new layout that differ are
// repainted.
void AudienceWindow::LayoutBoard() {
    const QString status = look_.Picture().Status;
    look_.Rebuild();
    look_.ShowStatus(status.toStdString());
    Refresh();
}
void AudienceWindow::AttackBlink(int panel, int backgroundColor, int textColor) {
    look_.AttackBlink(panel, backgroundColor, textColor);
    Refresh();
}

void AudienceWindow::GameChanged() {
    // Names change without a call of their own.
    if (look_.RefreshNames()) Refresh();
}

void AudienceWindow::Refresh() {
    // Only what differs from the picture last asked for is painted again; the rest of the
    // window keeps its pixels. Changes of the frame and of the size repaint everything.
    const BoardPicture& now = look_.Picture();
    // With the curtain down the board is hidden and nothing is requested; SetCurtain repaints
    // everything when it lifts.
    if (!frame_.Curtain) {
        const QRegion changed =
            BoardPainter::ChangedRegion(size(), frame_.ShowStatus, requested_, now);
        if (!changed.isEmpty()) update(changed);
    }
    // Advanced even when nothing was repainted, so the next comparison is against the latest
    // picture.
    requested_ = now;
}

void AudienceWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion area = event->region();
    // The event's region is passed so the painter can confine itself to the parts asked for.
    painter_.Paint(painter, size(), look_.Picture(), frame_, &area);
}

void AudienceWindow::keyPressEvent(QKeyEvent* event) {
    // The operator's keys were taken on the way in; what arrives here is the window's own.
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
        ToggleFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AudienceWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ToggleFullScreen();
}

void AudienceWindow::mouseMoveEvent(QMouseEvent* event) {
    ShowPointer();
    QWidget::mouseMoveEvent(event);
}

void AudienceWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

void AudienceWindow::ShowPointer() {
    // The cursor is reset only when it was hidden, not on every move.
    if (pointerHidden_) {
        unsetCursor();
        pointerHidden_ = false;
    }
    // Restarted on each move, so the pointer hides kPointerHideMs after the last one.
    pointerTimer_.start();
}

void AudienceWindow::HidePointer() {
    setCursor(Qt::BlankCursor);
    pointerHidden_ = true;
}

}  // namespace velmoc
