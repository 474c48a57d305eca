// CRC-32 (the polynomial of zip and PNG) over bytes: the check line of the autosave file.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmoc {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace velmoc
