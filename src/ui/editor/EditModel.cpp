/*
 * Holds the board being edited (cell colours, panel numbers, start cell, timings, limit, penalty)
 * and converts it to and from the fixed-length rule string. Load decodes a rule string into the
 * fields; the dialog's handlers change them and mark the model dirty; BuildRuleString encodes them
 * back. CountTakeable must run before SettleTimings, RaiseLimit and Summary, which read the
 * TakeableCount it stores. SettleTimings in turn sets EdtAttackCount and the descending order that
 * Summary and BuildRuleString rely on. Free helpers filter and read the number boxes' text and
 * build palette tooltips.
 */
#include "ui/editor/EditModel.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

#include "game/ColorTable.h"
#include "game/RuleString.h"

namespace velmoc {

namespace {

// Bounds of the control-character test in FilterNumberKey: codes below 32 and DEL pass through to
// the box.
constexpr char32_t kFirstPrintable = 32;
constexpr char32_t kDeleteChar = 127;

// A non-negative number in exactly `width` decimal digits, zero-padded.
std::string Digits(int value, int width) {
    std::string text(static_cast<std::size_t>(width), '0');
    // Digits are written from the right while value stays positive, so unused places keep '0':
    // Digits(7, 2) gives "07", and Digits(123, 2) keeps the low digits "23".
    for (int pos = width - 1; pos >= 0 && value > 0; --pos, value /= 10) {
        text[static_cast<std::size_t>(pos)] = static_cast<char>('0' + value % 10);
    }
    return text;
}

// The editor's texts in the interface's language; `source` is marked for lupdate where it stands.
std::string Text(const char* source) {
    // Looked up in the "BoardEditor" context, the same one the layout's captions use.
    return QCoreApplication::translate("BoardEditor", source).toStdString();
}
template <typename... Args>
std::string Text(const char* source, const Args&... args) {
    // Each string argument fills the next %n placeholder in order.
    return QCoreApplication::translate("BoardEditor", source)
        .arg(QString::fromStdString(args)...)
        .toStdString();
}

std::string Join(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes only between items, so an empty list gives an empty string.
        if (i > 0) text += separator;
        text += lines[i];
    }
    return text;
}

}  // namespace

BoxKey FilterNumberKey(char32_t ch) {
    // Enter is decided first; the later checks let control characters and digits pass and drop
    // every other character.
    if (ch == kEnterKey) return BoxKey::NextField;
    if (ch < kFirstPrintable || ch == kDeleteChar) return BoxKey::Pass;
    if (ch >= U'0' && ch <= U'9') return BoxKey::Pass;
    return BoxKey::Drop;
}

int ReadBoxNumber(std::string_view text) {
    // The filter lets only digits be typed, but pasting can bring anything: read the digits
    // at the start and ignore the rest.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // The running value is capped at each step, so a long run of digits cannot overflow:
        // "12a3" reads as 12, "" as 0.
        value = std::min(value * 10 + (c - '0'), kBoxNumberCap);
    }
    return value;
}

std::string PaletteTip(int square) {
    if (square == kEmptyCell) return Text(QT_TRANSLATE_NOOP("BoardEditor", "色なし"));
    if (square == kEraseSquare) return Text(QT_TRANSLATE_NOOP("BoardEditor", "パネル消去"));
    const ColorEntry& entry = ColorTable()[static_cast<std::size_t>(square)];
    // A colour square reads as its two-digit number, its translated name, then its code in
    // parentheses on a new line: square 5 gives "05." followed by the name.
    return Digits(square, 2) + "." +
           QCoreApplication::translate("Color", std::string(entry.ColorName).c_str())
               .toStdString() +
           "\r(" + std::string(entry.ColorCode) + ")";
}

int EditModel::Load(std::string_view rules) {
    *this = EditModel{};
    // The caller hands over the game's own rule string; anything of another length would
    // make the fields unreadable, so the editor then starts from the standard board.
    const std::string source =
        rules.size() == kRuleStringLength ? std::string(rules) : DefaultRuleString();
    const RuleFields fields = DecodeRuleString(source);

    for (int cell = 0; cell < kMaxPanels; ++cell) {
        int value = fields.Map[static_cast<std::size_t>(cell)];
        // Values outside kEmptyCell..kNoPanel are read as no panel.
        if (value < kEmptyCell || value > kNoPanel) value = kNoPanel;
        EdtColor[cell] = value;
        // Panels are counted in cell order, and the start cell is the one whose count equals the
        // rule string's start panel number.
        if (value <= kLastColor) {
            ++EdtCount;
            EdtNo[cell] = EdtCount;
            if (EdtCount == fields.StartPanel) StartCell = cell;
        }
    }
    // RenumberPanels then recomputes every number and EdtCount from IsPanel.
    RenumberPanels();

    // Only the first attackCount timings are set, and negative ones read as 0.
    const int attackCount = std::clamp(fields.AttackCount, 0, kMaxAttacks);
    for (int box = 0; box < attackCount; ++box) EdtAtQ[box] = std::max(fields.AtQ[box], 0);
    EdtPlayerCount = fields.PlayerDigit;
    EdtLimQ = fields.LimQ;
    EdtPty = std::clamp(fields.Pty, 0, kMaxPty);
    PaintMode = true;
    EdtDirty = false;
    return attackCount;
}

void EditModel::RenumberPanels() {
    // Numbers run 1, 2, 3 over the panel cells in index order; any other cell gets 0.
    EdtCount = 0;
    for (int cell = 0; cell < kMaxPanels; ++cell) {
        if (IsPanel(cell)) {
            ++EdtCount;
            EdtNo[cell] = EdtCount;
        } else {
            EdtNo[cell] = 0;
        }
    }
}

void EditModel::ClickCell(int cell) {
    // Every click counts as a change, even one that leaves the cell as it was.
    MarkDirty();
    if (PaintMode) {
        EdtColor[cell] = CurColor;
    } else if (EdtColor[cell] == kEmptyCell) {
        StartCell = cell;
    }
    RenumberPanels();
}

void EditModel::ChoosePaletteSquare(int square) {
    // The erase square paints kNoPanel; any other square paints its own index.
    CurColor = square == kEraseSquare ? kNoPanel : square;
}

void EditModel::BeginStartChoice() {
    // Clearing the start cell as the choice begins means no number is drawn in the start colour
    // until a cell is clicked.
    StartCell = kNoCell;
    RenumberPanels();
    PaintMode = false;
}

void EditModel::EndStartChoice() {
    PaintMode = true;
}

void EditModel::TakeOverTiming(int box, std::string_view text) {
    // A box that OK emptied holds nothing, which reads as 0: that is no change.
    if (ReadBoxNumber(text) != std::max(EdtAtQ[box], 0)) MarkDirty();
}

bool EditModel::TakeOverLimit(std::string_view text) {
    const int typed = ReadBoxNumber(text);
    // An unchanged value returns false, so the dialog leaves the box as it is.
    if (typed == EdtLimQ) return false;
    MarkDirty();
    EdtLimQ = typed;
    // The floor EdtCount + kLimQMargin is applied before the cap kMaxQuestions, so the cap wins
    // when the two conflict.
    if (EdtLimQ < EdtCount + kLimQMargin) EdtLimQ = EdtCount + kLimQMargin;
    if (EdtLimQ > kMaxQuestions) EdtLimQ = kMaxQuestions;
    return true;
}

void EditModel::TakeOverPenalty(int pty) {
    if (pty != EdtPty) MarkDirty();
    EdtPty = pty;
}

int EditModel::CountTakeable() {
    // The count is stored in TakeableCount, which SettleTimings, RaiseLimit and Summary read
    // without recounting.
    TakeableCount = static_cast<int>(std::count(EdtColor.begin(), EdtColor.end(), kEmptyCell));
    return TakeableCount;
}

bool EditModel::DropUnusableStartCell() {
    // Nothing changes when there is no start cell or the start cell is still takeable.
    if (StartCell == kNoCell || EdtColor[StartCell] == kEmptyCell) return false;
    StartCell = kNoCell;
    RenumberPanels();
    return true;
}

void EditModel::SettleTimings(const std::array<std::string, kMaxAttacks>& boxes) {
    // The count starts at the full number of boxes and drops by one for each cleared box.
    EdtAttackCount = kMaxAttacks;
    for (int box = 0; box < kMaxAttacks; ++box) {
        const int timing = ReadBoxNumber(boxes[box]);
        // A timing of 0 would call the attack chance on a full board, so a box holding "0"
        // or "00" is cleared like an empty one.
        if (timing == 0 || timing > TakeableCount - 1) {
            EdtAtQ[box] = kClearedTiming;
            --EdtAttackCount;
        } else {
            EdtAtQ[box] = timing;
        }
    }
    // Descending order; equal timings keep their order and the cleared boxes end up last.
    std::stable_sort(EdtAtQ.begin(), EdtAtQ.end(), std::greater<>());
}

void EditModel::RaiseLimit() {
    // The limit rises to at least one question per takeable panel plus one per attack chance: 20
    // panels and 2 attacks give 22.
    EdtLimQ = std::max(EdtLimQ, TakeableCount + EdtAttackCount);
}

std::string EditModel::TimingText(int box) const {
    return EdtAtQ[box] < 0 ? std::string() : std::to_string(EdtAtQ[box]);
}

std::string EditModel::Summary() const {
    std::vector<std::string> lines{
        Text(QT_TRANSLATE_NOOP("BoardEditor", "以下の設定でよろしいですか？")),
        "",
        Text(QT_TRANSLATE_NOOP("BoardEditor", "パネル枚数 %1 枚"), std::to_string(EdtCount)),
        Text(QT_TRANSLATE_NOOP("BoardEditor", "(うち取れるパネル枚数 %1 枚)"),
             std::to_string(TakeableCount)),
        "",
    };
    // A start number below 1 means no start panel was chosen.
    const int startNo = StartNumber();
    lines.push_back(startNo < 1
                        ? Text(QT_TRANSLATE_NOOP("BoardEditor", "最初に取るパネル 指定なし"))
                        : Text(QT_TRANSLATE_NOOP("BoardEditor", "最初に取るパネル %1番"),
                               std::to_string(startNo)));
    lines.push_back("");
    lines.push_back(
        Text(QT_TRANSLATE_NOOP("BoardEditor", "プレイ人数 %1 人"), std::to_string(EdtPlayerCount)));
    lines.push_back("");
    if (EdtAttackCount >= 1) {
        lines.push_back(Text(QT_TRANSLATE_NOOP("BoardEditor", "アタックチャンス %1 回"),
                             std::to_string(EdtAttackCount)));
        std::vector<std::string> timings;
        // Only the first EdtAttackCount entries are listed; after SettleTimings these are the kept
        // timings in descending order.
        for (int box = 0; box < EdtAttackCount; ++box) {
            timings.push_back(std::to_string(EdtAtQ[box]));
        }
        lines.push_back(Text(QT_TRANSLATE_NOOP("BoardEditor", "(残りパネル枚数 %1 枚時点)"),
                             Join(timings, ", ")));
    } else {
        lines.push_back(Text(QT_TRANSLATE_NOOP("BoardEditor", "アタックチャンス なし")));
    }
    lines.push_back("");
    lines.push_back(
        Text(QT_TRANSLATE_NOOP("BoardEditor", "総問題数制限 %1 問"), std::to_string(EdtLimQ)));
    lines.push_back(
        Text(QT_TRANSLATE_NOOP("BoardEditor", "誤答時のペナルティ %1 問"), std::to_string(EdtPty)));
    // Lines are joined with "\r", the same line end the palette tips use.
    return Join(lines, "\r");
}

std::string EditModel::BuildRuleString() const {
    std::string rules;
    rules.reserve(kRuleStringLength);
    // Each cell's colour becomes one character shifted by kMapCharOffset, in cell order.
    for (const int color : EdtColor) rules += static_cast<char>(color + kMapCharOffset);
    // Fixed-width fields follow: the start number in two digits, the attack count in one, one
    // character per timing box, then the player count in one, the limit in three and the penalty
    // in one.
    rules += Digits(StartNumber(), 2);
    rules += Digits(EdtAttackCount, 1);
    for (int box = 0; box < kMaxAttacks; ++box) {
        // Negative (cleared) timings are written as 0.
        rules += static_cast<char>(std::max(EdtAtQ[box], 0) + kTimingCharOffset);
    }
    rules += Digits(EdtPlayerCount, 1);
    rules += Digits(EdtLimQ, 3);
    rules += Digits(EdtPty, 1);
    return rules;
}

}  // namespace velmoc
