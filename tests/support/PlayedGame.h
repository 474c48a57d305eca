// Games played by hand through the engine, for the file tests and the fuzzers' seeds.
#pragma once

#include <string>

#include "game/Game.h"

namespace velmoc::test {

// No sounds, no boxes, no pauses; without panel judgement the operator's hand decides every
// panel.
inline PlayOptions QuietOptions(bool panelJudge = false) {
    PlayOptions o;
    o.SoundON = false;
    o.Dialog = false;
    o.Speed = 3;
    o.PanelJudge = panelJudge;
    return o;
}

// A game on a view of the test's choice, set up like the program at start-up, and the
// operator's hand on it.
template <class View>
struct GameOn {
    View view;
    Game game{view};

    explicit GameOn(const PlayOptions& options) {
        game.SetOptions(options);
        game.StartUp();
    }

    const GameState& s() const { return game.State(); }
    // The operator's hand counts as the operator does: players and panels by their numbers.
    // A correct answer of player `player` on panel `panel`.
    void Take(int player, int panel) {
        game.SelectPlayer(PlayerIndex(player));
        game.TakePanel(PanelIndex(panel), PlayerIndex(player));
    }
    void Wrong(int player) {
        game.SelectPlayer(PlayerIndex(player));
        game.WrongAnswer();
    }
    // An attack chance's clearing animation to the end.
    void FinishAnimation() {
        while (s().AttackAnimating) game.AttackTimerTick();
    }
};

// A game on a null view, played by the operator's hand.
struct PlayedGame : GameOn<NullView> {
    PlayedGame() : GameOn(QuietOptions()) {}
    explicit PlayedGame(const std::string& rules) : PlayedGame() { game.AcceptRuleString(rules); }

    // The attack chance's target, and its clearing animation to the end.
    void ClearTarget(int panel) {
        game.ClickPanel(PanelIndex(panel));
        FinishAnimation();
    }
    // Fills every panel without colour, the players taking turns from `player`; an attack chance
    // on the way clears the first coloured panel.
    void FillBoard(int player = 1) {
        while (s().TakenCount < s().PanelCount) {
            int panel = 0;
            while (IsColor(s().Cell(panel))) ++panel;
            Take(player, PanelNumber(panel));
            if (s().AttackTargetWanted()) {
                int target = 0;
                while (!IsColor(s().Cell(target))) ++target;
                ClearTarget(PanelNumber(target));
            }
            player = player % kPlayerCount + 1;
        }
    }
    // The game of the log example: Cyan takes the start panel 13, Magenta 8, a through, a
    // wrong answer by Yellow, Cyan takes 18.
    void PlayExample() {
        Take(1, 13);
        Take(2, 8);
        game.Through();
        Wrong(3);
        Take(1, 18);
    }
};

}  // namespace velmoc::test
