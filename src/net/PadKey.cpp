/*
 * Maps pad key names to keys, reads a key request body strictly, and compares secrets. ReadKeyBody
 * walks a JsonCursor through exactly {"key": "<name>"}, where each step either advances past its
 * token or fails, and then looks the name up in kKeyNames. SecretsEqual folds every byte
 * difference into one value, with no early exit once the lengths match.
 */
#include "net/PadKey.h"

#include <array>
#include <string>
#include <utility>

namespace velmoc {

namespace {

// Searched linearly and matched case by case: "enter" or "pageup" names no key.
constexpr std::array<std::pair<std::string_view, PadKey>, 16> kKeyNames{{
    {"0", PadKey::Digit0},
    {"1", PadKey::Digit1},
    {"2", PadKey::Digit2},
    {"3", PadKey::Digit3},
    {"4", PadKey::Digit4},
    {"5", PadKey::Digit5},
    {"6", PadKey::Digit6},
    {"7", PadKey::Digit7},
    {"8", PadKey::Digit8},
    {"9", PadKey::Digit9},
    {"Enter", PadKey::Enter},
    {"*", PadKey::Wrong},
    {"-", PadKey::Through},
    {"/", PadKey::Cancel},
    {"PageUp", PadKey::PageUp},
    {"PageDown", PadKey::PageDown},
}};

// A cursor over the body; every reader leaves it after what it read, or returns false.
class JsonCursor {
  public:
    explicit JsonCursor(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }
    bool Take(char c) {
        SkipBlanks();
        // Blanks before a token are skipped here, so "{ \"key\" : \"1\" }" reads the same as the
        // compact form.
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos_ == text_.size();
    }
    // A JSON string of printable ASCII, with the escapes \" \\ \/ (a key name needs no more);
    // at most kMaxKeyName characters.
    bool ReadString(std::string& out) {
        if (!Take('"')) return false;
        out.clear();
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '"') return true;
            if (c == '\\') {
                if (pos_ >= text_.size()) return false;
                c = text_[pos_++];
                if (c != '"' && c != '\\' && c != '/') return false;
            } else if (static_cast<unsigned char>(c) < 0x20 ||
                       static_cast<unsigned char>(c) > 0x7E) {
                return false;
            }
            // An escape counts as one character, and the check comes before each push: a
            // 16-character name is read, a 17th character fails.
            if (out.size() >= kMaxKeyName) return false;
            out.push_back(c);
        }
        // The text ended before the closing quote.
        return false;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<PadKey> PadKeyFromName(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

std::optional<PadKey> ReadKeyBody(std::string_view body) {
    JsonCursor cursor(body);
    std::string member;
    std::string value;
    // A second member fails at Take('}'), because a comma follows the first value.
    if (!cursor.Take('{') || !cursor.ReadString(member) || member != "key" || !cursor.Take(':') ||
        !cursor.ReadString(value) || !cursor.Take('}') || !cursor.AtEnd()) {
        return std::nullopt;
    }
    return PadKeyFromName(value);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Any differing byte leaves a set bit, and the loop always runs the full length.
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace velmoc
