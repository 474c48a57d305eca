// Random legal play through the engine, for benchmarks, round trips and fuzz-like tests.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "game/Game.h"
#include "support/RuleStrings.h"

namespace velmoc::test {

// Boards of several shapes and rules to play on.
inline std::vector<std::string> SampleRuleStrings() {
    return {
        DefaultRuleString(),
        // 9 x 9, start panel 41, three attack chances, limit 120, penalty 1.
        std::string(kMaxPanels, '@') + "413" + "2(\"      " + "3" + "120" + "1",
        // A ring with coloured corners around a "Z" hole, attack at 1 remaining, penalty 3.
        MapRules({"", "[A@@@@@B", "[@[[[[[@", "[@[[Z[[@", "[@[[[[[@", "[C@@@@@D"},
                 "001!        3"
                 "030"
                 "3"),
        // A 3 x 5 block, no attack chance, start panel 8, penalty 0.
        MapRules({"", "", "", "@@@@@", "@@@@@", "@@@@@"},
                 "080         3"
                 "499"
                 "0"),
    };
}

struct RandomPlayWeights {
    int through = 30;
    int wrong = 20;
    int take = 35;
    int cancel = 5;
    int undo = 7;
    int redo = 3;
    // Out of 100: how often a menu command cancels the choice of an attack chance's target
    // (the question then ends with a through or a wrong answer, the target never chosen).
    int cancelTarget = 0;
};

// Plays `steps` random operator actions, each one the buttons allow at that moment.
inline void PlayRandomly(Game& game, std::mt19937& rng, int steps, RandomPlayWeights w = {}) {
    const GameState& s = game.State();
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto takeSomething = [&](bool target) {
        const int start = pick(s.PanelCount);
        for (int k = 0; k < s.PanelCount; ++k) {
            const int n = (start + k) % s.PanelCount;
            const int v = s.Cell(n);
            const bool ok =
                target ? IsColor(v) : (!IsColor(v) && s.CandidateLevel[n] >= s.BestCandidateLevel);
            if (ok) {
                game.TakePanel(n, s.AnswerPlayer);
                return;
            }
        }
    };
    const int total = w.through + w.wrong + w.take + w.cancel + w.undo + w.redo;
    for (int i = 0; i < steps; ++i) {
        while (s.AttackAnimating) game.AttackTimerTick();
        if (s.AttackTargetWanted() && !s.PanelLock) {
            if (pick(100) < w.cancelTarget) {
                game.CancelAnswer();
            } else {
                takeSomething(true);
            }
            continue;
        }
        int roll = pick(total);
        auto in = [&roll](int weight) {
            if (roll < weight) return true;
            roll -= weight;
            return false;
        };
        if (in(w.through)) {
            game.Through();
        } else if (in(w.wrong)) {
            game.SelectPlayer(pick(kPlayerCount));
            game.WrongAnswer();
        } else if (in(w.take)) {
            game.SelectPlayer(pick(kPlayerCount));
            if (s.AnswerPlayer == kNoPlayer) continue;
            takeSomething(false);
            if (s.AnswerPlayer != kNoPlayer && !s.AttackTargetWanted()) game.CancelAnswer();
        } else if (in(w.cancel)) {
            game.SelectPlayer(pick(kPlayerCount));
            if (s.AnswerPlayer != kNoPlayer) game.CancelAnswer();
        } else if (in(w.undo)) {
            game.KeyPageUp();
        } else {
            game.KeyPageDown();
        }
    }
    while (s.AttackAnimating) game.AttackTimerTick();
}

}  // namespace velmoc::test
