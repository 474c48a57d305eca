// Paths between Qt and the layers below it. std::filesystem::path holds the exact name on every
// system (wide on Windows); going through std::string would pass it through the ANSI code page
// on Windows, which loses every character the code page lacks.
#pragma once

#include <QString>
#include <filesystem>

namespace velmoc {

inline QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

inline std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

}  // namespace velmoc
