// The program's entry: the command-line export when asked for; otherwise start-up with the
// settings file, then the main window's events until the confirmed exit or a stop signal.
#include <QApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/DisplayCheck.h"
#include "export/ExportCommand.h"
#include "files/AutosaveStore.h"
#include "settings/SettingsFile.h"
#include "ui/common/DesignUnits.h"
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
    files.HelpPath = LocateHelp(programDir, {programDir / VELMOC_HELP_DATA_SUBDIR,
                                             std::filesystem::path(VELMOC_HELP_INSTALL_DIR)});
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
