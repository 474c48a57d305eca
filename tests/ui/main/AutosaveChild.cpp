#include "AutosaveChild.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/QtTestMain.h"
#include "support/ScriptedPrompter.h"
#include "ui/main/MainWindow.h"

int RunAutosaveChild(const char* folder, int questions) {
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
    window.show();
    QWindow* target = window.windowHandle();
    for (char key : {'1', '1', '3'}) QTest::keyClick(target, key);
    QTest::keyClick(target, Qt::Key_Return);
    for (int q = 2; q <= questions; ++q) QTest::keyClick(target, '-');
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

namespace {

int RunFromArguments(int argc, char** argv) {
    if (argc != 2) return 2;
    return RunAutosaveChild(argv[0], std::atoi(argv[1]));
}

const bool registered = velmoc::test::RegisterChildMode(kAutosaveChildFlag, &RunFromArguments);

}  // namespace
