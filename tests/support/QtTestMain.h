// The one main() of the Qt test programs: an offscreen QApplication with the design fonts, then
// GoogleTest. A test program can also be started as a helper process of its own tests: it
// registers a child mode, and a run whose first argument is that mode's flag runs it instead.
#pragma once

namespace velmoc::test {

// `run` gets the arguments after the flag and returns the exit status. Register from a static
// initialiser: `const bool registered = RegisterChildMode("--flag", &Run);`
using ChildMode = int (*)(int argc, char** argv);
bool RegisterChildMode(const char* flag, ChildMode run);

}  // namespace velmoc::test
