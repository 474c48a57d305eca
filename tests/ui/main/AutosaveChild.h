// A run of the program that plays some keys and then waits to be stopped, started by the
// autosave tests as a process of its own.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kAutosaveChildFlag = "--autosave-child";

// How the child waits for its end.
enum class ChildStop {
    Flushed,  // the autosave is written before "ready": a SIGKILL then loses nothing
    Signals,  // the program's own handling of SIGTERM, SIGHUP and SIGINT is installed
    // The program's handling of the desktop session's end is installed, and after "ready" the
    // application's session manager asks for the session's data, as a logout or a Windows
    // shutdown makes it do: the child then ends by itself.
    SessionEnd,
};

// The arguments that start the child: the autosave in `folder`, the operator's `keys` (as the
// window's tests type them, '\r' for Enter), then `stop`.
std::vector<std::string> AutosaveChildArguments(const std::string& folder, const std::string& keys,
                                                ChildStop stop);

// Types `keys` with the autosave in `folder`, prints "game <check>" (the CRC-32 of the autosave
// file of the game as it stands) and "ready", and runs the window until it is stopped. Exit
// status 3 when the session's end was asked for but the application has no session manager.
int RunAutosaveChild(const char* folder, const std::string& keys, ChildStop stop);
