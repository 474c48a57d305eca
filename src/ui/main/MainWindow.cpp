/*
 * Builds the main window and makes it the engine's view through a fan-out that mirrors every view
 * call to further screens. The constructor creates the engine first, then the controls, display
 * and layout over the engine's state, then the menus, command objects, sound player, autosave,
 * application-wide input filter, audience and buzzers; each takes references to what was made
 * before it, so this order has to be kept. Most GameView calls are forwarded to MainDisplay or to
 * the two timers. PlaySound, Announce and WaitTicks count themselves in actionDepth_, so InAction
 * holds while they run. Load must be called after construction, and closeEvent and
 * LeaveKeepingGame are the two ways out.
 */
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "game/Ticks.h"
#include "render/ScreenTexts.h"
#include "sound/SoundPlayer.h"
#include "ui/common/ClickableFrame.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/common/PathText.h"
#include "ui/dialogs/LanguageDialog.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/BoardFocus.h"
#include "ui/main/DialogCommands.h"
#include "ui/main/FileCommands.h"
#include "ui/main/MainAudience.h"
#include "ui/main/MainAutosave.h"
#include "ui/main/MainBuzz.h"
#include "ui/main/MainInput.h"
#include "ui/main/MainLayout.h"

namespace velmoc {

namespace {

// Tells once the window's first paint is on the screen, so that the first paint never shares
// the start with the sound device opening; the start-up cue, asked for before, plays when the
// device is up.
class FirstPaintWatch : public QObject {
  public:
    // Parented to the window, so it goes with the window even if no paint ever arrives.
    FirstPaintWatch(QWidget* window, std::function<void()> painted)
        : QObject(window), painted_(std::move(painted)) {
        window->installEventFilter(this);
    }

    // On the first Paint it unhooks itself at once and defers the callback by a zero timer, so the
    // callback runs after this paint has been handled, not before it. Returning false passes every
    // event, the paint included, on to the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                painted_();
                // Deleting itself after its one call means the callback fires once; later paints
                // no longer reach this filter.
                deleteLater();
            });
        }
        return false;
    }

  private:
    std::function<void()> painted_;
};

// Counts the waits of an action for InAction.
class ActionScope {
  public:
    // The depth goes up on entry and down on every exit path, exceptions included. Nested actions
    // add up, so InAction stays true until the outermost one returns.
    explicit ActionScope(int& depth) : depth_(depth) { ++depth_; }
    ~ActionScope() { --depth_; }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

  private:
    int& depth_;
};

}  // namespace

// When no prompter is passed, the window owns one over itself; afterwards prompter_ points at
// either the passed prompter or the owned one.
MainWindow::MainWindow(Settings& settings, SettingsFiles files, Prompter* prompter, QWidget* parent)
    : QMainWindow(parent), settings_(settings), files_(std::move(files)), prompter_(prompter) {
    if (prompter_ == nullptr) {
        ownPrompter_ = std::make_unique<MessageBoxPrompter>(this);
        prompter_ = ownPrompter_.get();
    }
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(u"Velmo色"));
    // Fixed single border: a minimise button, no maximise button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The saved position is kept in twips and is turned into pixels here.
    move(TwipsToPixels(settings_.MainLeft), TwipsToPixels(settings_.MainTop));

    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("Surface"));
    setCentralWidget(surface);
    // A fixed size constraint makes the window take its layout's size, so the operator cannot
    // resize it and the window follows the client area that MainLayout sets.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The engine is given fanOut_ rather than the window, so each of its view calls reaches this
    // window and any mirror added later.
    game_ = std::make_unique<Game>(fanOut_);
    c_ = CreateMainControls(this, surface);
    display_ = std::make_unique<MainDisplay>(c_, game_->State(), layout_);
    mainLayout_ = std::make_unique<MainLayout>(*this, c_, game_->State(), layout_, *display_);
    mainLayout_->SizeClientArea();
    ConnectControls();

    menus_ = CreateMainMenus(menuBar());
    GiveAccessKeysToMenus(menuBar(), {c_.throughButton, c_.jingleButton, c_.cancelButton,
                                      c_.wrongButton, c_.backButton, c_.forwardButton});
    fileCommands_ = std::make_unique<FileCommands>(*game_, *prompter_);
    dialogCommands_ = new DialogCommands(*this, *game_, settings_, *prompter_, menus_);
    ConnectMenus();
    SoundPlayerOptions soundOptions;
    // With openOnFirstCue off, a cue does not open the device by itself; StartSoundIfWanted opens
    // it. After kReleaseSoundDeviceAfter without a cue, the device is released.
    soundOptions.openOnFirstCue = false;
    soundOptions.releaseAfterSilence = kReleaseSoundDeviceAfter;
    // The player may ring it from its own thread; the beep is rung on the window's.
    sound_ = std::make_unique<SoundPlayer>(
        SoundPlayer::DefaultFolders(),
        [] { QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }); }, soundOptions);
    // Not stored: the watch is a child of the window and removes itself after its single call.
    new FirstPaintWatch(this, [this] {
        painted_ = true;
        StartSoundIfWanted();
    });

    autosave_ = std::make_unique<MainAutosave>(*game_, *prompter_, files_.AutosaveFolder);

    input_ = new MainInput(*this, *game_);
    input_->KeepFocusWith(new BoardFocus(*this, *surface));
    // The input filter is installed on the whole application, so it sees events meant for every
    // widget; the destructor removes it again.
    qApp->installEventFilter(input_);
    audience_ =
        std::make_unique<MainAudience>(*this, game_->State(), fanOut_, *input_, menus_, *prompter_,
                                       files_.ConfPath, [this] { return c_.statusLabel->text(); });
    // Connected here rather than in ConnectMenus. Like the other commands, it first ends any
    // pending selection of an answering player.
    connect(menus_.languageItem, &QAction::triggered, this, [this] {
        EndSelection(*game_);
        LanguageDialog::Run(this, PathText(files_.ConfPath), *prompter_);
    });
    buzz_ = new MainBuzz(*this, menus_, c_.statusLabel, files_.ConfPath);
}

MainWindow::~MainWindow() {
    // The buzzers' thread stops, and their side lets go of the game, before the engine goes.
    delete buzz_;
    // Cleared so that GameChanged, if the engine calls it during teardown, skips the buzzers
    // instead of touching a deleted object.
    buzz_ = nullptr;
    // The engine may still call its view while it is torn down; stop the timers first.
    c_.flashTimer->stop();
    c_.attackTimer->stop();
    // Without this line the application would keep routing events to the filter while the window
    // is going away.
    qApp->removeEventFilter(input_);
}

void MainWindow::ConnectControls() {
    Game* g = game_.get();
    // Each panel and each score box is bound to its own index, captured by value together with the
    // engine pointer.
    for (int i = 0; i < kMaxPanels; ++i) {
        connect(c_.panelFrames[i], &ClickableFrame::clicked, this, [g, i] { g->ClickPanel(i); });
    }
    for (int p = 0; p < kPlayerCount; ++p) {
        connect(c_.scoreBoxes[p], &ClickableFrame::clicked, this, [g, p] { g->SelectPlayer(p); });
        connect(c_.scoreBoxes[p], &ClickableFrame::doubleClicked, this,
                [g, p] { g->ToggleCandidates(p); });
    }
    connect(c_.throughButton, &QPushButton::clicked, this, [g] { g->Through(); });
    connect(c_.wrongButton, &QPushButton::clicked, this, [g] { g->WrongAnswer(); });
    connect(c_.cancelButton, &QPushButton::clicked, this, [g] { g->CancelAnswer(); });
    connect(c_.jingleButton, &QPushButton::clicked, this, [g] { g->PlayJingle(); });
    connect(c_.backButton, &QPushButton::clicked, this, [g] { g->Undo(); });
    connect(c_.forwardButton, &QPushButton::clicked, this, [g] { g->Redo(); });
    connect(c_.flashTimer, &QTimer::timeout, this, &MainWindow::OnFlashTick);
    connect(c_.attackTimer, &QTimer::timeout, this, &MainWindow::OnAttackTick);
}

void MainWindow::ConnectMenus() {
    FileCommands* files = fileCommands_.get();
    DialogCommands* dialogs = dialogCommands_;
    // Each menu item is paired with its command and connected in the loop below. Only the results
    // command does a second step: after the dialog, it refreshes the buzzers.
    const std::pair<QAction*, std::function<void()>> commands[] = {
        {menus_.openReplayItem, [files] { files->OnOpenReplay(); }},
        {menus_.saveReplayItem, [files] { files->OnSaveReplay(); }},
        {menus_.writeLogItem, [files] { files->OnWriteLog(); }},
        {menus_.writePictureItem,
         [this, files] { files->OnWritePicture(c_.statusLabel->text().toStdString()); }},
        {menus_.resetItem, [files] { files->OnReset(); }},
        {menus_.exitItem, [this] { close(); }},
        {menus_.resultsItem,
         [this, dialogs] {
             dialogs->OnResults();
             buzz_->Refresh();
         }},
        {menus_.panelJudgeItem, [dialogs] { dialogs->OnPanelJudge(); }},
        {menus_.ruleChangeItem, [dialogs] { dialogs->OnRuleChange(); }},
        {menus_.namesItem, [dialogs] { dialogs->OnNames(); }},
        {menus_.settingsItem, [dialogs] { dialogs->OnSettings(); }},
        {menus_.editorItem, [dialogs] { dialogs->OnEditor(); }},
        {menus_.helpItem, [dialogs] { dialogs->OnHelp(); }},
        {menus_.aboutItem, [dialogs] { dialogs->OnAbout(); }},
    };
    for (const auto& [item, command] : commands) {
        connect(item, &QAction::triggered, this, command);
    }
}

// The check mark is set from the saved settings before the engine starts. A restored game carries
// its own PanelJudge, so the current setting and the check mark are then taken from the game to
// keep the menu in step with it.
void MainWindow::Load() {
    settings_.CopySavedToCurrent();
    menus_.panelJudgeItem->setChecked(settings_.Current.PanelJudge);
    ApplyPlayOptions();
    game_->StartUp();
    if (autosave_->RestoreAtStart()) {
        settings_.Current.PanelJudge = game_->Options().PanelJudge;
        menus_.panelJudgeItem->setChecked(settings_.Current.PanelJudge);
    }
    audience_->RestoreAtStart();
    buzz_->RestoreAtStart();
}

void MainWindow::StartSoundIfWanted() {
    // With the sounds off the device stays closed, and SDL's audio thread with it.
    if (painted_ && settings_.Current.SoundON) sound_->Start();
}

void MainWindow::ApplyPlayOptions() {
    StartSoundIfWanted();
    game_->SetOptions(settings_.Current);
}

void MainWindow::ApplyWindowSize() {
    // The results window is looked up only when the command object exists and reports the window
    // open.
    ResultsWindow* results = dialogCommands_ != nullptr && dialogCommands_->ResultsOpen()
                                 ? dialogCommands_->Results()
                                 : nullptr;
    // Rebuilding happens only when the size changes. For example, a WindowSize of 1.5 against a
    // LayoutFactor of 1.0 hides the results window while MainLayout rebuilds and shows it again
    // afterwards; equal values leave it alone.
    const bool rebuild = settings_.Current.WindowSize != layout_.LayoutFactor;
    if (rebuild && results != nullptr) results->hide();
    mainLayout_->ApplyWindowSize(settings_.Current.WindowSize);
    if (rebuild && results != nullptr) results->show();
}
void MainWindow::LayoutPanels() {
    mainLayout_->LayoutPanels();
}
void MainWindow::LayoutScoreBoxes() {
    mainLayout_->LayoutScoreBoxes();
}

void MainWindow::OnFlashTick() {
    display_->FlashTick();
    // The audience window takes the phase after the main display has advanced it, so both flash in
    // step.
    audience_->FlashTick(display_->FlashPhase());
}
void MainWindow::OnAttackTick() {
    game_->AttackTimerTick();
}

void MainWindow::PanelLook(int panel, int value) {
    display_->PanelLook(panel, value);
}
void MainWindow::ShowScore(int player) {
    display_->ShowScore(player);
}
void MainWindow::PaintScoreBoxes() {
    display_->PaintScoreBoxes();
}
void MainWindow::RestorePanelText() {
    display_->RestorePanelText();
}
void MainWindow::ShowRestMarks() {
    display_->ShowRestMarks();
}
void MainWindow::ShowStatus(const std::string& text) {
    display_->ShowStatus(text);
}
void MainWindow::ShowButtons(const ButtonStates& buttons) {
    display_->ShowButtons(buttons);
}
void MainWindow::ShowCallNo(bool active, const std::string& text) {
    display_->ShowCallNo(active, text);
}

void MainWindow::LayoutBoard() {
    ApplyWindowSize();
    LayoutPanels();
    LayoutScoreBoxes();
}

void MainWindow::PlaySound(SoundCue cue, SoundMode mode) {
    // The cue counts as an action for InAction for as long as it plays.
    const ActionScope action(actionDepth_);
    // A synchronous cue holds the window like a pause: paint what changed first.
    if (mode == SoundMode::Sync) QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (soundSink_) {
        soundSink_(cue, mode);
    } else {
        sound_->Play(cue, mode);
    }
}

void MainWindow::Announce(std::string_view title, std::string_view text) {
    const ActionScope action(actionDepth_);
    // The box is modal, so this action lasts until the operator closes it.
    prompter_->Message(ScreenText(title), ScreenText(text), PromptIcon::Information);
}

void MainWindow::WaitTicks(int ms) {
    const ActionScope action(actionDepth_);
    // Paint whatever changed before the pause; no input or timer event is handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (waiter_) {
        waiter_(ms);
    } else {
        // The call is qualified so that it reaches the free function and does not call this member
        // again.
        velmoc::WaitTicks(ms);
    }
}

void MainWindow::SetFlashTimer(bool enabled) {
    if (enabled) {
        c_.flashTimer->start();
    } else {
        c_.flashTimer->stop();
    }
}

void MainWindow::SetAttackTimer(bool enabled, int intervalMs) {
    // The interval is set even when the timer is stopped, so the next start uses it.
    c_.attackTimer->setInterval(intervalMs);
    if (enabled) {
        c_.attackTimer->start();
    } else {
        c_.attackTimer->stop();
    }
}

void MainWindow::AttackBlink(int panel, int backgroundColor, int textColor) {
    display_->AttackBlink(panel, backgroundColor, textColor);
}

void MainWindow::RefreshResults() {
    // The null checks here and in GameChanged cover engine calls made before the constructor has
    // created these objects.
    if (dialogCommands_ != nullptr) dialogCommands_->RefreshResults();
}

void MainWindow::GameChanged() {
    if (autosave_ != nullptr) autosave_->Save();
    if (buzz_ != nullptr) buzz_->Refresh();
}

void MainWindow::LeaveKeepingGame() {
    // The game is kept and the timers are stopped, but no settings are written and no question is
    // asked. exit(0) leaves the event loop without going through closeEvent.
    autosave_->Keep();
    c_.flashTimer->stop();
    c_.attackTimer->stop();
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Cancel is the default button, so pressing Enter at the question does not quit.
    if (!prompter_->Confirm(tr("終了"), tr("終了します。よろしいですか？"), PromptIcon::Warning,
                            PromptDefault::Cancel)) {
        event->ignore();
        return;
    }
    // The results window stores its own position as it closes.
    dialogCommands_->CloseResults();
    const QPoint where = pos();
    // Each coordinate is widened to long long before it is multiplied, so a large coordinate
    // cannot overflow int before it is clamped.
    settings_.MainLeft = ClampToInt16(static_cast<long long>(where.x()) * kTwipsPerPixel);
    settings_.MainTop = ClampToInt16(static_cast<long long>(where.y()) * kTwipsPerPixel);
    SaveSettings(files_.IniPath, settings_);
    // The exit is marked clean, so the next start does not offer this game back.
    autosave_->MarkCleanExit();
    c_.flashTimer->stop();
    c_.attackTimer->stop();
    event->accept();
    QCoreApplication::exit(0);
}

}  // namespace velmoc
