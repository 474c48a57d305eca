/*
 * Answers the desktop questions from environment variables and from Qt's writable generic config
 * location, with the program's own folder name appended.
 */
#include <QStandardPaths>
#include <cstdlib>

#include "app/Desktop.h"
#include "app/DisplayCheck.h"
#include "ui/common/PathText.h"

namespace velmoc {

bool DisplayAvailable() {
    return HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                      std::getenv("QT_QPA_PLATFORM"));
}

std::filesystem::path UserSettingsFolder() {
    return PathOf(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) /
           "velmoc";
}

}  // namespace velmoc
