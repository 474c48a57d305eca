// The main window's menu bar: files, game options, configuration and help. Every menu and
// item carries its design name as its objectName ("mnuROpen"), separators too ("mnuLine4").
#pragma once

#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;

namespace velmoc {

class Game;

struct MainMenus {
    QMenu* fileMenu = nullptr;
    QAction* openReplayItem = nullptr;
    QAction* saveReplayItem = nullptr;
    QAction* fileSeparator1 = nullptr;
    QAction* writeLogItem = nullptr;
    QAction* writePictureItem = nullptr;
    QAction* fileSeparator2 = nullptr;
    QAction* resetItem = nullptr;
    QAction* fileSeparator3 = nullptr;
    QAction* exitItem = nullptr;

    QMenu* gameMenu = nullptr;
    QAction* resultsItem = nullptr;
    QAction* gameSeparator1 = nullptr;
    QAction* panelJudgeItem = nullptr;  // checkable: its check mark shows PanelJudge
    QAction* ruleChangeItem = nullptr;
    QAction* gameSeparator2 = nullptr;
    QAction* audienceItem = nullptr;  // checkable: checked while the audience window is open
    QAction* curtainItem = nullptr;   // checkable: checked while the curtain is down
    QAction* buzzModeItem = nullptr;  // checkable: 早押しモード

    QMenu* configMenu = nullptr;
    QAction* namesItem = nullptr;
    QAction* configSeparator1 = nullptr;
    QAction* settingsItem = nullptr;
    QAction* editorItem = nullptr;
    QAction* audienceSettingsItem = nullptr;
    QAction* buzzSettingsItem = nullptr;
    QAction* networkItem = nullptr;  // the live board server's dialog; connected by the program
    QAction* languageItem = nullptr;

    QMenu* helpMenu = nullptr;
    QAction* helpItem = nullptr;
    QAction* helpSeparator1 = nullptr;
    QAction* aboutItem = nullptr;
};

// Fills `bar` with the four menus and their items; nothing is connected yet.
MainMenus CreateMainMenus(QMenuBar* bar);

// A menu and a button may claim the same Alt key ("ファイル(&F)" and "送り(&F)"), and Qt then
// only moves the focus between them. The menu keeps the key; such a button keeps its caption
// and its operator key.
void GiveAccessKeysToMenus(const QMenuBar* bar, const std::vector<QAbstractButton*>& buttons);

// The commands that change the game, or work on it through a dialog or a file, first end a
// pending selection of an answering player, exactly as the cancel button does.
void EndSelection(Game& game);

}  // namespace velmoc
