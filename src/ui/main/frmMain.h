// The main window: the board of panels, the three score boxes, the status line, the typed
// panel number and the operator buttons. It is the engine's view; layout, display and keys
// are done by MainLayout, MainDisplay and MainInput.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "Game.h"
#include "MainControls.h"
#include "MainDisplay.h"
#include "basvelmoc.h"

namespace velmoc {

class MainInput;
class MainLayout;
class MainPrompter;

class frmMain : public QMainWindow, public GameView {
    Q_OBJECT

  public:
    // `settings` lives as long as the program; `files.IniPath` is written at the confirmed
    // exit. Without a prompter the window asks with message boxes of its own.
    frmMain(Settings& settings, SettingsFiles files, MainPrompter* prompter = nullptr,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // The rest of the window's load: current settings from the saved ones, then the first
    // game on the default board.
    void Load();

    Game& game() { return *game_; }
    const MainControls& controls() const { return c_; }
    float LayoutFactor() const { return layout_.LayoutFactor; }
    const GridGeometry& Grid() const { return layout_.Grid; }
    int FlashPhase() const { return display_->FlashPhase(); }
    const SettingsFiles& Files() const { return files_; }

    void ApplyWindowSize();
    void LayoutPanels();
    void LayoutScoreBoxes();

    // The timers' handlers, also called by tests instead of waiting for them.
    void tmrFlash_Timer();
    void tmrAttack_Timer();

    // Replaces the pause of a capture (tests pass one that records and returns at once).
    void SetWaiter(std::function<void(int ms)> waiter) { waiter_ = std::move(waiter); }

    // GameView.
    void PanelLook(int panel, int value) override;
    void ShowScore(int player) override;
    void PaintScoreBoxes() override;
    void RestorePanelText() override;
    void ShowRestMarks() override;
    void ShowStatus(const std::string& text) override;
    void ShowButtons(const ButtonStates& buttons) override;
    void ShowCallNo(bool active, const std::string& text) override;
    void LayoutBoard() override;
    void PlaySound(std::string_view file, SoundMode mode) override;
    void Announce(std::string_view title, std::string_view text) override;
    void WaitTicks(int ms) override;
    void SetFlashTimer(bool enabled) override;
    void SetAttackTimer(bool enabled, int intervalMs) override;
    void AttackBlink(int panel, int backgroundColor, int textColor) override;
    void RefreshResults() override;

  protected:
    // Asks before closing; on OK takes the window's position, writes the settings file and
    // ends the program.
    void closeEvent(QCloseEvent* event) override;

  private:
    void ConnectControls();

    Settings& settings_;
    SettingsFiles files_;
    std::unique_ptr<MainPrompter> ownPrompter_;
    MainPrompter* prompter_;
    std::unique_ptr<Game> game_;
    MainControls c_;
    LayoutState layout_;
    std::unique_ptr<MainDisplay> display_;
    std::unique_ptr<MainLayout> mainLayout_;
    MainInput* input_ = nullptr;
    std::function<void(int)> waiter_;
};

}  // namespace velmoc
