// The characters that code page 932 writes but reads back as another character: each JIS
// character with two Unicode forms is read back in the form the code page prefers, and ¥ and ‾
// are written as the ASCII backslash and tilde. glibc's CP932 writes all of them; Windows's own
// conversion refuses them unless it is allowed its "best fit", which would also write
// characters the code page lacks.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace velmoc::cp932 {

// The form a JIS table gives, and the form the code page reads back.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kReadBackForms{{
    {"〜", "～"},  // U+301C wave dash
    {"−", "－"},   // U+2212 minus sign
    {"‖", "∥"},    // U+2016 double vertical line
    {"—", "―"},    // U+2014 em dash
    {"¢", "￠"},
    {"£", "￡"},
    {"¬", "￢"},
}};

// Characters written as ASCII, which reads back as itself.
inline constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 2> kAsciiForms{{
    {u"\u00A5", u"\\"},  // yen sign
    {u"\u203E", u"~"},   // overline
}};

}  // namespace velmoc::cp932
