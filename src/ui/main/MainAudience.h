// The main window's side of the audience screen: opens and closes the audience window (ゲーム >
// 観客画面, Ctrl+D), lowers and lifts its curtain (幕, Ctrl+B), runs its settings dialog
// (コンフィグ > 観客画面の設定), chooses its screen, moves it back when its screen is unplugged,
// and keeps all of this in "velmoc.conf". While the window is open it is a mirror behind the
// engine's view fan-out, and the main window's flash timer ticks it in phase.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "ui/audience/AudienceSettings.h"
#include "ui/audience/ScreenChoice.h"

class QWidget;

namespace velmoc {

class AudienceWindow;
class MainInput;
class Prompter;
class ViewFanOut;
struct GameState;
struct MainMenus;

class MainAudience : public QObject {
    Q_OBJECT

  public:
    // `status` tells what the main window's status line shows now.
    MainAudience(QWidget& mainWindow, const GameState& state, ViewFanOut& fanOut, MainInput& input,
                 const MainMenus& menus, Prompter& prompter, std::filesystem::path confPath,
                 std::function<QString()> status);
    ~MainAudience() override;

    // Reads "velmoc.conf" and opens the window again when it was open at the last run.
    void RestoreAtStart();

    void SetOpen(bool open);
    bool IsOpen() const;
    void SetCurtain(bool down);
    void OnAudienceSettings();
    // One tick of the main window's flash timer, in the phase the main window has just taken.
    void FlashTick(int phase);
    // A screen went away; when the audience window stood on it, it comes back as a window.
    void ScreenRemoved(const QString& name);

    AudienceWindow* Window() const { return window_.get(); }
    const AudienceSettings& Settings() const { return settings_; }
    // The screen the window was placed on, by name.
    const QString& PlacedScreen() const { return placedScreen_; }

    // Tests hand in screens of their own and answer the settings dialog.
    void SetScreenSource(std::unique_ptr<ScreenSource> source) { screens_ = std::move(source); }
    using SettingsRunner = std::function<std::optional<AudienceSettings>(
        QWidget* parent, const AudienceSettings& current, Prompter& prompter)>;
    void SetSettingsRunner(SettingsRunner runner) { runner_ = std::move(runner); }

  private:
    void CreateWindow();
    void Place(const AudiencePlacement& placement);
    void ApplySettings();
    void Save();

    QWidget& main_;
    const GameState& state_;
    ViewFanOut& fanOut_;
    MainInput& input_;
    const MainMenus& menus_;
    Prompter& prompter_;
    std::filesystem::path confPath_;
    std::function<QString()> status_;
    std::unique_ptr<ScreenSource> screens_;
    SettingsRunner runner_;
    AudienceSettings settings_;
    std::unique_ptr<AudienceWindow> window_;
    QString placedScreen_;
    bool curtain_ = false;
    int flashPhase_ = 0;
};

}  // namespace velmoc
