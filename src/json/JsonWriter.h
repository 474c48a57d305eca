// A small streaming JSON writer (RFC 8259) into a string: objects and arrays opened and closed
// in order, members and items separated for the caller. Strings are UTF-8 as given, with quotes,
// backslashes and control characters escaped. Indented for people to read, with arrays of plain
// values kept on one line when asked (a board of 81 panels does not take 81 lines), or compact
// for a message: no blank and no line break at all.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velmoc {

class JsonWriter {
  public:
    enum class Layout { Indented, Compact };

    explicit JsonWriter(std::size_t reserve = 0, Layout layout = Layout::Indented)
        : compact_(layout == Layout::Compact) {
        out_.reserve(reserve);
    }

    JsonWriter& BeginObject() { return Open('{', false); }
    JsonWriter& EndObject() { return Close('}'); }
    // `inline` keeps the items on the line of the array's opening bracket.
    JsonWriter& BeginArray(bool inline_ = false) { return Open('[', inline_); }
    JsonWriter& EndArray() { return Close(']'); }

    // The key of the next member of the open object.
    JsonWriter& Key(std::string_view key) {
        Separate();
        String(key);
        out_ += compact_ ? ":" : ": ";
        keyed_ = true;
        return *this;
    }
    JsonWriter& Value(std::string_view text) {
        Separate();
        String(text);
        return *this;
    }
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(int number) {
        Separate();
        out_ += std::to_string(number);
        return *this;
    }
    JsonWriter& Value(bool flag) {
        Separate();
        out_ += flag ? "true" : "false";
        return *this;
    }
    JsonWriter& Null() {
        Separate();
        out_ += "null";
        return *this;
    }
    // A positive number, or null for 0 and below.
    JsonWriter& NumberOrNull(int number) { return number > 0 ? Value(number) : Null(); }

    template <typename T>
    JsonWriter& Member(std::string_view key, const T& value) {
        Key(key);
        return Value(value);
    }

    // The text; an indented one ends with a line break.
    std::string Take() {
        if (!compact_) out_ += '\n';
        return std::move(out_);
    }

  private:
    struct Level {
        bool Inline = false;
        bool Empty = true;
    };

    JsonWriter& Open(char bracket, bool inline_) {
        Separate();
        out_ += bracket;
        levels_.push_back({compact_ || inline_ || InlineLevel(), true});
        return *this;
    }
    JsonWriter& Close(char bracket) {
        const Level level = levels_.back();
        levels_.pop_back();
        if (!level.Empty && !level.Inline) NewLine();
        out_ += bracket;
        return *this;
    }
    bool InlineLevel() const { return !levels_.empty() && levels_.back().Inline; }
    // Before a value or a key: the comma after the previous item and the item's own line;
    // nothing after a key.
    void Separate() {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        if (levels_.empty()) return;
        Level& level = levels_.back();
        if (!level.Empty) out_ += level.Inline && !compact_ ? ", " : ",";
        level.Empty = false;
        if (!level.Inline) NewLine();
    }
    void NewLine() {
        out_ += '\n';
        out_.append(2 * levels_.size(), ' ');
    }
    void String(std::string_view text) {
        out_ += '"';
        for (const char c : text) {
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                        out_ += escaped;
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }

    std::string out_;
    std::vector<Level> levels_;
    bool keyed_ = false;
    bool compact_ = false;
};

}  // namespace velmoc
