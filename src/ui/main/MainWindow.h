// The main window: the menu bar, the board of panels, the three score boxes, the status line,
// the typed panel number and the operator buttons. It is the engine's view; layout, display
// and keys are done by MainLayout, MainDisplay and MainInput, the menu commands by
// FileCommands and DialogCommands, the sound cues by a SoundPlayer.
#pragma once

#include <QMainWindow>
#include <chrono>
#include <functional>
#include <memory>

#include "game/Game.h"
#include "game/ViewFanOut.h"
#include "settings/SettingsFile.h"
#include "ui/main/MainControls.h"
#include "ui/main/MainDisplay.h"
#include "ui/main/MainMenus.h"

namespace velmoc {

namespace test {
struct TimerTicks;
}

class DialogCommands;
class FileCommands;
class MainAudience;
class MainAutosave;
class MainBuzz;
class MainInput;
class MainLayout;
class Prompter;
class SoundPlayer;

// The sound device closes after this long without a cue (between rounds, at the break), so
// that an idle window takes no processor time; during play the cues keep it open.
inline constexpr std::chrono::seconds kReleaseSoundDeviceAfter{30};

class MainWindow : public QMainWindow, public GameView {
    Q_OBJECT

  public:
    // `settings` lives as long as the program; `files.IniPath` is written at the confirmed
    // exit. Without a prompter the window asks with message boxes and file dialogs of its own.
    MainWindow(Settings& settings, SettingsFiles files, Prompter* prompter = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The rest of the window's load: current settings from the saved ones, then the first
    // game on the default board, or the last run's game when it did not end cleanly and the
    // operator wants it back.
    void Load();

    Game& game() { return *game_; }
    const MainControls& controls() const { return c_; }
    float LayoutFactor() const { return layout_.LayoutFactor; }
    const GridGeometry& Grid() const { return layout_.Grid; }
    int FlashPhase() const { return display_->FlashPhase(); }
    const SettingsFiles& Files() const { return files_; }
    const MainMenus& menus() const { return menus_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    DialogCommands& dialogCommands() { return *dialogCommands_; }
    SoundPlayer& soundPlayer() { return *sound_; }
    MainAudience& audience() { return *audience_; }
    MainAutosave& autosave() { return *autosave_; }
    MainBuzz& buzz() { return *buzz_; }
    MainInput& input() { return *input_; }
    // The engine's view, to which further screens are added as mirrors.
    ViewFanOut& fanOut() { return fanOut_; }
    Prompter& prompter() { return *prompter_; }
    // Inside a pause of the game, a synchronous cue or an announcement: an action is running.
    bool InAction() const { return actionDepth_ > 0; }

    // The current settings that the engine plays with, handed to it again.
    void ApplyPlayOptions();
    // Opens the sound device once the first paint is done, when the sounds are on.
    void StartSoundIfWanted();
    // Lays the window out for the current WindowSize; an open results window is hidden while
    // the window is rebuilt and shown again afterwards.
    void ApplyWindowSize();
    void LayoutPanels();
    void LayoutScoreBoxes();

    // The system asks the program to stop (SIGTERM, SIGHUP, SIGINT: a logout, a shutdown):
    // the game is written and kept for the next start, which offers it back, and the program
    // ends without the exit question. The settings file is not written.
    void LeaveKeepingGame();

    // Replaces the pause of a capture (tests pass one that records and returns at once).
    void SetWaiter(std::function<void(int ms)> waiter) { waiter_ = std::move(waiter); }
    // Replaces the sound player (tests pass one that records the cues).
    using SoundSink = std::function<void(SoundCue cue, SoundMode mode)>;
    void SetSoundSink(SoundSink sink) { soundSink_ = std::move(sink); }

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
    void PlaySound(SoundCue cue, SoundMode mode) override;
    void Announce(std::string_view title, std::string_view text) override;
    void WaitTicks(int ms) override;
    void SetFlashTimer(bool enabled) override;
    void SetAttackTimer(bool enabled, int intervalMs) override;
    void AttackBlink(int panel, int backgroundColor, int textColor) override;
    void RefreshResults() override;
    void GameChanged() override;

  protected:
    // Asks before closing; on OK takes the window's position, writes the settings file and
    // ends the program.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Tests tick the timers themselves instead of waiting for them.
    friend struct test::TimerTicks;

    // The timers' handlers.
    void OnFlashTick();
    void OnAttackTick();

    void ConnectControls();
    void ConnectMenus();

    Settings& settings_;
    SettingsFiles files_;
    std::unique_ptr<Prompter> ownPrompter_;
    Prompter* prompter_;
    ViewFanOut fanOut_{*this};  // the engine's view: this window and the audience window
    std::unique_ptr<Game> game_;
    MainControls c_;
    LayoutState layout_;
    std::unique_ptr<MainDisplay> display_;
    std::unique_ptr<MainLayout> mainLayout_;
    MainInput* input_ = nullptr;
    std::function<void(int)> waiter_;
    MainMenus menus_;
    std::unique_ptr<FileCommands> fileCommands_;
    DialogCommands* dialogCommands_ = nullptr;  // child of the window
    std::unique_ptr<SoundPlayer> sound_;
    bool painted_ = false;  // the window's first paint is on the screen
    std::unique_ptr<MainAutosave> autosave_;
    SoundSink soundSink_;
    std::unique_ptr<MainAudience> audience_;  // goes before the engine
    MainBuzz* buzz_ = nullptr;                // child of the window
    int actionDepth_ = 0;
};

}  // namespace velmoc
