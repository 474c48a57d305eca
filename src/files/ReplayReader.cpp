/*
 * Parses a replay file's bytes into a SavedGame without touching any game. Read checks the header
 * and version first. A LineCursor then walks the lines, decoding each from code page 932 and
 * unquoting version 3.02 lines, and a FieldReader cuts each line into fixed fields. Both the
 * cursor and the readers keep their first failure, so a run of reads is checked once at the end,
 * and any failure refuses the whole file as WrongFormat. The rule string gives the counts of
 * panels and attack chances, which fix the layout of every line after it.
 */
#include "files/ReplayReader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "files/Cp932.h"
#include "files/ReplayFields.h"
#include "files/TextLines.h"
#include "game/AttackStage.h"
#include "game/RuleString.h"

namespace velmoc {

namespace {

constexpr int kMaxRestField = 9;                     // one digit
constexpr int kMaxCountField = 999;                  // three digits
constexpr long long kVersionIntegerCap = 1'000'000;  // beyond any version worth telling apart

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Walks the lines after the header, decoding and unquoting each; any failure sticks.
class LineCursor {
  public:
    LineCursor(const std::vector<std::string>& lines, int fileVersion)
        : lines_(lines), version_(fileVersion) {}

    std::string Next() {
        // Reading past the last line also fails, so a short file is caught by Ok.
        if (!ok_ || index_ >= lines_.size()) {
            ok_ = false;
            return {};
        }
        const std::optional<std::string> text = Cp932::Decode(lines_[index_++]);
        const std::optional<std::string> line =
            text ? ReplayReader::UnquoteOldLine(*text, version_) : std::nullopt;
        if (!line) {
            ok_ = false;
            return {};
        }
        return *line;
    }
    bool Ok() const { return ok_; }

  private:
    const std::vector<std::string>& lines_;
    int version_;
    std::size_t index_ = 1;
    bool ok_ = true;
};

// Reads fixed fields from one line; any malformed field sticks.
class FieldReader {
  public:
    FieldReader(std::string line, std::size_t length)
        : line_(std::move(line)), ok_(line_.size() == length) {}

    int Number(int width, int max) {
        const std::optional<int> v =
            ok_ ? std::optional<int>(ParseNumber(Take(width))) : std::nullopt;
        return Check(v, 0, max);
    }
    int Score() {
        const std::optional<int> v = ok_ ? ParseScore(Take(kScoreWidth)) : std::nullopt;
        return Check(v, 0, kMaxScore);
    }
    int Value(int max) {
        const std::optional<int> v = ok_ ? CharValue(Take(1)[0], max) : std::nullopt;
        return Check(v, 0, max);
    }
    // A question record's player: a colour 1..3, 9 for a through, 0 in rows not played.
    int RecordPlayer() {
        const int v = Number(kRecordFieldWidth, kThroughPlayer);
        // Number caps the value at the through value; any value between the last player and it is
        // then refused.
        if (v > kPlayerCount && v != kThroughPlayer) ok_ = false;
        return v;
    }
    // A question record's panel: a panel number, 99 for a wrong answer, 0 for none.
    int RecordPanel(int panels) {
        const int v = Number(kRecordFieldWidth, kWrongPanel);
        // Likewise, a panel number above the board's panel count is refused unless it is the
        // wrong-answer value.
        if (v > panels && v != kWrongPanel) ok_ = false;
        return v;
    }
    bool Ok() const { return ok_; }

  private:
    std::string_view Take(int width) {
        const std::string_view field =
            std::string_view(line_).substr(pos_, static_cast<std::size_t>(width));
        pos_ += static_cast<std::size_t>(width);
        return field;
    }
    int Check(const std::optional<int>& v, int min, int max) {
        // A failed field reads as 0 and makes the whole line fail.
        if (!v || *v < min || *v > max) {
            ok_ = false;
            return 0;
        }
        return *v;
    }

    std::string line_;
    std::size_t pos_ = 0;
    bool ok_;
};

// Reads four fields in file order: score, rest, correct count and wrong count. The same order
// serves row line B and the players line.
void ReadPlayer(FieldReader& f, std::int16_t* slots) {
    slots[0] = static_cast<std::int16_t>(f.Score());
    slots[1] = static_cast<std::int16_t>(f.Number(kRestWidth, kMaxRestField));
    slots[2] = static_cast<std::int16_t>(f.Number(kCountWidth, kMaxCountField));
    slots[3] = static_cast<std::int16_t>(f.Number(kCountWidth, kMaxCountField));
}

ReplayRead Refuse(FileError error) {
    ReplayRead read;
    read.Result.Error = error;
    return read;
}

}  // namespace

std::string ReplayReader::HeaderField(std::string_view line) {
    // Leading blanks and tabs are skipped. A quoted field runs to the next quote or the line end,
    // and an unquoted one to the first comma. An empty or blank line gives an empty field.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    line.remove_prefix(start);
    if (line.front() == '"') {
        line.remove_prefix(1);
        return std::string(line.substr(0, line.find('"')));
    }
    return std::string(line.substr(0, line.find(',')));
}

int ReplayReader::FileVersion(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long long whole = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capped so that whole * 100 stays well inside an int.
        whole = std::min(whole * 10 + (text[i] - '0'), kVersionIntegerCap);
    }
    int hundredths = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (int place = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++place) {
            const int digit = text[i] - '0';
            if (place == 0) hundredths += 10 * digit;
            if (place == 1) hundredths += digit;
            // Two decimals are kept and a third rounds: "3.07" is 307, "3.025" is 303 and "3.1" is
            // 310. Any later digits are ignored.
            if (place == 2 && digit >= 5) hundredths += 1;
        }
    }
    return static_cast<int>(whole * 100 + hundredths);
}

std::optional<std::string> ReplayReader::UnquoteOldLine(std::string_view line, int fileVersion) {
    // Lines of any version other than 3.02 pass through unchanged.
    if (fileVersion != kQuotedLinesVersion) return std::string(line);
    if (line.empty()) return std::nullopt;
    // The first and last characters, not bytes: the line is UTF-8 here.
    std::size_t first = 1;
    while (first < line.size() && IsContinuationByte(line[first])) ++first;
    std::size_t lastStart = line.size() - 1;
    while (lastStart > 0 && IsContinuationByte(line[lastStart])) --lastStart;
    // A line of one character has no inside and is refused, while a line of two quotes gives an
    // empty line.
    if (lastStart < first) return std::nullopt;
    const std::string_view inner = line.substr(first, lastStart - first);
    std::string out;
    for (const char c : inner) {
        // A doubled quote inside becomes one: a""b gives a"b.
        if (c == '"' && !out.empty() && out.back() == '"') continue;
        out += c;
    }
    return out;
}

ReplayRead ReplayReader::Read(std::string_view bytes) {
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty()) return Refuse(FileError::WrongFormat);
    const std::string header = HeaderField(lines[0]);
    if (header.size() < kHeaderPrefixLength ||
        header.compare(0, kHeaderPrefixLength, kReplayHeader.substr(0, kHeaderPrefixLength)) != 0) {
        return Refuse(FileError::WrongFormat);
    }
    const int version = FileVersion(std::string_view(header).substr(kHeaderPrefixLength));
    if (version >= kVersionLimit) return Refuse(FileError::WrongVersion);
    // The size is checked after the version, so a too-new file is reported as such even when it is
    // large.
    if (bytes.size() > kMaxReplayFileBytes) return Refuse(FileError::WrongFormat);

    LineCursor cursor(lines, version);
    SavedGame g;
    g.RuleString = cursor.Next();
    if (!cursor.Ok() || !IsValidRuleString(g.RuleString)) return Refuse(FileError::WrongFormat);
    const RuleFields rules = DecodeRuleString(g.RuleString);
    // The panel count p is the number of map entries at or below the last colour number.
    const int p = static_cast<int>(
        std::count_if(rules.Map.begin(), rules.Map.end(), [](int v) { return v <= kLastColor; }));
    const int a = rules.AttackCount;
    for (std::string& name : g.PlayerName) name = cursor.Next();

    FieldReader status(cursor.Next(), kStatusLength);
    g.SnapshotIndex = status.Number(kIndexWidth, kMaxSnapshots);
    g.RedoCount = status.Number(kIndexWidth, kMaxSnapshots);
    g.TakenCount = status.Number(kTakenWidth, kMaxPanels);
    g.BellRung = status.Number(kFlagWidth, 1) == 1;
    g.AttackIndex = status.Number(kAttackIndexWidth, a);
    // At least one snapshot is required, and the current and redo snapshots together must fit
    // kMaxSnapshots.
    if (!cursor.Ok() || !status.Ok() || g.SnapshotIndex < 1 ||
        g.SnapshotIndex + g.RedoCount > kMaxSnapshots) {
        return Refuse(FileError::WrongFormat);
    }

    const SnapshotSlots slots{p, a};
    // There is one row more than the snapshots: SnapshotIndex 2 with RedoCount 1 gives 4 rows,
    // each of two lines.
    const int rows = g.SnapshotIndex + g.RedoCount + 1;
    g.Rows.resize(static_cast<std::size_t>(rows));
    g.Records.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        SnapshotRow& row = g.Rows[static_cast<std::size_t>(r)];
        // Line A's expected length comes from the slot layout as Attack(a), the position after the
        // last attack chance.
        FieldReader lineA(cursor.Next(), static_cast<std::size_t>(slots.Attack(a)));
        // Line A: AttackIndex, the panels, the attack chances.
        row[SnapshotSlots::kAttackIndex] = static_cast<std::int16_t>(lineA.Value(a));
        for (int i = 0; i < p; ++i) {
            row[SnapshotSlots::Panel(i)] = static_cast<std::int16_t>(lineA.Value(kClearedCell));
        }
        for (int j = 0; j < a; ++j) {
            row[slots.Attack(j)] =
                static_cast<std::int16_t>(lineA.Value(AttackStageNumber(kLastAttackStage)));
        }
        FieldReader lineB(cursor.Next(), kRowLineBLength);
        for (int k = 0; k < kPlayerCount; ++k) ReadPlayer(lineB, &row[slots.Player(k)]);
        row[slots.FirstPanelTaken()] = static_cast<std::int16_t>(lineB.Number(kFlagWidth, 1));
        RecordRow& record = g.Records[static_cast<std::size_t>(r)];
        record[kRecAttackFlag] = static_cast<std::int16_t>(lineB.Number(kRecordFieldWidth, 1));
        record[kRecPlayer] = static_cast<std::int16_t>(lineB.RecordPlayer());
        record[kRecPanel] = static_cast<std::int16_t>(lineB.RecordPanel(p));
        record[kRecAttackPanel] = static_cast<std::int16_t>(lineB.Number(kRecordFieldWidth, p));
        record[kRecBreak] = static_cast<std::int16_t>(lineB.Number(kRecordFieldWidth, 1));
        // Checked for each row, so a bad row stops the loop before any further lines are read.
        if (!lineA.Ok() || !lineB.Ok()) return Refuse(FileError::WrongFormat);
    }

    FieldReader board(cursor.Next(), kBoardLineLength);
    // The board line is stored column by column, so its second character is Board[1][0].
    for (int c = 0; c < kGridSize; ++c) {
        for (int r = 0; r < kGridSize; ++r) g.Board[r][c] = board.Value(kNoPanel);
    }
    FieldReader players(cursor.Next(), kPlayersLength);
    for (int k = 0; k < kPlayerCount; ++k) {
        std::array<std::int16_t, 4> slots{};
        ReadPlayer(players, slots.data());
        g.Score[k] = slots[0];
        g.RestCount[k] = slots[1];
        g.CorrectCount[k] = slots[2];
        g.WrongCount[k] = slots[3];
    }
    // Any lines after the players line are ignored.
    if (!cursor.Ok() || !board.Ok() || !players.Ok()) return Refuse(FileError::WrongFormat);

    ReplayRead read;
    read.Game = std::move(g);
    return read;
}

}  // namespace velmoc
