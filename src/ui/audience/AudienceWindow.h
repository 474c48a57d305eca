// The board for the projector: a top-level window with no menus, buttons or focus frames that
// paints the board through BoardPainter at whatever size it has. Behind the engine's view it
// keeps its own BoardLook in step with every call the board shows, and repaints, in the same
// event as the main window, only the panels, boxes and status line that changed. F11 or a
// double-click toggles full screen; the mouse pointer hides after two seconds without movement over
// it.
#pragma once

#include <QTimer>
#include <QWidget>

#include "game/GameView.h"
#include "render/BoardLook.h"
#include "render/BoardPainter.h"

namespace velmoc {

inline constexpr int kPointerHideMs = 2000;

class AudienceWindow : public QWidget, public NullView {
    Q_OBJECT

  public:
    explicit AudienceWindow(const GameState& state, QWidget* parent = nullptr);

    const BoardPicture& Picture() const { return look_.Picture(); }
    const PictureFrame& Frame() const { return frame_; }

    // The whole picture anew from the engine, with the status line as the main window shows it.
    void Rebuild(const QString& status);
    // The frame's settings: background, status line, the curtain's picture, candidate blinking.
    void SetBackground(const QColor& color);
    void SetShowStatus(bool show);
    void SetShowCandidates(bool show) { look_.SetShowCandidates(show); }
    // The question's buzz order, at the right end of the status line (empty: none).
    void ShowBuzzOrder(const QString& text);
    void SetCurtainPicture(const QImage& picture);
    void SetCurtain(bool down);
    bool CurtainDown() const { return frame_.Curtain; }
    // One tick of the main window's flash timer, in the phase it has just taken.
    void FlashTick(int phase);
    void ToggleFullScreen();
    bool PointerHidden() const { return pointerHidden_; }

    // The board's part of the engine's view.
    void PanelLook(int panel, int value) override;
    void ShowScore(int player) override;
    void PaintScoreBoxes() override;
    void RestorePanelText() override;
    void ShowRestMarks() override;
    void ShowStatus(const std::string& text) override;
    void LayoutBoard() override;
    void AttackBlink(int panel, int backgroundColor, int textColor) override;
    void GameChanged() override;

  signals:
    void closed();
    void fullScreenChanged(bool fullScreen);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Asks for a repaint of what the board's look changed since the last request.
    void Refresh();
    void ShowPointer();
    void HidePointer();

    const GameState& state_;
    BoardLook look_;
    BoardPainter painter_;
    PictureFrame frame_;
    BoardPicture requested_;  // the picture as the last repaint request left it
    QTimer pointerTimer_;
    bool pointerHidden_ = false;
};

}  // namespace velmoc
