/*
 * Collects child modes that test files register while static initialisers run; main builds the
 * offscreen application, then runs the mode whose flag is argv[1], or else GoogleTest.
 */
#include "support/QtTestMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/common/DesignUnits.h"

namespace velmoc::test {

namespace {

struct Registered {
    const char* Flag;
    ChildMode Run;
};

// A function-local static, so registrations from other files' static initialisers find it built,
// whatever order those initialisers run in.
std::vector<Registered>& ChildModes() {
    static std::vector<Registered> modes;
    return modes;
}

}  // namespace

bool RegisterChildMode(const char* flag, ChildMode run) {
    ChildModes().push_back({flag, run});
    return true;
}

}  // namespace velmoc::test

int main(int argc, char** argv) {
    // Test discovery runs these programs without CTest's environment: never ask for a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    velmoc::InstallFontSubstitutes();
    if (argc >= 2) {
        for (const auto& mode : velmoc::test::ChildModes()) {
            // The first matching flag wins; the mode gets neither the program name nor its flag.
            if (std::strcmp(argv[1], mode.Flag) == 0) return mode.Run(argc - 2, argv + 2);
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
