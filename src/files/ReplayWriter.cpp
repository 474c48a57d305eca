/*
 * Turns a game into replay-file bytes in two steps. FileGame starts from Game::Save() and rewrites
 * its map and its current-row fields from the live state. Write then checks the names and the
 * history's sizes and builds the lines through one LineBuilder in a fixed order: header, rule
 * string, names, status, two lines per history row, board, players. The text is encoded only if
 * every field fit.
 */
#include "files/ReplayWriter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "files/ReplayFields.h"
#include "files/TextLines.h"

namespace velmoc {

namespace {

constexpr char kUncolouredPanelChar = kMapCharOffset + kEmptyCell;  // '@'
constexpr char kLastPanelChar = kMapCharOffset + kLastColor;        // 'Y'
// '~' less the value-character offset: Value refuses any value above this.
constexpr int kMaxValueCharValue = '~' - kValueCharOffset;

// Counts the map characters that stand for a panel, those up to 'Y', among the first kMaxPanels
// characters of the rule string. Write calls it only after checking the string's length.
int MapPanelCount(const std::string& rules) {
    return static_cast<int>(std::count_if(rules.begin(), rules.begin() + kMaxPanels,
                                          [](char c) { return c <= kLastPanelChar; }));
}

// Collects the lines; the first field that does not fit spoils the whole file.
class LineBuilder {
  public:
    // A nullopt from FormatNumber spoils the builder through Append. Later fields are still
    // appended, so the one check at the end covers them all.
    void Number(std::string& line, int value, int width) {
        Append(line, FormatNumber(value, width));
    }
    void Score(std::string& line, int score) { Append(line, FormatScore(score)); }
    void Value(std::string& line, int value) {
        // Each value is written as one character, so only 0..kMaxValueCharValue can be written. A
        // negative or larger value spoils the file and adds nothing to the line.
        if (value < 0 || value > kMaxValueCharValue) {
            ok_ = false;
            return;
        }
        line += ValueChar(value);
    }
    // A player's four fields, in the order the file keeps them: score, rest, correct, wrong.
    void Player(std::string& line, int score, int rest, int correct, int wrong) {
        Score(line, score);
        Number(line, rest, kRestWidth);
        Number(line, correct, kCountWidth);
        Number(line, wrong, kCountWidth);
    }
    bool Ok() const { return ok_; }

  private:
    void Append(std::string& line, const std::optional<std::string>& field) {
        if (field) {
            line += *field;
        } else {
            ok_ = false;
        }
    }
    bool ok_ = true;
};

}  // namespace

SavedGame ReplayWriter::FileGame(const Game& game) {
    const GameState& s = game.State();
    SavedGame g = game.Save();

    // The map leaves out the board's border.
    for (int r = 0; r < kMapSize; ++r) {
        for (int c = 0; c < kMapSize; ++c) {
            char& ch = g.RuleString[static_cast<std::size_t>(r * kMapSize + c)];
            const bool numbered = s.PanelNo[r + kBorder][c + kBorder] > 0;
            const bool mapPanel = ch <= kLastPanelChar;
            // Only disagreements are changed. A numbered cell the map calls no panel becomes '@'.
            // An unnumbered cell the map calls a panel takes the board's value, kMapCharOffset
            // above it, as its map character.
            if (numbered && !mapPanel) ch = kUncolouredPanelChar;
            if (!numbered && mapPanel) {
                ch = static_cast<char>(kMapCharOffset + s.Board[r + kBorder][c + kBorder]);
            }
        }
    }

    // The status fields come from the current history row, not from the live counters. TakenCount
    // is recounted from that row's panels and counts only colours 1..25, so a cleared panel (26)
    // does not count.
    const SnapshotRow& row = s.SnapshotTable[static_cast<std::size_t>(s.SnapshotIndex)];
    g.AttackIndex = row[GameState::kAttackIndexSlot];
    g.TakenCount = 0;
    for (int i = 0; i < s.PanelCount; ++i) {
        const int v = row[GameState::PanelSlot(i)];
        g.Board[s.PanelRow[i]][s.PanelCol[i]] = v;
        if (IsColor(v)) ++g.TakenCount;
    }
    for (int k = 0; k < kPlayerCount; ++k) {
        const int slot = s.PlayerSlot(k);
        g.Score[k] = row[slot + SnapshotSlots::kScore];
        g.RestCount[k] = row[slot + SnapshotSlots::kRest];
        g.CorrectCount[k] = row[slot + SnapshotSlots::kCorrect];
        g.WrongCount[k] = row[slot + SnapshotSlots::kWrong];
    }
    return g;
}

EncodedFile ReplayWriter::Write(const SavedGame& g) {
    EncodedFile file;
    for (int k = 0; k < kPlayerCount; ++k) {
        // Names are checked before anything else; the error carries the player's number counting
        // from 1.
        if (!IsWritableLineText(g.PlayerName[k])) {
            file.Result = {FileError::UnwritableName, PlayerNumber(k)};
            return file;
        }
    }
    // The history must hold rows 0 to SnapshotIndex + RedoCount, with one record per row. For
    // example, SnapshotIndex 3 and RedoCount 2 need six rows and six records.
    if (g.RuleString.size() != kRuleStringLength || g.Rows.size() != g.Records.size() ||
        g.Rows.size() != static_cast<std::size_t>(g.SnapshotIndex + g.RedoCount + 1)) {
        file.Result.Error = FileError::UnwritableValue;
        return file;
    }
    // The panel count p and attack count a give the SnapshotSlots layout used for every row below.
    const int p = MapPanelCount(g.RuleString);
    const int a = DecodeRuleString(g.RuleString).AttackCount;

    LineBuilder b;
    std::vector<std::string> lines{std::string(kReplayHeader), g.RuleString};
    for (const std::string& name : g.PlayerName) lines.push_back(name);

    std::string status;
    b.Number(status, g.SnapshotIndex, kIndexWidth);
    b.Number(status, g.RedoCount, kIndexWidth);
    b.Number(status, g.TakenCount, kTakenWidth);
    b.Number(status, g.BellRung ? 1 : 0, kFlagWidth);
    b.Number(status, g.AttackIndex, kAttackIndexWidth);
    lines.push_back(status);

    const SnapshotSlots slots{p, a};
    for (std::size_t r = 0; r < g.Rows.size(); ++r) {
        const SnapshotRow& row = g.Rows[r];
        std::string lineA;
        // Line A holds every slot before slots.Attack(a), one character each. Line B holds the
        // players' numbers, the first-panel flag and the row's record fields.
        for (int slot = 0; slot < slots.Attack(a); ++slot) b.Value(lineA, row[slot]);
        std::string lineB;
        for (int k = 0; k < kPlayerCount; ++k) {
            const int slot = slots.Player(k);
            b.Player(lineB, row[slot + SnapshotSlots::kScore], row[slot + SnapshotSlots::kRest],
                     row[slot + SnapshotSlots::kCorrect], row[slot + SnapshotSlots::kWrong]);
        }
        b.Number(lineB, row[slots.FirstPanelTaken()], kFlagWidth);
        for (const std::int16_t field : g.Records[r]) b.Number(lineB, field, kRecordFieldWidth);
        lines.push_back(lineA);
        lines.push_back(lineB);
    }

    std::string board;
    // The whole grid, border included, is written column by column: all kGridSize rows of column 0
    // come first.
    for (int c = 0; c < kGridSize; ++c) {
        for (int r = 0; r < kGridSize; ++r) b.Value(board, g.Board[r][c]);
    }
    lines.push_back(board);

    std::string players;
    for (int k = 0; k < kPlayerCount; ++k) {
        b.Player(players, g.Score[k], g.RestCount[k], g.CorrectCount[k], g.WrongCount[k]);
    }
    lines.push_back(players);

    // One check covers every field written above, and nothing is encoded if any failed.
    // EncodeTextFile can still refuse text that code page 932 cannot hold.
    if (!b.Ok()) {
        file.Result.Error = FileError::UnwritableValue;
        return file;
    }
    return EncodeTextFile(JoinLines(lines));
}

}  // namespace velmoc
