#include "ui/audience/AudienceWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velmoc {

AudienceWindow::AudienceWindow(const GameState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), look_(state) {
    setObjectName(QStringLiteral("frmAudience"));
    setWindowTitle(QStringLiteral(u"観客画面 - Velmo色"));
    // Everything is painted here, every time: no background erase, no focus frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(1280, 720);
    pointerTimer_.setSingleShot(true);
    pointerTimer_.setInterval(kPointerHideMs);
    connect(&pointerTimer_, &QTimer::timeout, this, &AudienceWindow::HidePointer);
    pointerTimer_.start();
}

void AudienceWindow::Rebuild(const QString& status) {
    look_.Rebuild();
    look_.ShowStatus(status.toStdString());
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
    update();
}

void AudienceWindow::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
    emit fullScreenChanged(isFullScreen());
}

void AudienceWindow::PanelLook(int panel, int value) {
    look_.PanelLook(panel, value);
    update();
}
void AudienceWindow::ShowScore(int player) {
    look_.ShowScore(player);
    update();
}
void AudienceWindow::PaintScoreBoxes() {
    look_.PaintScoreBoxes();
    update();
}
void AudienceWindow::RestorePanelText() {
    look_.RestorePanelText();
    update();
}
void AudienceWindow::ShowRestMarks() {
    look_.ShowRestMarks();
    update();
}
void AudienceWindow::ShowStatus(const std::string& text) {
    look_.ShowStatus(text);
    update();
}
void AudienceWindow::LayoutBoard() {
    const QString status = look_.Picture().Status;
    look_.Rebuild();
    look_.ShowStatus(status.toStdString());
    update();
}
void AudienceWindow::AttackBlink(int panel, int backgroundColor, int textColor) {
    look_.AttackBlink(panel, backgroundColor, textColor);
    update();
}

void AudienceWindow::GameChanged() {
    // Names change without a call of their own.
    if (look_.RefreshNames()) update();
}

void AudienceWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter_.Paint(painter, size(), look_.Picture(), frame_);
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
    if (pointerHidden_) {
        unsetCursor();
        pointerHidden_ = false;
    }
    pointerTimer_.start();
}

void AudienceWindow::HidePointer() {
    setCursor(Qt::BlankCursor);
    pointerHidden_ = true;
}

}  // namespace velmoc
