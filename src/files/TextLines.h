// Lines of the program's text files: every line written ends with CR LF, whatever the platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/FileResult.h"

namespace velmoc {

inline constexpr std::string_view kLineEnd = "\r\n";

// Whether UTF-8 text can stand in a line of a file: code page 932 holds it (Cp932::CanHold)
// and it has no CR or LF of its own.
bool IsWritableLineText(std::string_view utf8);

// A whole text file in code page 932, the code page of every file the program writes;
// UnwritableValue when the text holds a character the code page lacks.
EncodedFile EncodeTextFile(std::string_view utf8);

// The lines, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Splits file contents into lines. A line ends with CR LF or a bare LF (one CR before the end
// of a line is dropped); the end of the data ends a last line that has no line end. Empty data
// has no lines.
std::vector<std::string> SplitLines(std::string_view data);

}  // namespace velmoc
