// `velmoc --export REPLAY [--log FILE] [--csv FILE] [--json FILE] [--png DIR] [--size WxH]
// [--question N|all]`: reads a replay file through the window's reader and checks and writes
// what is asked, without a display. Every output is made in memory first and written
// atomically; nothing is written before the replay was read, and an output that cannot be
// written removes the ones this run created.
//
// Exit status: 0 done, 1 an output could not be written, 2 bad input (the replay, an option).
// Errors are one line on the error stream, naming the file.
#pragma once

#include <QStringList>
#include <ostream>

namespace velmoc {

inline constexpr int kExportDone = 0;
inline constexpr int kExportWriteFailed = 1;
inline constexpr int kExportBadInput = 2;

// True when the program's arguments ask for the command line rather than the window: the
// export, its help or the version.
bool IsCommandLine(int argc, char** argv);

// Runs the command; `arguments` starts with the program's name. Needs a QGuiApplication (any
// platform; the offscreen one does).
int RunExport(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace velmoc
