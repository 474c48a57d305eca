// The game engine: board, capture, answer flow, attack chance, history and the operator's
// key map. It owns every piece of game state and changes the screen only through GameView.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/AttackStage.h"
#include "game/ColorTable.h"
#include "game/Constants.h"
#include "game/GameTables.h"
#include "game/GameView.h"
#include "game/PlayOptions.h"
#include "game/RuleString.h"
#include "game/SavedGame.h"

namespace velmoc {

// Direction table: column step and row step of the eight directions.
inline constexpr std::array<int, kDirections> DirX{0, 0, -1, 1, -1, 1, -1, 1};
inline constexpr std::array<int, kDirections> DirY{-1, 1, 0, 0, -1, -1, 1, 1};

struct GameState {
    // Rules and board, set up from the rule string.
    std::string RuleString;
    Grid Board{};
    Grid PanelNo{};  // the panel number the operator sees, 0 where there is no panel
    std::array<int, kMaxPanels> PanelCol{};
    std::array<int, kMaxPanels> PanelRow{};
    int PanelCount = 0;
    int BoardLeftCol = 0;
    int BoardTopRow = 0;
    int BoardCols = 0;
    int BoardRows = 0;
    int StartPanel = 0;  // a panel number, 0 when any panel may be taken first
    int AttackCount = 0;
    std::array<int, kMaxAttacks> AtQ{};
    int PlayerCount = kPlayerCount;
    int LimQ = 0;
    int Pty = 0;

    // Players, index 0..2.
    std::array<std::string, kPlayerCount> PlayerName{};
    std::array<int, kPlayerCount> Score{};
    std::array<int, kPlayerCount> RestCount{};
    std::array<int, kPlayerCount> CorrectCount{};
    std::array<int, kPlayerCount> WrongCount{};
    int TakenCount = 0;

    // Answer flow.
    int AnswerPlayer = kNoPlayer;
    int ThruStreak = 0;
    bool ThruThisQuestion = false;  // the question being closed ended in a through
    bool BellRung = false;
    bool FirstPanelTaken = false;
    bool PlayerLock = true;
    bool PanelLock = true;
    bool ShowCandidates = false;
    std::string StatusText;
    std::array<int, kMaxPanels> CandidateLevel{};
    int BestCandidateLevel = 0;  // the highest of CandidateLevel: the panels that may be taken
    ButtonStates Buttons;

    // Typed panel number.
    bool CallNoActive = false;
    std::string CallNoText = "00";

    // Attack chance. AttackIndex counts the attack chances from 1, as the replay file does, and
    // is 0 when none is left; CurrentAttack() is the index of AtQ and AttackState.
    int AttackIndex = 0;
    std::array<AttackStage, kMaxAttacks> AttackState{};
    int AttackTarget = 0;  // the panel being cleared
    int AttackOldColor = 0;
    int AttackTick = 0;
    bool AttackAnimating = false;  // attackTimer is enabled
    int AttackInterval = 200;      // attackTimer's interval: 200 at start-up, 250 after a tick

    // History.
    std::vector<SnapshotRow> SnapshotTable = std::vector<SnapshotRow>(kSnapshotRows);
    std::vector<RecordRow> QuestionRecord = std::vector<RecordRow>(kSnapshotRows);
    int SnapshotIndex = 1;
    int RedoCount = 0;

    int QuestionNo() const { return SnapshotIndex - 1; }
    int ThruCount() const;
    int Cell(int panel) const { return Board[PanelRow[panel]][PanelCol[panel]]; }
    bool AttackPending() const { return AttackIndex > 0; }
    int CurrentAttack() const { return AttackIndex - 1; }
    bool AttackTargetWanted() const {
        return AttackPending() && AttackState[CurrentAttack()] == AttackStage::TargetWanted;
    }
    bool GameOver() const { return QuestionNo() >= kMaxQuestions || TakenCount == PanelCount; }
    // Slot positions of a snapshot row for this board.
    SnapshotSlots Slots() const { return {PanelCount, AttackCount}; }
    static constexpr int kAttackIndexSlot = SnapshotSlots::kAttackIndex;
    static constexpr int PanelSlot(int panel) { return SnapshotSlots::Panel(panel); }
    int AttackSlot(int attack) const { return Slots().Attack(attack); }
    int PlayerSlot(int player) const { return Slots().Player(player); }
    int FirstPanelSlot() const { return Slots().FirstPanelTaken(); }
};

// Players and panels are indices from 0 in every call; the operator's numbers come in through
// the keys (KeyCharacter, KeyFunction) and the typed panel number.
class Game {
  public:
    explicit Game(GameView& view);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const GameState& State() const { return s_; }
    const PlayOptions& Options() const { return opt_; }
    void SetOptions(const PlayOptions& options);

    // Set-up sequences.
    void StartUp();                                   // default names and rules, first game
    void ResetGame();                                 // after the operator confirmed a reset
    void AcceptRuleString(const std::string& rules);  // a new board from the editor
    void RebuildRuleStringMap();                      // map positions from the current board
    void SetTemporaryRules(int limQ, int pty);
    // Brings back the through streak of a game restored after a crash (a replay file does not
    // keep it); negative values count as 0.
    void SetThruStreak(int streak);
    void SetPlayerName(int player, const std::string& name);

    // Answer flow.
    void SelectPlayer(int player);
    void WrongAnswer();
    void Through();
    void CancelAnswer();

    // Board.
    // A correct answer of `player` on `panel` (or, while the attack chance wants its target,
    // the target); the window reaches it through ClickPanel and the typed number.
    void TakePanel(int panel, int player);
    void ClickPanel(int panel);         // a click on a panel or one of its labels
    void ToggleCandidates(int player);  // double-click on a score box
    void PlayJingle();

    // Attack chance: one tick of attackTimer.
    void AttackTimerTick();

    // History.
    void Undo();
    void Redo();

    // The running game as a replay file keeps it.
    SavedGame Save() const;
    // Replaces the running game with a saved one; a game that ValidateSavedGame refuses
    // changes nothing and gives that error.
    SavedGameError Load(const SavedGame& game);

    // Operator keys. Each returns whether the key did something.
    bool KeyCharacter(char32_t ch);
    bool KeyPageUp();
    bool KeyPageDown();
    bool KeyFunction(int number);  // F1 = 1

  private:
    // Tests reach the steps below to check them one at a time.
    friend class GameTestAccess;

    // Set-up steps.
    void SetUpBoard(bool renumber);
    void ParseRuleString();
    void NumberPanels();
    void RecountTaken();
    void NewGame();

    // Steps of the answer flow.
    void FindCandidates(int player);
    void EndQuestion();
    void UpdateStatus();
    void SetButtons(bool playerLock, bool panelLock);
    void PaintPanel(int panel, int value, int soundPlayer);

    // The history row of the current question.
    void RecordSnapshot();
    void RestoreSnapshot();

    void PlaySound(SoundCue cue, SoundMode mode);
    SoundMode CueMode() const { return opt_.Speed >= 3 ? SoundMode::Async : SoundMode::Sync; }
    void PaintScoreBoxes();
    void RestorePanelText();
    void ShowScores();
    void ShowStatusWithPrompt();
    void ClearCallNo();
    void TypeDigit(char digit);
    void EnterKey();
    void TakeAttackTarget(int panel);
    void StopAttackAnimation();

    GameView& view_;
    GameState s_;
    PlayOptions opt_;
};

}  // namespace velmoc
