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
    QMenu* mnufile = nullptr;
    QAction* mnuROpen = nullptr;
    QAction* mnuRSave = nullptr;
    QAction* mnuLine4 = nullptr;
    QAction* mnuLogWrite = nullptr;
    QAction* mnuPictureWrite = nullptr;
    QAction* mnuLine1 = nullptr;
    QAction* mnuReset = nullptr;
    QAction* mnuLine2 = nullptr;
    QAction* mnuEnd = nullptr;

    QMenu* mnuGame = nullptr;
    QAction* mnuInfo = nullptr;
    QAction* mnuLine3 = nullptr;
    QAction* mnuJudge = nullptr;  // checkable: its check mark shows PanelJudge
    QAction* mnuRule = nullptr;
    QAction* mnuLine7 = nullptr;
    QAction* mnuAudience = nullptr;  // checkable: checked while the audience window is open
    QAction* mnuCurtain = nullptr;   // checkable: checked while the curtain is down
    QAction* mnuBuzz = nullptr;      // checkable: 早押しモード

    QMenu* mnuConfig = nullptr;
    QAction* mnuName = nullptr;
    QAction* mnuLine6 = nullptr;
    QAction* mnuCustom = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuAudienceConfig = nullptr;
    QAction* mnuBuzzConfig = nullptr;
    QAction* mnuNetwork = nullptr;  // the live board server's dialog; connected by the program
    QAction* mnuLanguage = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpfile = nullptr;
    QAction* mnuLine5 = nullptr;
    QAction* mnuAbout = nullptr;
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
