/*
 * Reads a whole file up to a size limit, and writes a file through AtomicFile.
 */
#include "files/FileBytes.h"

#include <fstream>

#include "files/AtomicFile.h"

namespace velmoc {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t limit) {
    // Opened by the path itself: wide on Windows, so every name opens.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // With limit 4, a 10-byte file comes back as 5 bytes, one more than allowed. Reaching end of
    // file sets only failbit, so shorter files pass.
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const FileSystemCalls& calls) {
    AtomicFile file(path, calls);
    return file.Open() && file.Write(bytes) && file.Commit();
}

}  // namespace velmoc
