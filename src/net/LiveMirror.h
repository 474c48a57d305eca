// A screen behind the engine's view fan-out that shows nothing itself: every change to the
// board, the scores, the status or the names tells the board server, which then publishes the
// state together with the window's repaint.
#pragma once

#include "game/GameView.h"
#include "net/BoardServer.h"

namespace velmoc {

class LiveMirror : public NullView {
  public:
    explicit LiveMirror(BoardServer& server) : server_(server) {}

    void PanelLook(int, int) override { server_.MarkChanged(); }
    void ShowScore(int) override { server_.MarkChanged(); }
    void PaintScoreBoxes() override { server_.MarkChanged(); }
    void ShowRestMarks() override { server_.MarkChanged(); }
    void ShowStatus(const std::string&) override { server_.MarkChanged(); }
    void LayoutBoard() override { server_.MarkChanged(); }
    void GameChanged() override { server_.MarkChanged(); }

  private:
    BoardServer& server_;
};

}  // namespace velmoc
