/*
 * Builds the main window's menu bar: File, Game, Config and Help, with their items, separators,
 * shortcuts and check states. Each menu, item and separator gets a fixed object name, and each
 * caption goes through QCoreApplication::translate with the "MainMenus" context, so an installed
 * translator can replace it. The returned struct keeps pointers to everything added.
 * GiveAccessKeysToMenus makes menu titles win Alt-letter clashes with buttons, and EndSelection
 * cancels a pending answer.
 */
#include "ui/main/MainMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "game/Game.h"

namespace velmoc {

namespace {

// The name goes on the menu and on its action in the bar, so a lookup by name finds it either way.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// With the default empty sequence, the item gets no shortcut.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    return item;
}

// Separators are named too, so each one can be found and shown or hidden on its own.
QAction* AddLine(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

}  // namespace

// The order of the calls below is the order the menus and items appear. addMenu makes each menu a
// child of the bar, which owns them.
MainMenus CreateMainMenus(QMenuBar* bar) {
    MainMenus m;
    bar->setObjectName(QStringLiteral("MenuBar"));

    m.fileMenu = AddMenu(bar, "mnufile", QCoreApplication::translate("MainMenus", "ファイル(&F)"));
    m.openReplayItem =
        AddItem(m.fileMenu, "mnuROpen",
                QCoreApplication::translate("MainMenus", "再現ファイル読み込み(&O)..."),
                QKeySequence(Qt::CTRL | Qt::Key_O));
    m.saveReplayItem = AddItem(m.fileMenu, "mnuRSave",
                               QCoreApplication::translate("MainMenus", "再現ファイル保存(&S)..."),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    m.fileSeparator1 = AddLine(m.fileMenu, "mnuLine4");
    m.writeLogItem = AddItem(m.fileMenu, "mnuLogWrite",
                             QCoreApplication::translate("MainMenus", "ログ書き出し(&L)"));
    m.writePictureItem = AddItem(m.fileMenu, "mnuPictureWrite",
                                 QCoreApplication::translate("MainMenus", "画像の書き出し(&P)..."));
    m.fileSeparator2 = AddLine(m.fileMenu, "mnuLine1");
    m.resetItem =
        AddItem(m.fileMenu, "mnuReset", QCoreApplication::translate("MainMenus", "リセット(&R)"));
    m.fileSeparator3 = AddLine(m.fileMenu, "mnuLine2");
    m.exitItem =
        AddItem(m.fileMenu, "mnuEnd", QCoreApplication::translate("MainMenus", "終了(&X)"));

    m.gameMenu = AddMenu(bar, "mnuGame", QCoreApplication::translate("MainMenus", "ゲーム(&G)"));
    m.resultsItem =
        AddItem(m.gameMenu, "mnuInfo", QCoreApplication::translate("MainMenus", "成績情報(&I)"),
                QKeySequence(Qt::CTRL | Qt::Key_I));
    m.gameSeparator1 = AddLine(m.gameMenu, "mnuLine3");
    m.panelJudgeItem =
        AddItem(m.gameMenu, "mnuJudge", QCoreApplication::translate("MainMenus", "パネル判定(&J)"));
    // Panel judging starts checked. The audience, curtain and buzz-mode items are checkable but
    // start unchecked.
    m.panelJudgeItem->setCheckable(true);
    m.panelJudgeItem->setChecked(true);
    m.ruleChangeItem = AddItem(m.gameMenu, "mnuRule",
                               QCoreApplication::translate("MainMenus", "ルール一時的変更(&R)"));
    m.gameSeparator2 = AddLine(m.gameMenu, "mnuLine7");
    m.audienceItem =
        AddItem(m.gameMenu, "mnuAudience", QCoreApplication::translate("MainMenus", "観客画面(&V)"),
                QKeySequence(Qt::CTRL | Qt::Key_D));
    m.audienceItem->setCheckable(true);
    m.curtainItem =
        AddItem(m.gameMenu, "mnuCurtain", QCoreApplication::translate("MainMenus", "幕(&B)"),
                QKeySequence(Qt::CTRL | Qt::Key_B));
    m.curtainItem->setCheckable(true);
    m.buzzModeItem =
        AddItem(m.gameMenu, "mnuBuzz", QCoreApplication::translate("MainMenus", "早押しモード"));
    m.buzzModeItem->setCheckable(true);

    m.configMenu =
        AddMenu(bar, "mnuConfig", QCoreApplication::translate("MainMenus", "コンフィグ(&C)"));
    m.namesItem = AddItem(m.configMenu, "mnuName",
                          QCoreApplication::translate("MainMenus", "名前変更(&N)..."));
    m.configSeparator1 = AddLine(m.configMenu, "mnuLine6");
    m.settingsItem =
        AddItem(m.configMenu, "mnuCustom", QCoreApplication::translate("MainMenus", "設定(&S)..."));
    m.editorItem = AddItem(m.configMenu, "mnuEdit",
                           QCoreApplication::translate("MainMenus", "エディット(&E)..."));
    m.audienceSettingsItem =
        AddItem(m.configMenu, "mnuAudienceConfig",
                QCoreApplication::translate("MainMenus", "観客画面の設定(&A)..."));
    m.buzzSettingsItem =
        AddItem(m.configMenu, "mnuBuzzConfig",
                QCoreApplication::translate("MainMenus", "早押しボタンの設定(&Z)..."));
    m.networkItem = AddItem(m.configMenu, "mnuNetwork",
                            QCoreApplication::translate("MainMenus", "ネットワーク(&W)..."));

    // Named in both languages, so that it can be found whichever one is showing.
    m.languageItem = AddItem(m.configMenu, "mnuLanguage",
                             QCoreApplication::translate("MainMenus", "言語 (Language)(&L)..."));

    m.helpMenu = AddMenu(bar, "mnuHelp", QCoreApplication::translate("MainMenus", "ヘルプ(&H)"));
    m.helpItem =
        AddItem(m.helpMenu, "mnuHelpfile", QCoreApplication::translate("MainMenus", "ヘルプ(&H)"));
    m.helpSeparator1 = AddLine(m.helpMenu, "mnuLine5");
    m.aboutItem = AddItem(m.helpMenu, "mnuAbout",
                          QCoreApplication::translate("MainMenus", "バージョン情報(&A)"));
    return m;
}

// Each menu title's "&" letter gives an Alt+letter sequence; titles without one are skipped. Any
// button whose own "&" letter gives the same sequence loses its shortcut, so the key opens the
// menu. For example, "(&F)" clears a button marked "&F". A later setText on such a button gives it
// back its mnemonic shortcut.
void GiveAccessKeysToMenus(const QMenuBar* bar, const std::vector<QAbstractButton*>& buttons) {
    for (const QAction* menu : bar->actions()) {
        const QKeySequence key = QKeySequence::mnemonic(menu->text());
        if (key.isEmpty()) continue;
        for (QAbstractButton* button : buttons) {
            if (QKeySequence::mnemonic(button->text()) == key) button->setShortcut({});
        }
    }
}

// CancelAnswer is called only while some player is answering; otherwise nothing happens.
void EndSelection(Game& game) {
    if (game.State().AnswerPlayer != kNoPlayer) game.CancelAnswer();
}

}  // namespace velmoc
