// A run of the program that plays some questions and then waits to be killed, started by the
// autosave tests as a process of its own.
#pragma once

inline constexpr const char* kAutosaveChildFlag = "--autosave-child";

// Plays `questions` questions (Cyan takes the centre, then throughs) with the autosave in
// `folder`, prints "ready" and runs the window until it is killed.
int RunAutosaveChild(const char* folder, int questions);
