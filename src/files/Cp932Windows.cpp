/*
 * Implements Cp932 with the Windows conversion functions. Encode first rewrites the one-way
 * characters into what the code page should write, then refuses any character the code page lacks.
 * Decode first rejects undefined single bytes that Windows would accept, then converts through
 * UTF-16.
 */
#include <windows.h>

#include <array>
#include <string>

#include "files/Cp932.h"
#include "files/Cp932Forms.h"

// The conversion through Windows's own code page 932, with no best fit: a character the code
// page lacks fails the conversion instead of becoming a look-alike.

namespace velmoc {

namespace {

constexpr UINT kCodePage = 932;

std::optional<std::u16string> ToUtf16(std::string_view text, UINT codePage) {
    if (text.empty()) return std::u16string();
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    // The first call passes no buffer and only measures; zero means invalid input under
    // MB_ERR_INVALID_CHARS.
    if (length <= 0) return std::nullopt;
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size,
                        reinterpret_cast<wchar_t*>(wide.data()), length);
    return wide;
}

// The one character of a valid UTF-8 sequence, as UTF-16.
std::u16string Utf16Of(std::string_view utf8) {
    // An invalid sequence gives an empty string rather than nullopt.
    return ToUtf16(utf8, CP_UTF8).value_or(std::u16string());
}

// The one-way forms glibc writes, in the form Windows writes.
const std::array<std::pair<std::u16string, std::u16string>, 9>& OneWayForms() {
    // Built once: the seven read-back pairs, then the two ASCII pairs, fill all nine entries.
    static const std::array<std::pair<std::u16string, std::u16string>, 9> forms = [] {
        std::array<std::pair<std::u16string, std::u16string>, 9> all;
        std::size_t n = 0;
        for (const auto& [form, readBack] : cp932::kReadBackForms) {
            all[n++] = {Utf16Of(form), Utf16Of(readBack)};
        }
        for (const auto& [form, ascii] : cp932::kAsciiForms) {
            all[n++] = {std::u16string(form), std::u16string(ascii)};
        }
        return all;
    }();
    return forms;
}

// Single bytes that code page 932 leaves undefined, which Windows nevertheless reads as
// private or control characters.
bool IsUndefinedSingleByte(unsigned char byte) {
    return byte == 0x80 || byte == 0xA0 || byte >= 0xFD;
}

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

std::optional<std::string> Cp932::Encode(std::string_view utf8) {
    std::optional<std::u16string> wide = ToUtf16(utf8, CP_UTF8);
    if (!wide) return std::nullopt;
    for (char16_t& c : *wide) {
        for (const auto& [form, written] : OneWayForms()) {
            // Only single-unit forms are matched, and each table entry is one UTF-16 unit. So
            // U+301C becomes U+FF5E and U+00A5 becomes a backslash before the conversion.
            if (form.size() == 1 && c == form[0]) {
                c = written[0];
                break;
            }
        }
    }
    // An empty input would make the measuring call return zero, which would read as failure.
    if (wide->empty()) return std::string();
    const auto* data = reinterpret_cast<const wchar_t*>(wide->data());
    const int size = static_cast<int>(wide->size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, data, size, nullptr, 0,
                                           nullptr, &usedDefault);
    // With no best fit, a missing character is replaced by the default character and flagged, so
    // the flag is what rejects it.
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, data, size, bytes.data(), length, nullptr,
                        &usedDefault);
    if (usedDefault) return std::nullopt;
    return bytes;
}

std::optional<std::string> Cp932::Decode(std::string_view cp932) {
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp932[i]);
        if (IsLeadByte(byte)) {
            // Skipping the trail byte keeps it from being tested as a single byte: in 0x82 0xA0,
            // the 0xA0 is a trail byte and not the undefined single byte.
            ++i;  // the trail byte; Windows checks it
        } else if (IsUndefinedSingleByte(byte)) {
            return std::nullopt;
        }
    }
    const std::optional<std::u16string> wide = ToUtf16(cp932, kCodePage);
    if (!wide) return std::nullopt;
    // Same reason as in Encode: the measuring call would return zero, so nothing to convert gives
    // an empty result.
    if (wide->empty()) return std::string();
    const auto* data = reinterpret_cast<const wchar_t*>(wide->data());
    const int size = static_cast<int>(wide->size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, data, size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, data, size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace velmoc
