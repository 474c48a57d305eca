/*
 * On Windows a display is assumed; settings share the autosave's folder.
 */
#include "app/Desktop.h"
#include "files/AutosaveStore.h"

namespace velmoc {

bool DisplayAvailable() {
    return true;
}

std::filesystem::path UserSettingsFolder() {
    return UserDataFolder();
}

}  // namespace velmoc
