// Games played for the file tests, and dumps of the state they leave for comparisons.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "files/Cp932.h"
#include "files/TextLines.h"
#include "game/Game.h"
#include "support/PlayedGame.h"
#include "support/RuleStrings.h"

namespace velmoc::test {

inline void PlayExampleGame(PlayedGame& g) {
    g.PlayExample();
}

// The state a replay file restores, without the history rows.
inline std::string PlayDump(const GameState& s, bool withRules = true) {
    std::ostringstream out;
    if (withRules) out << "rules " << s.RuleString << "\n";
    out << "start " << s.StartPanel << " attacks " << s.AttackCount << " limit " << s.LimQ
        << " penalty " << s.Pty << " panels " << s.PanelCount << "\n";
    for (const int timing : s.AtQ) out << timing << ",";
    out << "\nindex " << s.SnapshotIndex << " redo " << s.RedoCount << " taken " << s.TakenCount
        << " bell " << s.BellRung << " attack " << s.AttackIndex << " first " << s.FirstPanelTaken
        << "\n";
    for (const AttackStage stage : s.AttackState) out << AttackStageNumber(stage) << ",";
    out << "\n";
    for (int k = 0; k < kPlayerCount; ++k) {
        out << s.PlayerName[k] << " " << s.Score[k] << " " << s.RestCount[k] << " "
            << s.CorrectCount[k] << " " << s.WrongCount[k] << "\n";
    }
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) out << s.Board[r][c] << "/" << s.PanelNo[r][c] << " ";
        out << "\n";
    }
    const ButtonStates& b = s.Buttons;
    out << "buttons " << b.Thru << b.Jingle << b.Undo << b.Fwd << b.Miss << b.Cancel << " locks "
        << s.PlayerLock << s.PanelLock << "\n";
    return out.str();
}

// Everything a replay file restores, with the history rows it holds.
inline std::string HistoryDump(const GameState& s, bool withRules = true) {
    std::ostringstream out;
    out << PlayDump(s, withRules);
    for (int r = 0; r <= s.SnapshotIndex + s.RedoCount; ++r) {
        out << "row " << r << ":";
        for (const auto v : s.SnapshotTable[r]) out << " " << v;
        out << " |";
        for (const auto v : s.QuestionRecord[r]) out << " " << v;
        out << "\n";
    }
    return out.str();
}

// Everything, down to the rows nothing reads and the answer in progress.
inline std::string FullDump(const GameState& s) {
    std::ostringstream out;
    out << HistoryDump(s) << "status " << s.StatusText << " answer " << s.AnswerPlayer << " streak "
        << s.ThruStreak << " candidates " << s.ShowCandidates << " callno " << s.CallNoActive
        << s.CallNoText << " animating " << s.AttackAnimating << " target " << s.AttackTarget
        << "\n";
    for (int r = 0; r < kSnapshotRows; ++r) {
        for (const auto v : s.SnapshotTable[r]) out << v << " ";
        for (const auto v : s.QuestionRecord[r]) out << v << " ";
    }
    for (const auto v : s.CandidateLevel) out << v << " ";
    out << s.BestCandidateLevel;
    return out.str();
}

// Everything an autosave brings back: the history, the state beyond the replay file and the
// status line that follows from them.
inline std::string AutosaveDump(const Game& game, bool withRules = true) {
    const GameState& s = game.State();
    std::ostringstream out;
    out << HistoryDump(s, withRules) << "streak " << s.ThruStreak << " limit " << s.LimQ
        << " penalty " << s.Pty << " judge " << game.Options().PanelJudge << " status "
        << s.StatusText << "\n";
    return out.str();
}

// UTF-8 lines as a file of this program: code page 932, CR LF.
inline std::string EncodeLines(const std::vector<std::string>& lines) {
    return Cp932::Encode(JoinLines(lines)).value();
}

}  // namespace velmoc::test
