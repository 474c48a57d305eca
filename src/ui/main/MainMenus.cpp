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

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    return item;
}

QAction* AddLine(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

}  // namespace

MainMenus CreateMainMenus(QMenuBar* bar) {
    MainMenus m;
    bar->setObjectName(QStringLiteral("MenuBar"));

    m.mnufile = AddMenu(bar, "mnufile", QCoreApplication::translate("MainMenus", "ファイル(&F)"));
    m.mnuROpen = AddItem(m.mnufile, "mnuROpen",
                         QCoreApplication::translate("MainMenus", "再現ファイル読み込み(&O)..."),
                         QKeySequence(Qt::CTRL | Qt::Key_O));
    m.mnuRSave = AddItem(m.mnufile, "mnuRSave",
                         QCoreApplication::translate("MainMenus", "再現ファイル保存(&S)..."),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    m.mnuLine4 = AddLine(m.mnufile, "mnuLine4");
    m.mnuLogWrite = AddItem(m.mnufile, "mnuLogWrite",
                            QCoreApplication::translate("MainMenus", "ログ書き出し(&L)"));
    m.mnuPictureWrite = AddItem(m.mnufile, "mnuPictureWrite",
                                QCoreApplication::translate("MainMenus", "画像の書き出し(&P)..."));
    m.mnuLine1 = AddLine(m.mnufile, "mnuLine1");
    m.mnuReset =
        AddItem(m.mnufile, "mnuReset", QCoreApplication::translate("MainMenus", "リセット(&R)"));
    m.mnuLine2 = AddLine(m.mnufile, "mnuLine2");
    m.mnuEnd = AddItem(m.mnufile, "mnuEnd", QCoreApplication::translate("MainMenus", "終了(&X)"));

    m.mnuGame = AddMenu(bar, "mnuGame", QCoreApplication::translate("MainMenus", "ゲーム(&G)"));
    m.mnuInfo =
        AddItem(m.mnuGame, "mnuInfo", QCoreApplication::translate("MainMenus", "成績情報(&I)"),
                QKeySequence(Qt::CTRL | Qt::Key_I));
    m.mnuLine3 = AddLine(m.mnuGame, "mnuLine3");
    m.mnuJudge =
        AddItem(m.mnuGame, "mnuJudge", QCoreApplication::translate("MainMenus", "パネル判定(&J)"));
    m.mnuJudge->setCheckable(true);
    m.mnuJudge->setChecked(true);
    m.mnuRule = AddItem(m.mnuGame, "mnuRule",
                        QCoreApplication::translate("MainMenus", "ルール一時的変更(&R)"));
    m.mnuLine7 = AddLine(m.mnuGame, "mnuLine7");
    m.mnuAudience =
        AddItem(m.mnuGame, "mnuAudience", QCoreApplication::translate("MainMenus", "観客画面(&V)"),
                QKeySequence(Qt::CTRL | Qt::Key_D));
    m.mnuAudience->setCheckable(true);
    m.mnuCurtain =
        AddItem(m.mnuGame, "mnuCurtain", QCoreApplication::translate("MainMenus", "幕(&B)"),
                QKeySequence(Qt::CTRL | Qt::Key_B));
    m.mnuCurtain->setCheckable(true);
    m.mnuBuzz =
        AddItem(m.mnuGame, "mnuBuzz", QCoreApplication::translate("MainMenus", "早押しモード"));
    m.mnuBuzz->setCheckable(true);

    m.mnuConfig =
        AddMenu(bar, "mnuConfig", QCoreApplication::translate("MainMenus", "コンフィグ(&C)"));
    m.mnuName = AddItem(m.mnuConfig, "mnuName",
                        QCoreApplication::translate("MainMenus", "名前変更(&N)..."));
    m.mnuLine6 = AddLine(m.mnuConfig, "mnuLine6");
    m.mnuCustom =
        AddItem(m.mnuConfig, "mnuCustom", QCoreApplication::translate("MainMenus", "設定(&S)..."));
    m.mnuEdit = AddItem(m.mnuConfig, "mnuEdit",
                        QCoreApplication::translate("MainMenus", "エディット(&E)..."));
    m.mnuAudienceConfig =
        AddItem(m.mnuConfig, "mnuAudienceConfig",
                QCoreApplication::translate("MainMenus", "観客画面の設定(&A)..."));
    m.mnuBuzzConfig =
        AddItem(m.mnuConfig, "mnuBuzzConfig",
                QCoreApplication::translate("MainMenus", "早押しボタンの設定(&Z)..."));
    m.mnuNetwork = AddItem(m.mnuConfig, "mnuNetwork",
                           QCoreApplication::translate("MainMenus", "ネットワーク(&W)..."));

    // Named in both languages, so that it can be found whichever one is showing.
    m.mnuLanguage = AddItem(m.mnuConfig, "mnuLanguage",
                            QCoreApplication::translate("MainMenus", "言語 (Language)(&L)..."));

    m.mnuHelp = AddMenu(bar, "mnuHelp", QCoreApplication::translate("MainMenus", "ヘルプ(&H)"));
    m.mnuHelpfile =
        AddItem(m.mnuHelp, "mnuHelpfile", QCoreApplication::translate("MainMenus", "ヘルプ(&H)"));
    m.mnuLine5 = AddLine(m.mnuHelp, "mnuLine5");
    m.mnuAbout = AddItem(m.mnuHelp, "mnuAbout",
                         QCoreApplication::translate("MainMenus", "バージョン情報(&A)"));
    return m;
}

void GiveAccessKeysToMenus(const QMenuBar* bar, const std::vector<QAbstractButton*>& buttons) {
    for (const QAction* menu : bar->actions()) {
        const QKeySequence key = QKeySequence::mnemonic(menu->text());
        if (key.isEmpty()) continue;
        for (QAbstractButton* button : buttons) {
            if (QKeySequence::mnemonic(button->text()) == key) button->setShortcut({});
        }
    }
}

void EndSelection(Game& game) {
    if (game.State().AnswerPlayer > 0) game.CancelAnswer();
}

}  // namespace velmoc
