/*
 * Converts between lists of lines and the bytes of a code page 932 file. Writing puts CR LF after
 * every line; reading accepts either CR LF or a bare LF.
 */
#include "files/TextLines.h"

#include <optional>
#include <utility>

#include "files/Cp932.h"

namespace velmoc {

bool IsWritableLineText(std::string_view utf8) {
    // A CR or LF in the text would split it into more lines when the file is read back.
    return utf8.find_first_of("\r\n") == std::string_view::npos && Cp932::CanHold(utf8);
}

EncodedFile EncodeTextFile(std::string_view utf8) {
    EncodedFile file;
    std::optional<std::string> bytes = Cp932::Encode(utf8);
    if (!bytes) {
        file.Result.Error = FileError::UnwritableValue;
        return file;
    }
    file.Bytes = std::move(*bytes);
    return file;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

std::vector<std::string> SplitLines(std::string_view data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops at the data's end, so a final line end adds no empty line. "a\r\n" gives one
    // line and "a\n\nb" gives three.
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace velmoc
