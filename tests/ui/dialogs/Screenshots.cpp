// Renders every dialog into PNG files so that a person can check the layout and the text:
// dialogs_screenshots [--english] [folder] (default /tmp/velmoc-dialogs). With --english the
// English translation is loaded first.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>

#include "game/Game.h"
#include "ui/audience/AudienceSettingsDialog.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/Language.h"
#include "ui/common/Prompter.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/LanguageDialog.h"
#include "ui/dialogs/PlayerNamesDialog.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/dialogs/RuleChangeDialog.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/editor/BoardEditorDialog.h"

namespace {

// Answers every confirmation with yes and every file dialog with nothing, and never beeps, so no
// dialog waits on a person while the pictures are taken.
class SilentPrompter : public velmoc::Prompter {
  public:
    bool Confirm(const QString&, const QString&, velmoc::PromptIcon,
                 velmoc::PromptDefault) override {
        return true;
    }
    void Message(const QString&, const QString&, velmoc::PromptIcon) override {}
    void Beep() override {}
    std::optional<QString> OpenFileName(const velmoc::FileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const velmoc::FileDialogRequest&) override { return {}; }
};

// Shows the window first so its layout is done before grab() renders it, then writes name.png into
// the folder and prints whether the save worked.
bool Save(QWidget& window, const QDir& folder, const char* name) {
    window.show();
    const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool ok = window.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a platform set, the program uses the offscreen one and needs no display; a
    // QT_QPA_PLATFORM already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmoc::InstallFontSubstitutes();
    QStringList args = QCoreApplication::arguments().mid(1);
    // --english may appear anywhere among the arguments; removing it leaves the optional folder as
    // the first remaining argument.
    const bool english = args.removeAll(QStringLiteral("--english")) > 0;
    // A missing English translation ends the program with status 1 before any picture is written.
    if (english && !velmoc::InstallEnglish(velmoc::TranslationFolders({}))) return 1;
    const QDir folder(!args.isEmpty() ? args.first() : QStringLiteral("/tmp/velmoc-dialogs"));
    if (!folder.mkpath(QStringLiteral("."))) return 1;

    SilentPrompter prompter;
    bool ok = true;

    // ok is ANDed after each picture, so one failure does not stop the rest, and the exit status
    // is 1 if any file failed.
    velmoc::SettingsDialog config({true, false, 2, 2.0f}, QSize(1024, 768) * 15);
    ok &= Save(config, folder, "frmConfig");

    velmoc::RuleChangeDialog rules({50, 2}, 1, prompter);
    ok &= Save(rules, folder, "frmConfigR");

    // A few moves are played so the names and results dialogs are pictured with a filled-in game
    // state.
    velmoc::NullView view;
    velmoc::Game game(view);
    game.StartUp();
    game.SetPlayerName(0, "山田太郎");
    velmoc::NameValues names;
    names.PlayerName = game.State().PlayerName;
    velmoc::PlayerNamesDialog pname(names, prompter);
    ok &= Save(pname, folder, "frmPname");

    game.Through();
    game.SelectPlayer(0);
    game.WrongAnswer();
    game.SelectPlayer(1);
    game.TakePanel(12, 1);
    velmoc::ResultsWindow info;
    info.Open({0, 0}, game.State());
    ok &= Save(info, folder, "frmInfo");

    velmoc::AboutDialog about(prompter);
    ok &= Save(about, folder, "frmAbout");

    velmoc::BoardEditorDialog editor(nullptr, game.State().RuleString, prompter);
    ok &= Save(editor, folder, "frmEdit");

    velmoc::AudienceSettingsDialog audience(velmoc::AudienceSettings{}, prompter);
    ok &= Save(audience, folder, "frmAudienceConfig");

    velmoc::LanguageDialog language(velmoc::InterfaceLanguage::System);
    ok &= Save(language, folder, "frmLanguage");

    velmoc::HelpViewer help;
    // The help file shown follows the chosen language.
    help.ShowFile(QStringLiteral(VELMOC_HELP_FOLDER) +
                  (english ? QStringLiteral("/velmoc_en.hlp") : QStringLiteral("/velmoc.hlp")));
    ok &= Save(help, folder, "HelpViewer");
    return ok ? 0 : 1;
}
