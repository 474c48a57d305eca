/*
 * Locates the shipped files: the help documents from two candidate folders, the English
 * translation, and each sound cue in the sound player's default folders. It turns the result into
 * a report and a yes or no verdict. FindResources gathers everything and ResourceReport prints one
 * line per item. AllFound requires both help files, the translation and every sound.
 */
#include "app/Resources.h"

#include <system_error>

#include "files/PathUtf8.h"
#include "settings/SettingsFile.h"
#include "sound/SoundCues.h"
#include "sound/SoundPlayer.h"
#include "ui/common/Language.h"
#include "ui/common/PathText.h"

namespace velmoc {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> HelpFolders(const fs::path& programDir) {
    return {programDir / VELMOC_HELP_DATA_SUBDIR, fs::path(VELMOC_HELP_INSTALL_DIR)};
}

// The error_code overload does not throw; any error, such as an unreadable folder, counts as not a
// file.
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// A missing file keeps its path in the line, for example "help: missing (/opt/velmoc/velmoc.hlp)".
std::string Line(const std::string& what, const fs::path& path) {
    const std::string text = PathUtf8(path);
    return what + ": " + (IsFile(path) ? text : "missing (" + text + ")") + "\n";
}

}  // namespace

Resources FindResources(const fs::path& programDir) {
    Resources found;
    // lexically_normal tidies the path text only, without touching the disk:
    // /opt/velmoc/bin/../share becomes /opt/velmoc/share.
    found.Help = LocateHelp(programDir, HelpFolders(programDir)).lexically_normal();
    found.EnglishHelp =
        LocateHelp(programDir, HelpFolders(programDir), kEnglishHelpFileName).lexically_normal();
    found.Translation = FindEnglishTranslation(TranslationFolders(PathText(programDir)));
    const std::vector<fs::path> folders = SoundPlayer::DefaultFolders();
    // Each cue takes the first folder that has its file, so earlier folders win; a cue found
    // nowhere is listed by its file name instead.
    for (const SoundCueFile& cue : kSoundCueFiles) {
        bool present = false;
        for (const fs::path& folder : folders) {
            if (IsFile(folder / cue.fileName)) {
                found.Sounds.push_back(folder / cue.fileName);
                present = true;
                break;
            }
        }
        if (!present) found.MissingSounds.emplace_back(cue.fileName);
    }
    return found;
}

fs::path HelpDocument(const fs::path& programDir, bool english) {
    // The English document is used only when it exists; otherwise the Japanese path is returned,
    // even if that file is missing too.
    if (english) {
        const fs::path translated =
            LocateHelp(programDir, HelpFolders(programDir), kEnglishHelpFileName);
        if (IsFile(translated)) return translated;
    }
    return LocateHelp(programDir, HelpFolders(programDir));
}

std::string ResourceReport(const Resources& found) {
    std::string report = Line("help", found.Help) + Line("help (English)", found.EnglishHelp);
    report +=
        "translation (English): " +
        (found.Translation.isEmpty() ? std::string("missing") : found.Translation.toStdString()) +
        "\n";
    for (const fs::path& sound : found.Sounds) report += "sound: " + PathUtf8(sound) + "\n";
    for (const std::string& name : found.MissingSounds) report += "sound: missing (" + name + ")\n";
    return report;
}

bool AllFound(const Resources& found) {
    return IsFile(found.Help) && IsFile(found.EnglishHelp) && !found.Translation.isEmpty() &&
           found.MissingSounds.empty();
}

}  // namespace velmoc
