/*
 * Reads and writes the settings file's key=value lines, and chooses where the settings and help
 * files live. ReadSettings splits the text into lines and hands each one to ApplyLine. ApplyLine
 * matches the line's start against kKeys and lets that key's rule parse the rest with helpers
 * built on ScanNumber; a rule that returns false stops the read. LoadSettings runs FitToScreen
 * only after a full read. SaveSettings clamps the positions, formats them with FormatSettings and
 * writes them through AtomicFile.
 */
#include "settings/SettingsFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "files/Disk.h"

namespace velmoc {

namespace fs = std::filesystem;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view v) {
    while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
    return v;
}

// The decimal number at the start of a value: blanks, an optional sign, digits with an
// optional "." and fraction, an optional exponent. `Length` is where the number ends in `v`;
// without a digit there is no number and the value is 0.
struct Scanned {
    double Value = 0.0;
    std::size_t Length = 0;
    bool HasDigits = false;
};

// Example: " -1.5e2xyz" skips the blank, notes the sign, takes "1", ".5" and "e2", and returns
// Value -150 with Length 7. Length counts from the start of v, leading blanks included.
Scanned ScanNumber(std::string_view v) {
    std::size_t i = 0;
    while (i < v.size() && IsBlank(v[i])) ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
        negative = v[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    while (i < v.size() && IsDigit(v[i])) ++i;
    bool digits = i > mantissa;
    if (i < v.size() && v[i] == '.') {
        std::size_t j = i + 1;
        while (j < v.size() && IsDigit(v[j])) ++j;
        // A lone "." with no digit on either side is not a number; "5." and ".5" both count, and
        // in "5." the dot is taken into the number.
        if (digits || j > i + 1) {
            digits = true;
            i = j;
        }
    }
    if (!digits) return {};
    bool smallExponent = false;
    if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
        std::size_t j = i + 1;
        bool minus = false;
        if (j < v.size() && (v[j] == '+' || v[j] == '-')) minus = v[j++] == '-';
        const std::size_t expDigits = j;
        while (j < v.size() && IsDigit(v[j])) ++j;
        // An 'e' without exponent digits is left out of the number: "3e" and "3e+" both scan as 3
        // with Length 1.
        if (j > expDigits) {
            i = j;
            // A negative exponent marks an out-of-range result as underflow, so "1e-999" reads as
            // 0; any other out-of-range result, such as "1e999", becomes infinity.
            smallExponent = minus;
        }
    }
    // from_chars takes no leading '+' and, unlike strtod, ignores the C locale that the
    // window system may have set.
    double magnitude = 0.0;
    // from_chars sees only the unsigned text after the sign; the sign is applied when the result
    // is returned.
    const char* first = v.data() + mantissa;
    const auto [ptr, ec] = std::from_chars(first, v.data() + i, magnitude);
    if (ec == std::errc::result_out_of_range) {
        magnitude = smallExponent ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc{} || ptr != v.data() + i) {
        return {};
    }
    return {negative ? -magnitude : magnitude, i, true};
}

// A number rounded to the nearest integer, halves to the even neighbour, if it fits 16 bits.
std::optional<int> ToInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);
    // Example: 32767.4 gives 32767; 32767.5 rounds to 32768 and is rejected; -32768.5 rounds to
    // -32768 and is accepted.
    if (rounded < kInt16Min || rounded > kInt16Max) return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<int> ParseInt16(std::string_view value) {
    // Trailing text is ignored ("120px" gives 120), and a value with no number at all gives 0
    // rather than a failure.
    return ToInt16(ScanNumber(value).Value);
}

// "True" or "False" in any letter case, or a number that is the whole value (0 is false).
std::optional<bool> ParseFlag(std::string_view value) {
    const std::string_view v = Trim(value);
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   const auto lower = [](char c) {
                       return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                   };
                   return lower(x) == lower(y);
               });
    };
    if (equalsNoCase(v, "true")) return true;
    if (equalsNoCase(v, "false")) return false;
    const Scanned n = ScanNumber(v);
    // Unlike a position, a flag's number must fill the whole trimmed value: "1" is true, "0.0" is
    // false, and "1x" fails.
    if (!n.HasDigits || n.Length != v.size()) return std::nullopt;
    return n.Value != 0.0;
}

// Any positive, finite factor that a float holds; anything else gives the default.
float ParseWindowSize(std::string_view value) {
    const double d = ScanNumber(value).Value;
    // The negated comparison also rejects 0 and negative values; infinity exceeds the float
    // maximum and is rejected too.
    if (!(d > 0.0) || d > std::numeric_limits<float>::max()) return kDefaultWindowSize;
    const float f = static_cast<float>(d);
    // A tiny positive double such as 1e-50 converts to 0.0f and falls back to the default here.
    return f > 0.0f ? f : kDefaultWindowSize;
}

using LineRule = bool (*)(std::string_view value, Settings& s);

// On failure the target keeps its earlier value, and the false return stops the whole read.
bool SetPosition(std::string_view value, int& target) {
    const auto n = ParseInt16(value);
    if (!n) return false;
    target = *n;
    return true;
}

bool SetFlag(std::string_view value, bool& target) {
    const auto b = ParseFlag(value);
    if (!b) return false;
    target = *b;
    return true;
}

struct KeyRule {
    std::string_view Key;
    LineRule Apply;
};

// Tested in this order; none of the keys is the beginning of another.
constexpr std::array<KeyRule, 9> kKeys{{
    {"MainLeft=", [](std::string_view v, Settings& s) { return SetPosition(v, s.MainLeft); }},
    {"MainTop=", [](std::string_view v, Settings& s) { return SetPosition(v, s.MainTop); }},
    {"InfoLeft=", [](std::string_view v, Settings& s) { return SetPosition(v, s.InfoLeft); }},
    {"InfoTop=", [](std::string_view v, Settings& s) { return SetPosition(v, s.InfoTop); }},
    {"SoundON=", [](std::string_view v, Settings& s) { return SetFlag(v, s.Saved.SoundON); }},
    {"ScoreBoard=", [](std::string_view v, Settings& s) { return SetFlag(v, s.SavedScoreBoard); }},
    {"Speed=",
     [](std::string_view v, Settings& s) {
         // A value beyond 16 bits stops the read; one within 16 bits but outside the speed range,
         // such as 7, quietly becomes kDefaultSpeed.
         const auto n = ParseInt16(v);
         if (!n) return false;
         // The capture pauses divide by the speed: only 1..3 may reach them.
         s.Saved.Speed = (*n >= kMinSpeed && *n <= kMaxSpeed) ? *n : kDefaultSpeed;
         return true;
     }},
    {"Dialog=", [](std::string_view v, Settings& s) { return SetFlag(v, s.Saved.Dialog); }},
    {"WindowSize=",
     [](std::string_view v, Settings& s) {
         // This rule never fails; an oversized factor is capped later by LimitWindowSize.
         s.Saved.WindowSize = ParseWindowSize(v);
         return true;
     }},
}};

bool ApplyLine(std::string_view line, Settings& s) {
    for (const KeyRule& rule : kKeys) {
        // Matching is case-sensitive and anchored at the line's first character, so "mainleft=5"
        // and " MainLeft=5" match no key. The key includes its '=', so the rule gets everything
        // after it.
        if (line.substr(0, rule.Key.size()) == rule.Key) {
            return rule.Apply(line.substr(rule.Key.size()), s);
        }
    }
    // Unknown lines, the "[velmoc]" header and empty lines are skipped without stopping the read.
    return true;
}

bool DefaultIsWritable(const fs::path& p) {
    return disk::CanWrite(p);
}

}  // namespace

void Settings::CopySavedToCurrent() {
    Current = Saved;
    Current.PanelJudge = true;
    ScoreBoard = SavedScoreBoard;
}

SettingsFiles LocateSettings(const fs::path& programDir, const fs::path& userConfigDir,
                             const std::function<bool(const fs::path&)>& isWritable) {
    // An empty std::function falls back to disk::CanWrite.
    const auto writable = isWritable ? isWritable : DefaultIsWritable;
    SettingsFiles files;
    files.HelpPath = programDir / kHelpFileName;
    const fs::path beside = programDir / kIniFileName;
    const fs::path user = userConfigDir / kIniFileName;
    std::error_code ec;
    // With an error_code, exists returns false when it cannot tell, so such a file is handled as
    // missing.
    if (fs::exists(beside, ec)) {
        if (writable(beside)) {
            files.IniPath = files.ReadPath = beside;
        } else {
            files.IniPath = user;
            // Writes go to the user's folder, but until the user's own file exists, the read-only
            // copy beside the program is read instead.
            files.ReadPath = fs::exists(user, ec) ? user : beside;
        }
    } else if (writable(programDir)) {
        files.IniPath = files.ReadPath = beside;
    } else {
        files.IniPath = files.ReadPath = user;
    }
    // ConfPath always follows IniPath's folder; AutosaveFolder is left empty here.
    files.ConfPath = files.IniPath.parent_path() / kConfFileName;
    return files;
}

fs::path LocateHelp(const fs::path& programDir, const std::vector<fs::path>& dataDirs,
                    const char* fileName) {
    const fs::path beside = programDir / fileName;
    std::error_code ec;
    // A folder with the help file's name does not count, and a failed check counts as not found.
    if (fs::is_regular_file(beside, ec)) return beside;
    for (const fs::path& dir : dataDirs) {
        const fs::path installed = dir / fileName;
        if (fs::is_regular_file(installed, ec)) return installed;
    }
    return beside;
}

bool ReadSettings(std::string_view text, Settings& s) {
    // Reading the first line fails on an empty file, as it would at the end of any file.
    if (text.empty()) return false;
    // The UTF-8 byte order mark is skipped only at the very start of the text.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // CR, LF and CR LF each end one line, so "a\r\nb" gives the lines "a" and "b".
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        // The read stops at the first failing line; values set by earlier lines stay, and later
        // lines are never applied.
        if (!ApplyLine(line, s)) return false;
    }
    return true;
}

void LoadSettings(const fs::path& path, Settings& s, ScreenTwips screen) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unopenable file leaves s untouched and skips the fitting.
    if (!in) return;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // On a read error, whatever text was read is dropped.
    if (in.bad()) return;
    if (ReadSettings(text, s)) FitToScreen(s, screen);
}

std::string FormatSettings(const Settings& s) {
    const auto flag = [](bool b) { return b ? "True" : "False"; };
    const auto position = [](int v) { return std::to_string(std::max(v, 0)); };
    std::array<char, 32> size{};
    const auto [end, ec] =
        std::to_chars(size.data(), size.data() + size.size(), s.Saved.WindowSize);
    // std::to_chars writes the shortest text that reads back as the same float, for example "1.25"
    // for 1.25f.
    const std::string windowSize = ec == std::errc{} ? std::string(size.data(), end) : "1";
    // The order here differs from kKeys, which does not matter because reading matches each line
    // by its key.
    const std::array<std::string, 10> lines{
        "[velmoc]",
        std::string("SoundON=") + flag(s.Saved.SoundON),
        std::string("Dialog=") + flag(s.Saved.Dialog),
        std::string("ScoreBoard=") + flag(s.SavedScoreBoard),
        "Speed=" + std::to_string(s.Saved.Speed),
        "MainLeft=" + position(s.MainLeft),
        "MainTop=" + position(s.MainTop),
        "InfoLeft=" + position(s.InfoLeft),
        "InfoTop=" + position(s.InfoTop),
        "WindowSize=" + windowSize,
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

bool SaveSettings(const fs::path& path, Settings& s, FileSystemCalls calls) {
    // The clamp changes s itself, not only the written text, so the caller's positions become 0 as
    // well.
    for (int* p : {&s.MainLeft, &s.MainTop, &s.InfoLeft, &s.InfoTop}) *p = std::max(*p, 0);
    std::error_code ec;
    // A failure to create the folder is ignored here; it shows up when Open fails.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    AtomicFile file(path, std::move(calls));
    // Short-circuiting means nothing is written if Open fails, and Commit runs only after a
    // complete Write.
    return file.Open() && file.Write(FormatSettings(s)) && file.Commit();
}

int ClampToInt16(long long value) {
    // Example: 40000 gives 32767 and -50000 gives -32768.
    return static_cast<int>(std::clamp<long long>(value, kInt16Min, kInt16Max));
}

}  // namespace velmoc
