/*
 * Builds the game log text section by section from a GameState and encodes it in code page 932.
 * Each section function returns whole lines, and Text joins them in order. Write first checks that
 * every player name can be encoded, so that failure is reported before any text is built.
 * RightAligned lines up the number columns, and Wide turns them into full-width characters so they
 * take two columns like the Japanese text around them.
 */
#include "files/GameLogWriter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "files/TextLines.h"

namespace velmoc {

namespace {

constexpr int kEntriesPerLine = 8;
constexpr int kRestMarkWidth = 10;
constexpr int kBoardCellWidth = 4;  // "----" between two "+"

constexpr std::array<std::string_view, kPlayerCount> kPlayerLetters{"Ｃ", "Ｍ", "Ｙ"};
constexpr std::array<std::string_view, kPlayerCount> kPaddedNames{"シアン　", "マゼンタ",
                                                                  "イエロー"};
// Two full-width characters for each colour 1..25, in colour table order.
constexpr std::array<std::string_view, kLastColor + 1> kColorAbbreviations{
    "",     "ＣＣ", "ＭＭ", "ＹＹ", "青色", "緑色", "赤色", "コバ", "青竹",
    "江紫", "シグ", "黄緑", "橙色", "黒色", "鉄色", "フリ", "セピ", "セル",
    "水色", "京紫", "桃色", "萌葱", "山吹", "サフ", "すみ", "カー"};
constexpr std::string_view kBorderPattern = "+----+----+----+----+----+----+----+----+----";
constexpr std::string_view kPlayerSeparator = "　　";
constexpr std::string_view kEntrySeparator = "　";
constexpr std::string_view kThrough = "スルー";
constexpr std::string_view kWrong = " × ";
constexpr std::string_view kAttackTarget = "> ";
constexpr std::string_view kClearedText = "A.C.";
constexpr std::string_view kHoleText = "    ";

// The last `width` characters of `width` blanks followed by the decimal number.
std::string RightAligned(int value, int width) {
    const std::string text =
        std::string(static_cast<std::size_t>(width), ' ') + std::to_string(value);
    // Cuts from the left: value 7 with width 3 gives "  7", and -5 gives " -5".
    return text.substr(text.size() - static_cast<std::size_t>(width));
}

// Half-width blanks, digits and minus signs as their full-width forms.
std::string Wide(std::string_view text) {
    static constexpr std::array<std::string_view, 10> kDigits{"０", "１", "２", "３", "４",
                                                              "５", "６", "７", "８", "９"};
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            out += kDigits[static_cast<std::size_t>(c - '0')];
        } else if (c == ' ') {
            out += "　";
        } else if (c == '-') {
            out += "－";
        } else {
            out += c;
        }
    }
    return out;
}

std::string WidePanelNumber(int panel) {
    return Wide(RightAligned(panel, 2));
}

// Every form of a cell is four columns wide, matching the border's "----".
std::string CellText(int value, int panelNo) {
    if (value == kEmptyCell) {
        std::string text = " ";  // appended: GCC 12 warns falsely on " " + std::string
        // Panel 3 gives " ３ " and panel 12 gives " 12 ", both four columns.
        text += panelNo < 10 ? Wide(std::to_string(panelNo)) : std::to_string(panelNo);
        text += ' ';
        return text;
    }
    if (value == kClearedCell) return std::string(kClearedText);
    if (IsColor(value)) return std::string(kColorAbbreviations[static_cast<std::size_t>(value)]);
    return std::string(kHoleText);
}

// The question section's text: a current line and the paragraphs before it.
class EntryLines {
  public:
    void Add(std::string_view text) { line_ += text; }
    void EndLine() {
        out_ += line_;
        out_ += kLineEnd;
        line_.clear();
    }
    // Writes the current line and then an empty one, and restarts the count of entries on the
    // line.
    void EndParagraph() {
        EndLine();
        EndLine();
        count_ = 0;
    }
    // Returns a reference, so Questions increments the count in place.
    int& Count() { return count_; }
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
    std::string line_;
    int count_ = 0;
};

}  // namespace

std::string GameLogWriter::Players(const GameState& s) {
    std::string line;
    for (int k = 0; k < kPlayerCount; ++k) {
        line += ColorTable()[static_cast<std::size_t>(PlayerColor(k))].ColorName;
        line += "：";
        line += s.PlayerName[static_cast<std::size_t>(k)];
        line += kPlayerSeparator;
    }
    return JoinLines({line, "", ""});
}

std::string GameLogWriter::Questions(const GameState& s) {
    EntryLines lines;
    // Bounded by the record's size, so a question number past the recorded rows cannot index
    // beyond them.
    const int last = std::min(s.QuestionNo(), static_cast<int>(s.QuestionRecord.size()) - 1);
    // Question q is recorded in history row q; row 0 comes before the first question.
    for (int q = 1; q <= last; ++q) {
        const RecordRow& rec = s.QuestionRecord[static_cast<std::size_t>(q)];
        const int player = rec[kRecPlayer];
        const int panel = rec[kRecPanel];
        // An attack starts its entry on a new paragraph.
        if (rec[kRecAttackFlag] == 1) lines.EndParagraph();
        if (player == kThroughPlayer) {
            lines.Add(kThrough);
        } else if (player >= 1 && player <= kPlayerCount) {
            lines.Add(kPlayerLetters[static_cast<std::size_t>(PlayerIndex(player))]);
        }
        if (panel == kWrongPanel) {
            lines.Add(kWrong);
        } else if (player < kThroughPlayer && panel > 0) {
            lines.Add(WidePanelNumber(panel));
        }
        // The eighth entry on a line ends the paragraph instead of adding a separator.
        if (++lines.Count() >= kEntriesPerLine) {
            lines.EndParagraph();
        } else {
            lines.Add(kEntrySeparator);
        }
        // The attack's target panel follows the entry, either after the separator or at the start
        // of the next paragraph.
        if (rec[kRecAttackPanel] > 0) {
            lines.Add(kAttackTarget);
            lines.Add(WidePanelNumber(rec[kRecAttackPanel]));
        }
        // The count check keeps a break that comes right after a full line from adding a second
        // blank line.
        if (rec[kRecBreak] == 1 && lines.Count() > 0) lines.EndParagraph();
    }
    // Flushes the last line, then adds two empty lines before the board.
    lines.EndLine();
    lines.EndLine();
    lines.EndLine();
    return lines.Take();
}

std::string GameLogWriter::BoardDrawing(const GameState& s) {
    // Five characters per column, then a closing "+": five columns give "+----" five times and
    // then "+".
    const std::string border =
        std::string(kBorderPattern.substr(
            0, static_cast<std::size_t>(s.BoardCols) * (kBoardCellWidth + 1))) +
        "+";
    std::vector<std::string> lines;
    for (int r = 0; r < s.BoardRows; ++r) {
        lines.push_back(border);
        std::string cells;
        for (int c = 0; c < s.BoardCols; ++c) {
            // Only the board's visible window is drawn, offset by BoardTopRow and BoardLeftCol.
            const int row = s.BoardTopRow + r;
            const int col = s.BoardLeftCol + c;
            cells += '|';
            cells += CellText(s.Board[row][col], s.PanelNo[row][col]);
        }
        lines.push_back(cells + "|");
    }
    lines.push_back(border);
    lines.push_back("");
    lines.push_back("");
    return JoinLines(lines);
}

std::string GameLogWriter::Scores(const GameState& s) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kPlayerCount; ++i) {
        // One 'o' for each remaining count, with a negative count shown as none, padded or cut to
        // ten columns.
        std::string rest(static_cast<std::size_t>(std::max(s.RestCount[i], 0)), 'o');
        rest.resize(kRestMarkWidth, ' ');
        lines.push_back(std::string(kPaddedNames[i]) + "：" + Wide(RightAligned(s.Score[i], 3)) +
                        "点　" + rest + "○" + RightAligned(s.CorrectCount[i], 3) + "　" + "×" +
                        RightAligned(s.WrongCount[i], 3));
    }
    return JoinLines(lines);
}

std::string GameLogWriter::Totals(const GameState& s) {
    // Starts with an empty line to set the totals apart from the scores.
    return JoinLines({"", "問題数：" + Wide(RightAligned(s.QuestionNo(), 3)) + "　　　スルー：" +
                              Wide(RightAligned(s.ThruCount(), 3))});
}

std::string GameLogWriter::Text(const GameState& s) {
    return Players(s) + Questions(s) + BoardDrawing(s) + Scores(s) + Totals(s);
}

EncodedFile GameLogWriter::Write(const GameState& s) {
    EncodedFile file;
    for (int k = 0; k < kPlayerCount; ++k) {
        // Names are checked before any text is built, so the error names the first unwritable
        // player.
        if (!IsWritableLineText(s.PlayerName[static_cast<std::size_t>(k)])) {
            file.Result = {FileError::UnwritableName, PlayerNumber(k)};
            return file;
        }
    }
    return EncodeTextFile(Text(s));
}

}  // namespace velmoc
