#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "AutosaveChild.h"
#include "WidgetLook.h"

int main(int argc, char** argv) {
    // Test discovery runs this program without CTest's environment: never ask for a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    velmoc::InstallFontSubstitutes();
    if (argc == 4 && std::string(argv[1]) == kAutosaveChildFlag) {
        return RunAutosaveChild(argv[2], std::atoi(argv[3]));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
