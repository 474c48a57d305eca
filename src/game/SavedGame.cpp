// Saving the whole game for a replay file, and checking and loading one.
#include "game/SavedGame.h"

#include <algorithm>

#include "game/ColorTable.h"
#include "game/Game.h"
#include "game/RuleString.h"

namespace velmoc {

namespace {

constexpr int kMaxRest = 10;    // a penalty is one digit, plus the question that set it
constexpr int kMaxCount = 999;  // the width of the count fields

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

bool PlayerValuesOk(int score, int rest, int correct, int wrong) {
    return InRange(score, 0, kMaxScore) && InRange(rest, 0, kMaxRest) &&
           InRange(correct, 0, kMaxCount) && InRange(wrong, 0, kMaxCount);
}

}  // namespace

SavedGameError ValidateSavedGame(const SavedGame& g) {
    if (!IsValidRuleString(g.RuleString)) return SavedGameError::BadRuleString;
    const RuleFields f = DecodeRuleString(g.RuleString);
    const int p = static_cast<int>(
        std::count_if(f.Map.begin(), f.Map.end(), [](int v) { return v <= kLastColor; }));
    const int a = f.AttackCount;
    if (!InRange(g.SnapshotIndex, 1, kMaxSnapshots) || g.RedoCount < 0 ||
        g.SnapshotIndex + g.RedoCount > kMaxSnapshots || !InRange(g.AttackIndex, 0, a) ||
        !InRange(g.TakenCount, 0, p)) {
        return SavedGameError::BadPosition;
    }
    const std::size_t rows = static_cast<std::size_t>(g.SnapshotIndex + g.RedoCount + 1);
    if (g.Rows.size() != rows || g.Records.size() != rows) return SavedGameError::BadRowCount;

    const SnapshotSlots slots{p, a};
    // Row 0 comes before the first question and is never played.
    for (std::size_t r = 1; r < rows; ++r) {
        const SnapshotRow& row = g.Rows[r];
        if (!InRange(row[SnapshotSlots::kAttackIndex], 0, a)) return SavedGameError::BadRow;
        for (int i = 0; i < p; ++i) {
            if (!InRange(row[SnapshotSlots::Panel(i)], 0, kClearedCell)) {
                return SavedGameError::BadRow;
            }
        }
        for (int j = 0; j < a; ++j) {
            if (!IsAttackStage(row[slots.Attack(j)])) return SavedGameError::BadRow;
        }
        for (int k = 0; k < kPlayerCount; ++k) {
            const int s = slots.Player(k);
            if (!PlayerValuesOk(row[s + SnapshotSlots::kScore], row[s + SnapshotSlots::kRest],
                                row[s + SnapshotSlots::kCorrect], row[s + SnapshotSlots::kWrong])) {
                return SavedGameError::BadRow;
            }
        }
        if (!InRange(row[slots.FirstPanelTaken()], 0, 1)) return SavedGameError::BadRow;
        // A score is the sum of the player's shares of the panels' colours. Play changes it by
        // differences, so a row that disagrees would carry its error on, down to negative
        // scores that no file can hold.
        for (int k = 0; k < kPlayerCount; ++k) {
            int sum = 0;
            for (int i = 0; i < p; ++i) sum += Weight(row[SnapshotSlots::Panel(i)], k);
            if (row[slots.Player(k)] != sum) return SavedGameError::BadRow;
        }
        // A question counts one answer at most, besides the correct answer of an attack chance
        // whose target was not chosen in that question. Rows that count more would let play
        // push the counts past the three digits of their fields.
        int answers = 0;
        for (int k = 0; k < kPlayerCount; ++k) {
            const int s = slots.Player(k);
            answers += row[s + SnapshotSlots::kCorrect] + row[s + SnapshotSlots::kWrong];
        }
        int targetsWanted = 0;
        for (int j = 0; j < a; ++j) {
            targetsWanted +=
                row[slots.Attack(j)] >= AttackStageNumber(AttackStage::TargetWanted) ? 1 : 0;
        }
        if (answers > static_cast<int>(r) - 1 + targetsWanted) return SavedGameError::BadRow;
    }

    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            const int v = g.Board[r][c];
            const bool border = r == 0 || c == 0 || r == kGridSize - 1 || c == kGridSize - 1;
            if (border) {
                if (v != kNoPanel) return SavedGameError::BadBoard;
                continue;
            }
            const bool panel = f.Map[(r - kBorder) * kMapSize + c - kBorder] <= kLastColor;
            // A panel cell holds a panel's value; a cell that is no panel must stay one, so
            // that no capture can reach a cell without a panel number.
            if (panel ? !InRange(v, 0, kClearedCell) : !InRange(v, kClearedCell, kNoPanel)) {
                return SavedGameError::BadBoard;
            }
        }
    }
    for (int k = 0; k < kPlayerCount; ++k) {
        if (!PlayerValuesOk(g.Score[k], g.RestCount[k], g.CorrectCount[k], g.WrongCount[k])) {
            return SavedGameError::BadPlayers;
        }
    }
    return SavedGameError::Ok;
}

SavedGame Game::Save() const {
    SavedGame g;
    g.RuleString = s_.RuleString;
    g.PlayerName = s_.PlayerName;
    g.SnapshotIndex = s_.SnapshotIndex;
    g.RedoCount = s_.RedoCount;
    g.TakenCount = s_.TakenCount;
    g.BellRung = s_.BellRung;
    g.AttackIndex = s_.AttackIndex;
    const int rows = s_.SnapshotIndex + s_.RedoCount + 1;
    g.Rows.assign(s_.SnapshotTable.begin(), s_.SnapshotTable.begin() + rows);
    g.Records.assign(s_.QuestionRecord.begin(), s_.QuestionRecord.begin() + rows);
    g.Board = s_.Board;
    g.Score = s_.Score;
    g.RestCount = s_.RestCount;
    g.CorrectCount = s_.CorrectCount;
    g.WrongCount = s_.WrongCount;
    return g;
}

SavedGameError Game::Load(const SavedGame& g) {
    const SavedGameError error = ValidateSavedGame(g);
    if (error != SavedGameError::Ok) return error;

    view_.SetFlashTimer(false);
    StopAttackAnimation();
    s_.AnswerPlayer = kNoPlayer;
    s_.ThruThisQuestion = false;
    ClearCallNo();
    s_.RuleString = g.RuleString;
    ParseRuleString();
    NumberPanels();
    s_.PlayerName = g.PlayerName;
    s_.SnapshotIndex = g.SnapshotIndex;
    s_.RedoCount = g.RedoCount;
    s_.TakenCount = g.TakenCount;
    s_.BellRung = g.BellRung;
    s_.AttackIndex = g.AttackIndex;
    std::copy(g.Rows.begin(), g.Rows.end(), s_.SnapshotTable.begin());
    std::copy(g.Records.begin(), g.Records.end(), s_.QuestionRecord.begin());
    s_.Board = g.Board;
    s_.Score = g.Score;
    s_.RestCount = g.RestCount;
    s_.CorrectCount = g.CorrectCount;
    s_.WrongCount = g.WrongCount;

    RecountTaken();
    view_.LayoutBoard();
    RestorePanelText();
    PaintScoreBoxes();
    view_.ShowRestMarks();
    RestoreSnapshot();
    SetButtons(false, true);
    view_.GameChanged();
    return SavedGameError::Ok;
}

}  // namespace velmoc
