/*
 * Builds, places and keeps up the audience window for the main window. The menu items drive
 * SetOpen, SetCurtain and OnAudienceSettings. Opening brings the lazily made window up to date
 * with the settings, the curtain, the status line and the flash phase. It then joins the engine's
 * fan-out and is placed on a chosen screen. Closing only hides the window and takes it out of the
 * fan-out, so a later open reuses it. Every change to the open state, screen, full screen or look
 * is written back to the conf path through Save.
 */
#include "ui/main/MainAudience.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "game/Game.h"
#include "game/ViewFanOut.h"
#include "ui/audience/AudienceSettingsDialog.h"
#include "ui/audience/AudienceWindow.h"
#include "ui/common/PathText.h"
#include "ui/main/MainInput.h"
#include "ui/main/MainMenus.h"

namespace velmoc {

// The screen source and settings runner start as the real Qt screens and dialog; tests swap them
// through the setters. QAction::triggered carries the item's checked state, which becomes
// SetOpen's and SetCurtain's argument.
MainAudience::MainAudience(QWidget& mainWindow, const GameState& state, ViewFanOut& fanOut,
                           MainInput& input, const MainMenus& menus, Prompter& prompter,
                           std::filesystem::path confPath, std::function<QString()> status)
    : main_(mainWindow),
      state_(state),
      fanOut_(fanOut),
      input_(input),
      menus_(menus),
      prompter_(prompter),
      confPath_(std::move(confPath)),
      status_(std::move(status)),
      screens_(std::make_unique<QtScreenSource>()),
      runner_(&AudienceSettingsDialog::Run) {
    connect(menus_.audienceItem, &QAction::triggered, this, &MainAudience::SetOpen);
    connect(menus_.curtainItem, &QAction::triggered, this, &MainAudience::SetCurtain);
    connect(menus_.audienceSettingsItem, &QAction::triggered, this,
            &MainAudience::OnAudienceSettings);
    // Every removed screen is reported by name; ScreenRemoved ignores all but the one the window
    // was placed on.
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this](QScreen* screen) { ScreenRemoved(screen->name()); });
}

MainAudience::~MainAudience() {
    // The engine may outlive this; it must not call a window that is gone.
    if (window_) fanOut_.RemoveMirror(window_.get());
}

void MainAudience::RestoreAtStart() {
    settings_ = LoadAudienceSettings(PathText(confPath_));
    // SetOpen saves again, so a restored open window also writes back the screen it ends up on.
    if (settings_.Open) SetOpen(true);
}

bool MainAudience::IsOpen() const {
    // False both before the window is first made and after it is hidden, so SetOpen(true) covers
    // both cases.
    return window_ && window_->isVisible();
}

void MainAudience::CreateWindow() {
    window_ = std::make_unique<AudienceWindow>(state_);
    // Its menu shortcuts work while it has the focus, as in the main window.
    window_->addAction(menus_.audienceItem);
    window_->addAction(menus_.curtainItem);
    input_.WatchWindow(window_.get());
    connect(window_.get(), &AudienceWindow::closed, this, [this] { SetOpen(false); });
    connect(window_.get(), &AudienceWindow::fullScreenChanged, this, [this](bool fullScreen) {
        settings_.FullScreen = fullScreen;
        Save();
    });
}

void MainAudience::SetOpen(bool open) {
    // The menu check follows the request even when nothing changes, e.g. when the window's own
    // closed signal calls SetOpen(false).
    menus_.audienceItem->setChecked(open);
    if (open == IsOpen()) return;
    if (!open) {
        // Leaving the fan-out before hiding stops the engine sending views to the window; the
        // window object itself is kept.
        fanOut_.RemoveMirror(window_.get());
        window_->hide();
        settings_.Open = false;
        Save();
        return;
    }
    if (!window_) CreateWindow();
    ApplySettings();
    window_->SetCurtain(curtain_);
    window_->Rebuild(status_());
    // flashPhase_ is kept by FlashTick even while the window is closed, so a window opened during
    // an answer starts in step with the main window.
    if (state_.AnswerPlayer != kNoPlayer) window_->FlashTick(flashPhase_);
    fanOut_.AddMirror(window_.get());
    const std::vector<ScreenInfo> screens = screens_->Screens();
    Place(ChooseAudienceScreen(screens, screens_->ScreenOf(main_), settings_.Screen,
                               settings_.FullScreen));
    settings_.Open = true;
    Save();
}

// An index outside the current screen list (for example -1) just shows the window where it is and
// leaves placedScreen_ and the saved screen as they were.
void MainAudience::Place(const AudiencePlacement& placement) {
    const std::vector<ScreenInfo> screens = screens_->Screens();
    if (placement.Screen < 0 || placement.Screen >= static_cast<int>(screens.size())) {
        window_->show();
        return;
    }
    const ScreenInfo& screen = screens[static_cast<size_t>(placement.Screen)];
    placedScreen_ = screen.Name;
    settings_.Screen = screen.Name;
    settings_.FullScreen = placement.FullScreen;
    // A real screen of that name takes the window; screens of tests have none.
    for (QScreen* real : QGuiApplication::screens()) {
        if (real->name() != screen.Name) continue;
        // winId() makes the native window exist, so windowHandle() has a QWindow to move to the
        // real screen.
        window_->winId();
        window_->windowHandle()->setScreen(real);
    }
    // A full-screen window goes back to normal first so the new geometry takes hold, then goes
    // full screen again when the placement asks for it.
    if (window_->isFullScreen()) window_->showNormal();
    window_->setGeometry(placement.Geometry);
    if (placement.FullScreen) {
        window_->showFullScreen();
    } else {
        window_->show();
    }
}

void MainAudience::ScreenRemoved(const QString& name) {
    if (!IsOpen() || name != placedScreen_) return;
    std::vector<ScreenInfo> remaining = screens_->Screens();
    // The removed screen is erased by name in case the source still lists it while the signal is
    // delivered.
    std::erase_if(remaining, [&name](const ScreenInfo& s) { return s.Name == name; });
    Place(PlaceAfterUnplug(remaining, screens_->ScreenOf(main_)));
    // Place records the new screen and full-screen state but does not save; this does.
    Save();
}

void MainAudience::SetCurtain(bool down) {
    // The curtain is kept without a window and applied by SetOpen; it is not written to the conf
    // file.
    curtain_ = down;
    menus_.curtainItem->setChecked(down);
    if (window_) window_->SetCurtain(down);
}

void MainAudience::FlashTick(int phase) {
    flashPhase_ = phase;
    if (IsOpen()) window_->FlashTick(phase);
}

void MainAudience::OnAudienceSettings() {
    const std::optional<AudienceSettings> chosen = runner_(&main_, settings_, prompter_);
    if (!chosen) return;
    // Only the look is taken from the dialog; Open, Screen and FullScreen stay as this class keeps
    // them.
    settings_.Background = chosen->Background;
    settings_.CurtainPicture = chosen->CurtainPicture;
    settings_.ShowStatus = chosen->ShowStatus;
    settings_.ShowCandidates = chosen->ShowCandidates;
    if (window_) ApplySettings();
    Save();
}

// Needs window_ to exist; callers check or have just made it.
void MainAudience::ApplySettings() {
    window_->SetBackground(settings_.Background);
    window_->SetShowStatus(settings_.ShowStatus);
    window_->SetShowCandidates(settings_.ShowCandidates);
    // A picture that cannot be read leaves the title on the curtain.
    window_->SetCurtainPicture(
        settings_.CurtainPicture.isEmpty() ? QImage() : QImage(settings_.CurtainPicture));
}

void MainAudience::Save() {
    if (!confPath_.empty()) SaveAudienceSettings(PathText(confPath_), settings_);
}

}  // namespace velmoc
