// The program's entry: the command-line export when asked for; otherwise start-up with the
// settings file, then the main window's events until the confirmed exit or a stop signal.
#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/DisplayCheck.h"
#include "app/Resources.h"
#include "export/ExportCommand.h"
#include "files/AutosaveStore.h"
#include "settings/SettingsFile.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/Language.h"
#include "ui/main/MainWindow.h"
#include "ui/main/StopSignals.h"

namespace velmoc {

namespace {

ScreenTwips ScreenSize() {
    const QSize size = ScreenSizeTwips(nullptr);
    if (!size.isValid()) return {};
    return {size.width(), size.height()};
}

std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

int Main(QApplication& app) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Settings settings;
    const std::filesystem::path programDir = ToPath(QCoreApplication::applicationDirPath());
    const std::filesystem::path userDir =
        ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) / "velmoc";
    SettingsFiles files = LocateSettings(programDir, userDir);
    // The interface's language is set before the first window is made; the help document
    // follows it when its translation is there.
    const InterfaceLanguage choice =
        ReadLanguageChoice(QString::fromStdString(files.ConfPath.string()));
    const bool english = WantsEnglish(choice, QLocale::system()) &&
                         InstallEnglish(TranslationFolders(QCoreApplication::applicationDirPath()));
    files.HelpPath = HelpDocument(programDir, english);
    files.AutosaveFolder = UserDataFolder();
    const ScreenTwips screen = ScreenSize();
    LoadSettings(files.ReadPath, settings, screen);
    LimitWindowSize(settings, screen);
    QGuiApplication::restoreOverrideCursor();

    MainWindow window(settings, files);
    window.Load();
    // A logout or a kill by the system keeps the game for the next start. Until here the
    // signals end the program at once, which leaves the last run's autosave untouched (a signal
    // during the restore question must neither answer it nor set the game aside).
    const StopSignals stop([&window] { window.LeaveKeepingGame(); });
    window.show();
    return app.exec();
}

}  // namespace

}  // namespace velmoc

int main(int argc, char* argv[]) {
    // "velmoc --resources": where the help, the translation and the sounds were found; exit
    // status 1 when something is missing. Needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--resources") == 0) {
        QCoreApplication app(argc, argv);
        const velmoc::Resources found = velmoc::FindResources(
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
        std::cout << velmoc::ResourceReport(found);
        return velmoc::AllFound(found) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (velmoc::IsCommandLine(argc, argv)) {
        // The export needs no display, whatever DISPLAY and QT_QPA_PLATFORM say, and its error
        // stream carries its own messages only.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QGuiApplication app(argc, argv);
        return velmoc::RunExport(QCoreApplication::arguments(), std::cout, std::cerr);
    }
    if (!velmoc::HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                            std::getenv("QT_QPA_PLATFORM"))) {
        std::fprintf(stderr, "%s\n", velmoc::NoDisplayMessage().c_str());
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    velmoc::InstallFontSubstitutes();
    return velmoc::Main(app);
}
