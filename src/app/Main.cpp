// The program's entry: start-up with the settings file, then the main window's events.
#include <QApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/DisplayCheck.h"
#include "files/AutosaveStore.h"
#include "settings/SettingsFile.h"
#include "ui/common/DesignUnits.h"
#include "ui/main/MainWindow.h"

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
    window.show();
    return app.exec();
}

}  // namespace

}  // namespace velmoc

int main(int argc, char* argv[]) {
    if (!velmoc::HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                            std::getenv("QT_QPA_PLATFORM"))) {
        std::fprintf(stderr, "%s\n", velmoc::NoDisplayMessage().c_str());
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    velmoc::InstallFontSubstitutes();
    return velmoc::Main(app);
}
