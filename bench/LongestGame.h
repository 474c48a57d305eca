// The largest game a replay or autosave file can hold, for the benchmarks of the files.
#pragma once

#include <string>

#include "game/Game.h"

namespace velmoc {

// All 81 panels, start panel 41, nine attack chances, a limit of 499 and a penalty of 1.
inline const std::string kLargestBoard =
    std::string(kMaxPanels, '@') + "41" + "9" + ")('&%$#\"!" + "3" + "499" + "1";

inline constexpr int kLastQuestion = kMaxQuestions;
inline constexpr int kStartPanel = 41;
inline constexpr int kPanelsTaken = 60;

// 499 questions: a panel taken every ninth question (60 of the 81, so no attack chance comes
// and the game does not end), wrong answers and throughs in between.
inline void PlayLongestGame(Game& game) {
    PlayOptions o;
    o.SoundON = false;
    o.Dialog = false;
    o.Speed = 3;
    o.PanelJudge = false;
    game.SetOptions(o);
    game.StartUp();
    game.AcceptRuleString(kLargestBoard);
    const GameState& s = game.State();
    while (s.QuestionNo() < kLastQuestion) {
        const int question = s.QuestionNo();
        const int player = question % kPlayerCount;
        if (s.RestCount[player] == 0 && question % 9 == 0 && s.TakenCount < kPanelsTaken) {
            int panel = PanelIndex(kStartPanel);
            while (question > 0 && s.Cell(panel) != kEmptyCell) panel = (panel + 1) % kMaxPanels;
            game.SelectPlayer(player);
            game.TakePanel(panel, player);
        } else if (s.RestCount[player] == 0 && question % 3 == 0 && s.TakenCount > 0) {
            game.SelectPlayer(player);
            game.WrongAnswer();
        }
        if (s.AnswerPlayer != kNoPlayer) game.CancelAnswer();
        if (s.QuestionNo() == question) game.Through();
    }
}

}  // namespace velmoc
