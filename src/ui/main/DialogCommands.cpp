/*
 * Carries out the main window's menu commands that use dialogs. Each modal command first ends any
 * selection, runs its dialog through the replaceable runners_, and changes the game or the
 * settings only when the dialog returns a value. The results window is built on first use and
 * reopened at the position kept in the settings, and it writes that position back whenever it
 * closes.
 */
#include "ui/main/DialogCommands.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "game/Game.h"
#include "settings/SettingsFile.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/PathText.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/MainInput.h"
#include "ui/main/MainMenus.h"
#include "ui/main/MainWindow.h"

namespace velmoc {

DialogCommands::DialogCommands(MainWindow& window, Game& game, Settings& settings,
                               Prompter& prompter, const MainMenus& menus)
    : QObject(&window),
      window_(window),
      game_(game),
      settings_(settings),
      prompter_(prompter),
      menus_(menus) {}

void DialogCommands::OnResults() {
    // The Closed connection is made only here, once, so each close stores the position once.
    if (info_ == nullptr) {
        info_ = new ResultsWindow(&window_);
        // The operator's keys typed while it has the keyboard still play the game.
        window_.input().WatchWindow(info_);
        connect(info_, &ResultsWindow::Closed, this, [this](QPoint positionTwips) {
            settings_.InfoLeft = positionTwips.x();
            settings_.InfoTop = positionTwips.y();
        });
    }
    info_->Open(QPoint(settings_.InfoLeft, settings_.InfoTop), game_.State());
}

void DialogCommands::RefreshResults() {
    if (ResultsOpen()) info_->InfoRef(game_.State());
}

void DialogCommands::CloseResults() {
    if (ResultsOpen()) info_->close();
}

bool DialogCommands::ResultsOpen() const {
    return info_ != nullptr && info_->InfoOpen();
}

void DialogCommands::OnPanelJudge() {
    // The setting leads: the menu check mark follows it and the play options are applied again.
    settings_.Current.PanelJudge = !settings_.Current.PanelJudge;
    menus_.panelJudgeItem->setChecked(settings_.Current.PanelJudge);
    window_.ApplyPlayOptions();
}

void DialogCommands::OnRuleChange() {
    EndSelection(game_);
    const GameState& s = game_.State();
    const std::optional<RuleValues> rules =
        runners_.Rule(&window_, RuleValues{s.LimQ, s.Pty}, s.SnapshotIndex, prompter_);
    if (rules) game_.SetTemporaryRules(rules->LimQ, rules->Pty);
}

void DialogCommands::OnNames() {
    EndSelection(game_);
    NameValues current;
    current.PlayerName = game_.State().PlayerName;
    const std::optional<NameValues> names = runners_.Names(&window_, current, prompter_);
    if (!names) return;
    // The names go to the game and to the labels for all kPlayerCount players, then an open
    // results window is redrawn to show them.
    for (int k = 0; k < kPlayerCount; ++k) {
        game_.SetPlayerName(k, names->PlayerName[k]);
        window_.controls().playerNameLabels[k]->setText(
            QString::fromStdString(names->PlayerName[k]));
    }
    RefreshResults();
}

void DialogCommands::OnSettings() {
    EndSelection(game_);
    const std::optional<ConfigResult> chosen =
        runners_.Config(&window_, settings_.Current, ScreenSizeTwips(&window_));
    if (chosen) {
        const bool panelJudge =
            settings_.Current.PanelJudge;  // the ゲーム menu's, not the dialog's
        // The dialog's values replace the current set as a whole, so the lines around this one
        // keep PanelJudge out of that copy.
        settings_.Current = chosen->Values;
        settings_.Current.PanelJudge = panelJudge;
        // Only a confirmed dialog with this option also changes the values kept for the next
        // start.
        if (chosen->KeepForNextStart) settings_.Saved = settings_.Current;
        window_.controls().jingleButton->setVisible(settings_.Current.SoundON);
        window_.ApplyPlayOptions();
    }
    // Whether the dialog was confirmed or not, the window is brought up to date.
    window_.ApplyWindowSize();
    window_.RestorePanelText();
    for (int k = 0; k < game_.State().PlayerCount; ++k) window_.ShowScore(k);
    window_.PaintScoreBoxes();
    window_.ShowRestMarks();
}

void DialogCommands::OnEditor() {
    EndSelection(game_);
    // The editor starts from the colours on the board; the rebuilt map stays either way.
    game_.RebuildRuleStringMap();
    const std::optional<EditResult> edited =
        runners_.Editor(&window_, game_.State().RuleString, prompter_);
    // A cancelled dialog and a result with EditAccepted false both end here.
    if (!edited || !edited->EditAccepted) return;
    // The results window closes, storing its position, before the game takes the new rule string.
    CloseResults();
    game_.AcceptRuleString(edited->RuleString);
}

void DialogCommands::OnHelp() {
    if (help_ == nullptr) help_ = new HelpViewer(&window_);
    help_->ShowFile(PathText(window_.Files().HelpPath));
}

void DialogCommands::OnAbout() {
    RunAbout(&window_, prompter_);
}

}  // namespace velmoc
