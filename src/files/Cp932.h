// Conversion between the program's UTF-8 text and code page 932, the code page of every file
// the program writes. On Linux it goes through glibc iconv under the name "CP932"
// (Cp932Posix.cpp), which keeps 0x5C a backslash and knows the NEC and IBM extensions; on
// Windows through the system's own code page 932 (Cp932Windows.cpp), taught the few one-way
// forms glibc accepts. Files are the same byte for byte on both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmoc {

class Cp932 {
  public:
    // UTF-8 to code page 932; nullopt when the text is not valid UTF-8 or holds a character
    // the code page lacks.
    static std::optional<std::string> Encode(std::string_view utf8);
    // Code page 932 to UTF-8; nullopt for a byte sequence that is not valid code page 932.
    static std::optional<std::string> Decode(std::string_view cp932);
    // Whether the text survives a trip through the code page: every character is encoded and
    // reads back as itself or as its other Unicode form of the same JIS character (〜 U+301C
    // reads back as ～ U+FF5E, − U+2212 as － U+FF0D, and so on). ¥ and ‾ do not qualify: the
    // code page writes them as the ASCII backslash and tilde, which read back as those.
    static bool CanHold(std::string_view utf8);
};

}  // namespace velmoc
