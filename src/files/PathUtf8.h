// A path as UTF-8 text, for messages and reports: on POSIX systems the name's own bytes, on
// Windows its UTF-16 converted, so that no character is lost to the ANSI code page on the way.
#pragma once

#include <filesystem>
#include <string>

namespace velmoc {

inline std::string PathUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace velmoc
