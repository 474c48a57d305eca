#include "files/AutosaveFile.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "files/Crc32.h"
#include "files/ReplayReader.h"
#include "files/ReplayWriter.h"
#include "files/TextLines.h"

namespace velmoc {

namespace {

constexpr std::string_view kStreakKey = "ThruStreak=";
constexpr std::string_view kLimitKey = "LimQ=";
constexpr std::string_view kPenaltyKey = "Pty=";
constexpr std::string_view kJudgeKey = "PanelJudge=";
constexpr std::array<std::string_view, kPlayerCount> kNameKeys{"Name1=", "Name2=", "Name3="};
constexpr std::string_view kCheckKey = "Check=";

constexpr int kMaxStreakDigits = 9;  // far beyond any game, and never an int overflow
constexpr int kLimitDigits = 3;      // as in the rule string
constexpr int kMaxLimit = 999;
constexpr int kPenaltyDigits = 1;
constexpr int kFlagDigits = 1;
constexpr int kMaxPenalty = 9;
constexpr int kCheckDigits = 8;
constexpr int kHexRadix = 16;
constexpr int kBitsPerHexDigit = 4;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Lines of a replay file besides its row pairs: header, rules, three names, status, board,
// players. The status line is the sixth.
constexpr std::size_t kReplayFixedLines = 5 + kPlayerCount;
constexpr std::size_t kStatusLineIndex = 2 + kPlayerCount;
constexpr std::size_t kTrailerLines = 4 + kPlayerCount;  // after the marker, before the check

// The trailer is ASCII: a name goes in as its UTF-8 bytes, with '%' and every byte outside
// '!' .. '~' written as '%' and two capital hex digits.
std::string PercentEncode(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b > ' ' && b <= '~' && ch != '%') {
            out += ch;
        } else {
            out += '%';
            out += kHexDigits[b >> kBitsPerHexDigit];
            out += kHexDigits[b & 0xFu];
        }
    }
    return out;
}

std::optional<int> HexDigit(char ch) {
    const std::size_t i = kHexDigits.find(ch);
    if (i == std::string_view::npos) return std::nullopt;
    return static_cast<int>(i);
}

// Exactly what PercentEncode writes; nullopt for anything else.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (text[i] != '%') {
            if (b <= ' ' || b > '~') return std::nullopt;
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const std::optional<int> high = HexDigit(text[i + 1]);
        const std::optional<int> low = HexDigit(text[i + 2]);
        if (!high || !low) return std::nullopt;
        const int value = *high * kHexRadix + *low;
        if (value > ' ' && value <= '~' && value != '%') return std::nullopt;  // not escaped
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF. Names come from the program's text fields, which never give anything else.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        std::uint32_t min = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1Fu, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0Fu, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07u, min = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string Hex32(std::uint32_t value) {
    std::string out(kCheckDigits, '0');
    for (int k = kCheckDigits - 1; k >= 0; --k) {
        out[static_cast<std::size_t>(k)] = kHexDigits[value & 0xFu];
        value >>= kBitsPerHexDigit;
    }
    return out;
}

std::optional<std::uint32_t> ParseHex32(std::string_view text) {
    if (text.size() != kCheckDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char ch : text) {
        const std::optional<int> d = HexDigit(ch);
        if (!d) return std::nullopt;
        value = (value << kBitsPerHexDigit) | static_cast<std::uint32_t>(*d);
    }
    return value;
}

// A decimal number of 1..maxDigits digits and nothing else.
std::optional<int> ParseDecimal(std::string_view text, int maxDigits) {
    if (text.empty() || text.size() > static_cast<std::size_t>(maxDigits)) return std::nullopt;
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// The value of a "Key=value" line, nullopt when the line has another key.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
    if (line.substr(0, key.size()) != key) return std::nullopt;
    return line.substr(key.size());
}

// The byte offset at which line `index` (0-based) begins: lines end with '\n'.
std::optional<std::size_t> LineOffset(std::string_view bytes, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t line = 0; line < index; ++line) {
        const std::size_t end = bytes.find('\n', offset);
        if (end == std::string_view::npos) return std::nullopt;
        offset = end + 1;
    }
    return offset;
}

AutosaveRead Refuse(FileError error = FileError::WrongFormat) {
    AutosaveRead read;
    read.Result.Error = error;
    return read;
}

}  // namespace

AutosaveExtras AutosaveExtras::Of(const Game& game) {
    const GameState& s = game.State();
    return {s.ThruStreak, s.LimQ, s.Pty, game.Options().PanelJudge};
}

EncodedFile AutosaveFile::Write(const Game& game) {
    const AutosaveExtras extras = AutosaveExtras::Of(game);
    EncodedFile file;
    if (extras.ThruStreak < 0 || extras.LimQ < 0 || extras.LimQ > kMaxLimit || extras.Pty < 0 ||
        extras.Pty > kMaxPenalty) {
        file.Result.Error = FileError::UnwritableValue;
        return file;
    }
    SavedGame saved = ReplayWriter::FileGame(game);
    for (std::string& name : saved.PlayerName) {
        if (!IsWritableLineText(name)) name.clear();
    }
    file = ReplayWriter::Write(saved);
    if (!file.Result.Ok()) return file;

    std::vector<std::string> trailer{
        std::string(kAutosaveMarker),
        std::string(kStreakKey) + std::to_string(extras.ThruStreak),
        std::string(kLimitKey) + std::to_string(extras.LimQ),
        std::string(kPenaltyKey) + std::to_string(extras.Pty),
        std::string(kJudgeKey) + (extras.PanelJudge ? "1" : "0"),
    };
    for (int k = 0; k < kPlayerCount; ++k) {
        trailer.push_back(std::string(kNameKeys[k]) + PercentEncode(game.State().PlayerName[k]));
    }
    file.Bytes += JoinLines(trailer);
    file.Bytes += JoinLines({std::string(kCheckKey) + Hex32(Crc32(file.Bytes))});
    if (file.Bytes.size() > kMaxAutosaveFileBytes) {
        file.Bytes.clear();
        file.Result.Error = FileError::UnwritableValue;
    }
    return file;
}

AutosaveRead AutosaveFile::Read(std::string_view bytes) {
    if (bytes.size() > kMaxAutosaveFileBytes) return Refuse();

    // The check line comes last and covers every byte before it, so a file that was cut short
    // or changed on the disk is refused before anything else is looked at.
    if (bytes.size() < kLineEnd.size() ||
        bytes.substr(bytes.size() - kLineEnd.size()) != kLineEnd) {
        return Refuse();
    }
    const std::string_view withoutEnd = bytes.substr(0, bytes.size() - kLineEnd.size());
    const std::size_t lastEnd = withoutEnd.rfind('\n');
    const std::size_t checkStart = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    const std::string_view body = bytes.substr(0, checkStart);
    const std::optional<std::string_view> check = ValueOf(withoutEnd.substr(checkStart), kCheckKey);
    const std::optional<std::uint32_t> sum = check ? ParseHex32(*check) : std::nullopt;
    if (!sum || *sum != Crc32(body)) return Refuse();

    // The trailer begins at the marker. Row, board and players lines hold letters and digits
    // only, so the first marker after the status line is the trailer's.
    const std::vector<std::string> lines = SplitLines(body);
    std::size_t marker = kStatusLineIndex + 1;
    while (marker < lines.size() && lines[marker] != kAutosaveMarker) ++marker;
    if (marker + 1 + kTrailerLines != lines.size()) return Refuse();

    const std::optional<std::size_t> replayEnd = LineOffset(body, marker);
    if (!replayEnd) return Refuse();
    ReplayRead replay = ReplayReader::Read(body.substr(0, *replayEnd));
    if (!replay.Result.Ok()) return Refuse(replay.Result.Error);
    // Exactly the replay's lines before the marker, none that its reader skipped.
    if (marker != kReplayFixedLines + 2 * replay.Game.Rows.size()) return Refuse();

    AutosaveRead read;
    std::size_t next = marker + 1;
    auto number = [&](std::string_view key, int maxDigits, int max) -> std::optional<int> {
        const std::optional<std::string_view> value = ValueOf(lines[next++], key);
        const std::optional<int> n = value ? ParseDecimal(*value, maxDigits) : std::nullopt;
        if (!n || *n > max) return std::nullopt;
        return n;
    };
    const std::optional<int> streak =
        number(kStreakKey, kMaxStreakDigits, std::numeric_limits<int>::max());
    const std::optional<int> limit = number(kLimitKey, kLimitDigits, kMaxLimit);
    const std::optional<int> penalty = number(kPenaltyKey, kPenaltyDigits, kMaxPenalty);
    const std::optional<int> judge = number(kJudgeKey, kFlagDigits, 1);
    if (!streak || !limit || !penalty || !judge) return Refuse();
    read.Extras = {*streak, *limit, *penalty, *judge == 1};

    read.Game = std::move(replay.Game);
    for (int k = 0; k < kPlayerCount; ++k) {
        const std::optional<std::string_view> value = ValueOf(lines[next++], kNameKeys[k]);
        std::optional<std::string> name = value ? PercentDecode(*value) : std::nullopt;
        if (!name || !IsUtf8(*name)) return Refuse();
        read.Game.PlayerName[k] = std::move(*name);
    }
    if (ValidateSavedGame(read.Game) != SavedGameError::Ok) return Refuse();
    return read;
}

AutosaveRead AutosaveFile::Load(Game& game, std::string_view bytes) {
    AutosaveRead read = Read(bytes);
    if (!read.Result.Ok()) return read;
    if (game.Load(read.Game) != SavedGameError::Ok) return Refuse();
    game.SetTemporaryRules(read.Extras.LimQ, read.Extras.Pty);
    PlayOptions options = game.Options();
    options.PanelJudge = read.Extras.PanelJudge;
    game.SetOptions(options);
    // Last: it composes the status line, which reads the question limit.
    game.SetThruStreak(read.Extras.ThruStreak);
    return read;
}

}  // namespace velmoc
