/*
 * Builds the export table from a game state, joining each question's record (who answered, which
 * panel, attack chance) with the snapshot row that follows it. Questions run from 1 up to the
 * current one. Each row's board is compared with the row before it, or with the starting board for
 * the first, to count changed panels.
 */
#include "export/GameTable.h"

#include <algorithm>

namespace velmoc {

namespace {

// Board position i holds the cell found at PanelSlot(i) of the row, so panel index 0 comes first.
std::vector<int> BoardOf(const GameState& s, const SnapshotRow& row) {
    std::vector<int> board(static_cast<std::size_t>(s.PanelCount));
    for (int i = 0; i < s.PanelCount; ++i) {
        board[static_cast<std::size_t>(i)] = row[GameState::PanelSlot(i)];
    }
    return board;
}

}  // namespace

GameTable MakeGameTable(const GameState& s) {
    GameTable table;
    table.PlayerCount = s.PlayerCount;
    table.Names = s.PlayerName;
    table.StartBoard = BoardOf(s, s.SnapshotTable[1]);
    // Stops at the current question but never past the records kept: with QuestionNo 5 and 9
    // record rows the loop ends at 5; with 4 record rows it ends at 3.
    const int last = std::min(s.QuestionNo(), static_cast<int>(s.QuestionRecord.size()) - 1);
    // The bell rings once, after the first question that reaches the limit.
    const int bellQuestion = std::max(s.LimQ, 1);
    // Question q is recorded in history row q and leaves the game in row q + 1.
    for (int q = 1; q <= last; ++q) {
        const RecordRow& rec = s.QuestionRecord[static_cast<std::size_t>(q)];
        const SnapshotRow& after = s.SnapshotTable[static_cast<std::size_t>(q + 1)];
        QuestionRow row;
        row.Number = q;
        const int player = rec[kRecPlayer];
        const int panel = rec[kRecPanel];
        // A through, or a player number outside 1..kPlayerCount, leaves Player and Panel at 0.
        if (player == kThroughPlayer || player < 1 || player > kPlayerCount) {
            row.Result = QuestionResult::Through;
        } else {
            row.Player = player;
            row.Result = panel == kWrongPanel ? QuestionResult::Wrong : QuestionResult::Correct;
            // A wrong answer keeps Panel at 0, so only a correct one names a panel.
            if (row.Result == QuestionResult::Correct) row.Panel = panel;
        }
        row.AttackChance = rec[kRecAttackFlag] == 1;
        row.AttackTarget = row.AttackChance ? rec[kRecAttackPanel] : 0;
        row.Bell = q == bellQuestion;
        row.Board = BoardOf(s, after);
        // Rows are pushed in order, so back() is question q - 1; each differing cell adds 1 to the
        // count.
        const std::vector<int> before = q == 1 ? table.StartBoard : table.Questions.back().Board;
        for (std::size_t i = 0; i < row.Board.size(); ++i)
            row.ChangedPanels += before[i] != row.Board[i];
        for (int k = 0; k < s.PlayerCount; ++k) {
            const int slot = s.PlayerSlot(k);
            row.Players[k] = {after[slot + SnapshotSlots::kScore],
                              after[slot + SnapshotSlots::kRest]};
        }
        table.Questions.push_back(std::move(row));
    }
    return table;
}

std::string_view ResultWord(QuestionResult result) {
    switch (result) {
        case QuestionResult::Correct:
            return "correct";
        case QuestionResult::Wrong:
            return "wrong";
        // Through, and any value outside the enum, fall through to the shared return below.
        case QuestionResult::Through:
            break;
    }
    return "through";
}

std::string_view PlayerColorName(int player) {
    static constexpr std::array<std::string_view, kPlayerCount> kNames{"シアン", "マゼンタ",
                                                                       "イエロー"};
    // Indexes are the engine's 0-based ones; a negative or too-large index gives an empty name.
    return player >= 0 && player < kPlayerCount ? kNames[static_cast<std::size_t>(player)] : "";
}

}  // namespace velmoc
