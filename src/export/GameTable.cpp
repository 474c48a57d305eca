#include "export/GameTable.h"

#include <algorithm>

namespace velmoc {

namespace {

std::vector<int> BoardOf(const GameState& s, const SnapshotRow& row) {
    std::vector<int> board(static_cast<std::size_t>(s.PanelCount));
    for (int i = 1; i <= s.PanelCount; ++i) board[static_cast<std::size_t>(i - 1)] = row[i];
    return board;
}

}  // namespace

GameTable MakeGameTable(const GameState& s) {
    GameTable table;
    table.PlayerCount = s.PlayerCount;
    for (int k = 1; k <= s.PlayerCount; ++k) table.Names[k] = s.PlayerName[k];
    table.StartBoard = BoardOf(s, s.SnapshotTable[1]);
    const int last = std::min(s.QuestionNo(), static_cast<int>(s.QuestionRecord.size()) - 1);
    // The bell rings once, after the first question that reaches the limit.
    const int bellQuestion = std::max(s.LimQ, 1);
    for (int q = 1; q <= last; ++q) {
        const RecordRow& rec = s.QuestionRecord[static_cast<std::size_t>(q)];
        const SnapshotRow& after = s.SnapshotTable[static_cast<std::size_t>(q + 1)];
        QuestionRow row;
        row.Number = q;
        const int player = rec[kRecPlayer];
        const int panel = rec[kRecPanel];
        if (player == kThroughPlayer || player < 1 || player > kPlayerCount) {
            row.Result = QuestionResult::Through;
        } else {
            row.Player = player;
            row.Result = panel == kWrongPanel ? QuestionResult::Wrong : QuestionResult::Correct;
            if (row.Result == QuestionResult::Correct) row.Panel = panel;
        }
        row.AttackChance = rec[kRecAttackFlag] == 1;
        row.AttackTarget = row.AttackChance ? rec[kRecAttackPanel] : 0;
        row.Bell = q == bellQuestion;
        row.Board = BoardOf(s, after);
        const std::vector<int> before = q == 1 ? table.StartBoard : table.Questions.back().Board;
        for (std::size_t i = 0; i < row.Board.size(); ++i)
            row.ChangedPanels += before[i] != row.Board[i];
        for (int k = 1; k <= s.PlayerCount; ++k) {
            const int slot = s.PlayerSlot(k);
            row.Players[k] = {after[slot], after[slot + 1]};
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
        case QuestionResult::Through:
            break;
    }
    return "through";
}

std::string_view PlayerColorName(int player) {
    static constexpr std::array<std::string_view, kPlayerCount + 1> kNames{"", "シアン", "マゼンタ",
                                                                           "イエロー"};
    return player >= 1 && player <= kPlayerCount ? kNames[static_cast<std::size_t>(player)] : "";
}

}  // namespace velmoc
