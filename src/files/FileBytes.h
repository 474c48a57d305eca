// Whole-file reading and writing for the program's files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/AtomicFile.h"

namespace velmoc {

// Reads at most limit + 1 bytes of a file, so a caller can tell a file that is too long; the
// file is closed before this returns. nullopt when the file cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t limit);

// Replaces (or creates) `path` with `bytes` through an AtomicFile. On failure the old file is
// as it was and no new file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const FileSystemCalls& calls = {});

}  // namespace velmoc
