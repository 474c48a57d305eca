// The commands of the Game, Config and Help menus: the results window (one, modeless, its
// position kept in the settings), the panel judgement switch, and the modal dialogs whose
// results the main window applies: rule change, player names, settings, board editor, About,
// and the help viewer.
#pragma once

#include <QObject>
#include <QSize>
#include <functional>
#include <optional>
#include <string>

#include "ui/dialogs/PlayerNamesDialog.h"
#include "ui/dialogs/RuleChangeDialog.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/editor/BoardEditor.h"

class QWidget;

namespace velmoc {

class Game;
class HelpViewer;
class Prompter;
class ResultsWindow;
class MainWindow;
struct MainMenus;
struct Settings;

// How the modal dialogs are shown: each takes a copy of what it edits and hands back a plain
// struct, or nothing when cancelled. Tests replace them to answer without a dialog.
struct DialogRunners {
    std::function<std::optional<ConfigResult>(QWidget*, const PlayOptions&, QSize)> Config =
        RunConfig;
    std::function<std::optional<RuleValues>(QWidget*, const RuleValues&, int, Prompter&)> Rule =
        RunConfigR;
    std::function<std::optional<NameValues>(QWidget*, const NameValues&, Prompter&)> Names =
        RunPname;
    std::function<std::optional<EditResult>(QWidget*, const std::string&, Prompter&)> Editor =
        RunBoardEditor;
};

class DialogCommands : public QObject {
    Q_OBJECT

  public:
    DialogCommands(MainWindow& window, Game& game, Settings& settings, Prompter& prompter,
                   const MainMenus& menus);

    void OnResults();
    void OnPanelJudge();
    void OnRuleChange();
    void OnNames();
    void OnSettings();
    void OnEditor();
    void OnHelp();
    void OnAbout();

    // InfoRef while the results window is open.
    void RefreshResults();
    // Closes the results window if it is open; its position goes into the settings.
    void CloseResults();
    bool ResultsOpen() const;
    // Null until first opened.
    ResultsWindow* Results() const { return info_; }
    HelpViewer* Help() const { return help_; }

    void SetRunners(DialogRunners runners) { runners_ = std::move(runners); }

  private:
    MainWindow& window_;
    Game& game_;
    Settings& settings_;
    Prompter& prompter_;
    const MainMenus& menus_;
    DialogRunners runners_;
    ResultsWindow* info_ = nullptr;  // child of the main window
    HelpViewer* help_ = nullptr;     // child of the main window
};

}  // namespace velmoc
