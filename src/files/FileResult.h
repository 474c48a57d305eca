// What a file command reports to its caller: success, or why it failed and, for the two errors
// the operator is told about in a message box, that box's title and text.
#pragma once

#include <string>
#include <string_view>

#include "game/TextMark.h"

namespace velmoc {

// The window translates these in the "Files" context.
inline constexpr std::string_view kFormatErrorTitle =
    QT_TRANSLATE_NOOP("Files", "ファイル形式エラー");
inline constexpr std::string_view kFormatErrorMessage =
    QT_TRANSLATE_NOOP("Files", "ファイル形式が違います。");
inline constexpr std::string_view kVersionErrorTitle =
    QT_TRANSLATE_NOOP("Files", "ファイルバージョンエラー");
inline constexpr std::string_view kVersionErrorMessage =
    QT_TRANSLATE_NOOP("Files", "このバージョンのvrpファイルは読み込めません");

enum class FileError {
    None,
    CannotRead,       // the file could not be opened or read
    CannotWrite,      // the new file could not be written or put in place of the old one
    WrongFormat,      // not a replay file, or a malformed one
    WrongVersion,     // a replay file of version 10.00 or later
    UnwritableName,   // a player name that code page 932 cannot hold; Player says which
    UnwritableValue,  // a number of the game that does not fit its field
};

struct FileResult {
    FileError Error = FileError::None;
    int Player = 0;  // 1..3 with UnwritableName

    bool Ok() const { return Error == FileError::None; }
    // The message box for a refused replay file; both empty for the other errors, which the
    // caller reports as it sees fit.
    std::string_view Title() const {
        if (Error == FileError::WrongFormat) return kFormatErrorTitle;
        if (Error == FileError::WrongVersion) return kVersionErrorTitle;
        return {};
    }
    std::string_view Message() const {
        if (Error == FileError::WrongFormat) return kFormatErrorMessage;
        if (Error == FileError::WrongVersion) return kVersionErrorMessage;
        return {};
    }
};

// A file's contents in code page 932, or why they could not be made.
struct EncodedFile {
    FileResult Result;
    std::string Bytes;
};

}  // namespace velmoc
