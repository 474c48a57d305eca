/*
 * Checks that text makes a round trip through the code page, allowing for the forms the code page
 * reads back differently.
 */
#include "files/Cp932.h"

#include <utility>

#include "files/Cp932Forms.h"

namespace velmoc {

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

}  // namespace

bool Cp932::CanHold(std::string_view utf8) {
    const std::optional<std::string> bytes = Encode(utf8);
    if (!bytes) return false;
    const std::optional<std::string> back = Decode(*bytes);
    if (!back) return false;
    std::string expected(utf8);
    for (const auto& [form, readBack] : cp932::kReadBackForms) {
        expected = ReplaceAll(std::move(expected), form, readBack);
    }
    return *back == expected;
}

}  // namespace velmoc
