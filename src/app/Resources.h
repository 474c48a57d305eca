// Where the program finds the files it ships with: the help documents, the English translation
// and the sound cues. The folders are searched from the program's own location first
// (../share/velmoc beside bin/), so a package, a DESTDIR or an unpacked archive all work; a
// build tree falls back to its own folders. `velmoc --resources` prints what was found.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

namespace velmoc {

struct Resources {
    std::filesystem::path Help;                 // the Japanese help document
    std::filesystem::path EnglishHelp;          // its English translation
    QString Translation;                        // velmoc_en.qm; empty when none was found
    std::vector<std::filesystem::path> Sounds;  // each cue's file that exists, in cue order
    std::vector<std::string> MissingSounds;     // the cues no folder has
};

Resources FindResources(const std::filesystem::path& programDir);

// The help document the window opens: the English one when `english` and it is there, else
// the Japanese one (or where it was missed, for the viewer to say so).
std::filesystem::path HelpDocument(const std::filesystem::path& programDir, bool english);

// One line a resource ("help: /usr/share/velmoc/velmoc.hlp"); a missing one says "missing".
std::string ResourceReport(const Resources& found);
// Whether everything the program ships with was found.
bool AllFound(const Resources& found);

}  // namespace velmoc
