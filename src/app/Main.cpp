// The program's entry: the command-line export when asked for; otherwise start-up with the
// settings file, then the main window's events until the confirmed exit or a stop signal.
#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Desktop.h"
#include "app/DisplayCheck.h"
#if VELMOC_BOARD_SERVER
#include "app/NetworkLink.h"
#endif
#include "app/Resources.h"
#include "export/ExportCommand.h"
#include "files/AutosaveStore.h"
#include "settings/SettingsFile.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/Language.h"
#include "ui/common/PathText.h"
#include "ui/main/FileCommands.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SessionEnd.h"
#include "ui/main/StopSignals.h"

namespace velmoc {

namespace {

ScreenTwips ScreenSize() {
    const QSize size = ScreenSizeTwips(nullptr);
    if (!size.isValid()) return {};
    return {size.width(), size.height()};
}

// The one argument that is not an option, when it names a replay file (.vrp).
std::optional<QString> ReplayArgument(const QStringList& arguments) {
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QLatin1Char('-'))) return std::nullopt;
        files << arguments[i];
    }
    if (files.size() != 1 || !files[0].endsWith(QStringLiteral(".vrp"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return files[0];
}

#if VELMOC_BOARD_SERVER
// The value of --listen ADDR:PORT (or --listen=ADDR:PORT), when given.
std::optional<QString> ListenArgument(const QStringList& arguments) {
    const QString option = QStringLiteral("--listen");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size()) return arguments[i + 1];
        if (arguments[i].startsWith(option + QLatin1Char('='))) {
            return arguments[i].mid(option.size() + 1);
        }
    }
    if (arguments.contains(option)) return QString();
    return std::nullopt;
}

// The server for this run, or as velmoc.conf says. The pad's address goes to standard output,
// one line for each address it can be opened at (the loopback address and each of the
// machine's own for 0.0.0.0), for scripts; a port in use leaves the program running without
// the server.
void StartNetwork(NetworkLink& network, const std::optional<ListenAddress>& listen) {
    if (!listen) {
        network.StartFromSettings();
        return;
    }
    QString error;
    if (!network.Listen(*listen, error)) {
        std::fprintf(stderr, "velmoc: %s\n", qPrintable(error));
        return;
    }
    for (const QString& host : PadHosts(listen->Address)) {
        std::printf("pad: %s\n", qPrintable(network.Server().PadAddress(host)));
    }
    std::fflush(stdout);
}
#else
// A build without Qt HttpServer and Qt WebSockets has no board server: nothing to listen on.
struct ListenAddress {};
#endif

int Main(QApplication& app, [[maybe_unused]] const std::optional<ListenAddress>& listen) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Settings settings;
    const std::filesystem::path programDir = PathOf(QCoreApplication::applicationDirPath());
    SettingsFiles files = LocateSettings(programDir, UserSettingsFolder());
    // The interface's language is set before the first window is made; the help document
    // follows it when its translation is there.
    const InterfaceLanguage choice = ReadLanguageChoice(PathText(files.ConfPath));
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
    // Ends before the window, whose view it is a mirror of.
#if VELMOC_BOARD_SERVER
    const auto network = std::make_unique<NetworkLink>(window);
    StartNetwork(*network, listen);
#else
    window.menus().networkItem->setVisible(false);
#endif
    // A logout or a shutdown of the desktop session keeps the game for the next start, as the
    // signals do; nothing is asked.
    const SessionEnd sessionEnd(app, [&window] { window.LeaveKeepingGame(); });
    // A logout or a kill by the system keeps the game for the next start. Until here the
    // signals end the program at once, which leaves the last run's autosave untouched (a signal
    // during the restore question must neither answer it nor set the game aside).
    const StopSignals stop([&window] { window.LeaveKeepingGame(); });
    window.show();
    // A replay file opened from the desktop (its file type's command is "velmoc FILE").
    if (const std::optional<QString> replay = ReplayArgument(QCoreApplication::arguments())) {
        window.fileCommands().OpenReplay(*replay);
    }
    return app.exec();
}

}  // namespace

}  // namespace velmoc

int main(int argc, char* argv[]) {
    // "velmoc --resources": where the help, the translation and the sounds were found; exit
    // status 1 when something is missing. Needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--resources") == 0) {
        QCoreApplication app(argc, argv);
        const velmoc::Resources found =
            velmoc::FindResources(velmoc::PathOf(QCoreApplication::applicationDirPath()));
        std::cout << velmoc::ResourceReport(found);
        return velmoc::AllFound(found) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (velmoc::IsCommandLine(argc, argv)) {
        // The export needs no display, whatever DISPLAY and QT_QPA_PLATFORM say, and its error
        // stream carries its own messages only.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QGuiApplication app(argc, argv);
        return velmoc::RunExport(QCoreApplication::arguments(), std::cout, std::cerr);
    }
    if (!velmoc::DisplayAvailable()) {
        std::fprintf(stderr, "%s\n", velmoc::NoDisplayMessage().c_str());
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    std::optional<velmoc::ListenAddress> listen;
#if VELMOC_BOARD_SERVER
    if (const auto text = velmoc::ListenArgument(QCoreApplication::arguments())) {
        listen = velmoc::ParseListenAddress(*text);
        if (!listen) {
            std::fprintf(stderr, "velmoc: --listen wants ADDRESS:PORT, e.g. 127.0.0.1:8642\n");
            return 2;
        }
    }
#else
    for (const QString& argument : QCoreApplication::arguments()) {
        if (argument.startsWith(QStringLiteral("--listen"))) {
            std::fprintf(stderr, "velmoc: this build has no board server (--listen)\n");
            return 2;
        }
    }
#endif
    velmoc::InstallFontSubstitutes();
    return velmoc::Main(app, listen);
}
