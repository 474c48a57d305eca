/*
 * Runs the main window in a process of its own for the autosave tests. The registered child mode
 * reads the folder, the keys and the stop name from its arguments. It builds a window over that
 * folder with a scripted prompter and a silent waiter and sound sink, loads it, and installs the
 * signal or session-end handling before it types the keys. It then prints the CRC-32 of the game's
 * autosave bytes and "ready", so the parent can compare them after a restart. Last it runs the
 * event loop until a kill, a signal or the posted commit-data request ends it.
 */
#include "AutosaveChild.h"

#include <QApplication>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "files/AutosaveFile.h"
#include "files/Crc32.h"
#include "support/QtTestMain.h"
#include "support/ScriptedPrompter.h"
#include "ui/main/MainAutosave.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SessionEnd.h"
#include "ui/main/StopSignals.h"

namespace {

constexpr const char* kFlushed = "flushed";
constexpr const char* kSignals = "signals";
constexpr const char* kSessionEnd = "session-end";
// Exit status when SessionEnd was asked for but qApp has no QSessionManager child; kept apart from
// 2, the status for bad arguments.
constexpr int kNoSessionManager = 3;

// The word for each stop on the command line; RunFromArguments matches argv against these same
// words, so both directions use one table. The empty fallback is reached only for a value outside
// the enum.
const char* StopName(ChildStop stop) {
    switch (stop) {
        case ChildStop::Flushed:
            return kFlushed;
        case ChildStop::Signals:
            return kSignals;
        case ChildStop::SessionEnd:
            return kSessionEnd;
    }
    return "";
}

}  // namespace

std::vector<std::string> AutosaveChildArguments(const std::string& folder, const std::string& keys,
                                                ChildStop stop) {
    // After the flag, RunFromArguments reads these as argv[0] folder, argv[1] keys and argv[2]
    // stop name.
    return {kAutosaveChildFlag, folder, keys, StopName(stop)};
}

int RunAutosaveChild(const char* folder, const std::string& keys, ChildStop stop) {
    using namespace velmoc;
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    Settings settings;
    SettingsFiles files;
    files.IniPath = dir / "velmoc.ini";
    files.ReadPath = files.IniPath;
    files.AutosaveFolder = dir;
    test::ScriptedPrompter prompter;
    MainWindow window(settings, files, &prompter);
    window.SetWaiter([](int) {});
    window.SetSoundSink([](SoundCue, SoundMode) {});
    window.Load();
    // Installed where the program installs it: after the window's load.
    std::unique_ptr<StopSignals> stopSignals;
    std::unique_ptr<SessionEnd> sessionEnd;
    if (stop == ChildStop::Signals) {
        stopSignals = std::make_unique<StopSignals>([&window] { window.LeaveKeepingGame(); });
    } else if (stop == ChildStop::SessionEnd) {
        sessionEnd = std::make_unique<SessionEnd>(*qApp, [&window] { window.LeaveKeepingGame(); });
    }
    window.show();
    QWindow* target = window.windowHandle();
    for (char key : keys) {
        if (key == '\r') {
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            QTest::keyClick(target, key);
        }
    }
    // Only the SIGKILL case needs the last change on disk before "ready"; for the other stops the
    // program's own leaving has to write the game.
    if (stop == ChildStop::Flushed) window.autosave().Flush();
    // The check is taken from the game in memory, so the parent can compare it with what the
    // restarted window restores.
    const std::uint32_t check = Crc32(AutosaveFile::Write(window.game()).Bytes);
    std::printf("game %08X\nready\n", static_cast<unsigned>(check));
    // stdout is a pipe here, so without the flush the parent's wait for "ready" could see nothing
    // until the child ends.
    std::fflush(stdout);
    if (stop == ChildStop::SessionEnd) {
        // The application's own session manager, as the platform's session code uses it.
        auto* manager = qApp->findChild<QSessionManager*>();
        if (manager == nullptr) return kNoSessionManager;
        // Posted with a zero timer so the request is emitted from inside exec(), after "ready" was
        // printed and the loop is running.
        QTimer::singleShot(0, qApp, [manager] { emit qApp->commitDataRequest(*manager); });
    }
    return QCoreApplication::exec();
}

namespace {

int RunFromArguments(int argc, char** argv) {
    // Exactly three arguments, folder, keys and stop name; any other count, or an unknown stop
    // name below, exits with 2.
    if (argc != 3) return 2;
    for (const ChildStop stop : {ChildStop::Flushed, ChildStop::Signals, ChildStop::SessionEnd}) {
        if (std::strcmp(argv[2], StopName(stop)) == 0)
            return RunAutosaveChild(argv[0], argv[1], stop);
    }
    return 2;
}

// The value only makes the registration run during static initialisation, before main dispatches
// on the flag.
const bool registered = velmoc::test::RegisterChildMode(kAutosaveChildFlag, &RunFromArguments);

}  // namespace
