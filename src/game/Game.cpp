// Set-up of games, the answer flow, the status line and the button phases.
#include "game/Game.h"

#include <algorithm>

#include "game/GameTexts.h"

namespace velmoc {

namespace {

using texts::kAttackNext;
using texts::kAttackOn;
using texts::kBellAgain;
using texts::kBellNow;
using texts::kGameSet;
using texts::kPromptColor;
using texts::kPromptPanel;
using texts::kThru;
using texts::kThruMany;

}  // namespace

// Counts the questions that got neither a correct nor a wrong answer: QuestionNo() less every
// player's answers.
int GameState::ThruCount() const {
    int answers = 0;
    for (int k = 0; k < PlayerCount; ++k) answers += CorrectCount[k] + WrongCount[k];
    return QuestionNo() - answers;
}

Game::Game(GameView& view) : view_(view) {}

void Game::SetOptions(const PlayOptions& options) {
    opt_ = options;
    // A speed outside kMinSpeed..kMaxSpeed is pulled to the nearer bound before anything uses it.
    opt_.Speed = std::clamp(opt_.Speed, kMinSpeed, kMaxSpeed);
    view_.GameChanged();
}

void Game::PlaySound(SoundCue cue, SoundMode mode) {
    if (opt_.SoundON) view_.PlaySound(cue, mode);
}

void Game::StartUp() {
    SetButtons(true, true);
    for (int k = 0; k < kPlayerCount; ++k) {
        // The default names are the colour names of the players' own colours: Cyan, Magenta and
        // Yellow.
        s_.PlayerName[k] = std::string(ColorTable()[PlayerColor(k)].ColorName);
    }
    s_.RuleString = DefaultRuleString();
    SetUpBoard(true);
    PlaySound(SoundCue::Start, SoundMode::Async);
}

// Each step uses what the one before it set. The rules are parsed before the panels are numbered
// and the taken panels counted, the view lays out the board from that, and NewGame records the
// start as history row 1. ResetGame passes false to keep the current numbering.
void Game::SetUpBoard(bool renumber) {
    StopAttackAnimation();
    ParseRuleString();
    if (renumber) NumberPanels();
    RecountTaken();
    view_.LayoutBoard();
    NewGame();
}

void Game::ResetGame() {
    SetUpBoard(false);
}

void Game::AcceptRuleString(const std::string& rules) {
    s_.RuleString = rules;
    SetUpBoard(true);
}

// The reverse of reading the map: each map character is the cell value plus kMapCharOffset, so the
// current board, colours and clears included, becomes the map.
void Game::RebuildRuleStringMap() {
    // The map leaves out the board's border.
    for (int r = 0; r < kMapSize; ++r) {
        for (int c = 0; c < kMapSize; ++c) {
            s_.RuleString[r * kMapSize + c] =
                static_cast<char>(s_.Board[r + kBorder][c + kBorder] + kMapCharOffset);
        }
    }
}

void Game::SetTemporaryRules(int limQ, int pty) {
    s_.LimQ = limQ;
    s_.Pty = pty;
    view_.GameChanged();
}

void Game::SetThruStreak(int streak) {
    // A negative streak is stored as 0.
    s_.ThruStreak = std::max(streak, 0);
    UpdateStatus();
    ShowStatusWithPrompt();
    view_.GameChanged();
}

void Game::SetPlayerName(int player, const std::string& name) {
    if (player < 0 || player >= kPlayerCount) return;
    s_.PlayerName[player] = name;
    view_.GameChanged();
}

void Game::NewGame() {
    view_.SetFlashTimer(false);
    StopAttackAnimation();
    s_.AnswerPlayer = kNoPlayer;
    // Play starts at history row 1. Row 0 before it is never played. The clearing below starts at
    // row 1 and, in each row, at slot 1, so slot 0 of every row is left as it is.
    s_.SnapshotIndex = 1;
    s_.BellRung = false;
    s_.RedoCount = 0;
    s_.ThruStreak = 0;
    s_.ThruThisQuestion = false;
    s_.FirstPanelTaken = false;
    s_.ShowCandidates = false;
    ClearCallNo();
    for (int k = 0; k < s_.PlayerCount; ++k) {
        s_.RestCount[k] = 0;
        s_.CorrectCount[k] = 0;
        s_.WrongCount[k] = 0;
        view_.ShowScore(k);
    }
    s_.AttackState.fill(AttackStage::NotReached);
    // The first attack chance is number 1 when the rules have any attacks, and 0 otherwise.
    s_.AttackIndex = s_.AttackCount > 0 ? 1 : 0;
    PaintScoreBoxes();
    view_.ShowRestMarks();
    RestorePanelText();
    view_.ShowStatus(kPromptColor);
    // Row 0 stands before the first question and is never played.
    for (int r = 1; r < kSnapshotRows; ++r) {
        std::fill(s_.SnapshotTable[r].begin() + 1, s_.SnapshotTable[r].end(), 0);
        s_.QuestionRecord[r].fill(0);
    }
    view_.RefreshResults();
    // The cleared start state becomes row 1, the row Undo stops at, since Undo needs SnapshotIndex
    // 2 or more.
    RecordSnapshot();
    // Players may buzz in; the panels stay locked until a player is chosen.
    SetButtons(false, true);
    view_.GameChanged();
}

void Game::PaintScoreBoxes() {
    view_.PaintScoreBoxes();
    RestorePanelText();
}

void Game::RestorePanelText() {
    s_.ShowCandidates = false;
    view_.RestorePanelText();
}

void Game::ShowScores() {
    for (int k = 0; k < s_.PlayerCount; ++k) view_.ShowScore(k);
}

void Game::ClearCallNo() {
    s_.CallNoActive = false;
    s_.CallNoText = "00";
    view_.ShowCallNo(false, s_.CallNoText);
}

void Game::ShowStatusWithPrompt() {
    // The colour prompt is added only while a panel is left to take.
    if (s_.TakenCount < s_.PanelCount) {
        view_.ShowStatus(s_.StatusText + kPromptColor);
    } else {
        view_.ShowStatus(s_.StatusText);
    }
}

void Game::SelectPlayer(int player) {
    if (player < 0 || player >= s_.PlayerCount) return;
    // A resting player, or any player while the player buttons are locked, is ignored without any
    // sign.
    if (s_.RestCount[player] != 0 || s_.PlayerLock) return;
    PaintScoreBoxes();
    PlaySound(PushCue(player), SoundMode::Async);
    s_.AnswerPlayer = player;
    view_.SetFlashTimer(true);
    FindCandidates(player);
    // Locking the players and opening the panels also enables Miss and Cancel for this answer.
    SetButtons(true, false);
    view_.ShowStatus(std::string(ColorTable()[PlayerColor(player)].ColorName) + kPromptPanel);
}

void Game::WrongAnswer() {
    const int p = s_.AnswerPlayer;
    if (p == kNoPlayer || !s_.Buttons.Miss) return;
    PlaySound(SoundCue::Miss, SoundMode::Async);
    // The rest is set only once a panel has been taken. It is Pty + 1 because EndQuestion takes
    // one off at once. With Pty 1 the rest is 2, becomes 1 for the next question, which the player
    // sits out, and is 0 after that.
    if (s_.TakenCount > 0) s_.RestCount[p] = s_.Pty + 1;
    s_.WrongCount[p] += 1;
    // A wrong answer's record keeps the player's number, with kWrongPanel in place of a panel.
    s_.QuestionRecord[s_.SnapshotIndex] = {0, static_cast<std::int16_t>(PlayerNumber(p)),
                                           kWrongPanel, 0, 0};
    EndQuestion();
}

void Game::Through() {
    if (!s_.Buttons.Thru) return;
    // A pass is recorded under kThroughPlayer. ThruThisQuestion lets EndQuestion keep the streak
    // instead of resetting it.
    s_.QuestionRecord[s_.SnapshotIndex] = {0, kThroughPlayer, 0, 0, 0};
    s_.ThruStreak += 1;
    s_.ThruThisQuestion = true;
    EndQuestion();
}

void Game::CancelAnswer() {
    view_.SetFlashTimer(false);
    s_.AnswerPlayer = kNoPlayer;
    PaintScoreBoxes();
    if (s_.CallNoActive) ClearCallNo();
    SetButtons(false, true);
    UpdateStatus();
    view_.ShowStatus(s_.StatusText + kPromptColor);
}

void Game::EndQuestion() {
    // The history has no row beyond the last; the game-over lock keeps play from getting here.
    if (s_.QuestionNo() >= kMaxQuestions) return;
    SetButtons(true, true);
    s_.AnswerPlayer = kNoPlayer;
    view_.SetFlashTimer(false);
    for (int k = 0; k < s_.PlayerCount; ++k) {
        s_.RestCount[k] = s_.RestCount[k] > 0 ? s_.RestCount[k] - 1 : 0;
        view_.ShowScore(k);
    }
    PaintScoreBoxes();
    view_.ShowRestMarks();
    // The finished question moves the game to a new row and discards every row that Redo could
    // have brought back.
    s_.SnapshotIndex += 1;
    s_.RedoCount = 0;
    if (s_.ThruThisQuestion) {
        s_.ThruThisQuestion = false;
    } else {
        s_.ThruStreak = 0;
    }
    view_.RefreshResults();
    UpdateStatus();
    if (s_.AttackPending()) {
        const int a = s_.AtQ[s_.CurrentAttack()];
        AttackStage& stage = s_.AttackState[s_.CurrentAttack()];
        // Example: with PanelCount 25 and an AtQ value of 5, the warning comes when 19 panels are
        // taken and the chance itself at 20. The stage tests keep a cue from sounding again once
        // the stage has moved past it. The second test also catches a board that reached the
        // chance without the warning.
        if (s_.PanelCount - a == s_.TakenCount + 1 && stage == AttackStage::NotReached) {
            if (opt_.Dialog) view_.Announce(texts::kAheadTitle, s_.StatusText);
            stage = AttackStage::OneAhead;
            PlaySound(SoundCue::AttackAhead, CueMode());
        }
        if (s_.TakenCount == s_.PanelCount - a && stage < AttackStage::On) {
            PlaySound(SoundCue::AttackBell, CueMode());
            if (opt_.Dialog) view_.Announce(texts::kAttackTitle, s_.StatusText);
            stage = AttackStage::On;
            PlaySound(SoundCue::AttackChance, CueMode());
        }
    }
    if (s_.TakenCount == s_.PanelCount && opt_.Dialog)
        view_.Announce(texts::kGameSetTitle, s_.StatusText);
    // BellRung keeps the limit bell from sounding twice. UpdateStatus still reports the limit on
    // every later question.
    if (s_.LimQ < s_.SnapshotIndex && !s_.BellRung) {
        PlaySound(SoundCue::LimitBell, CueMode());
        if (opt_.Dialog) view_.Announce(texts::kTimeOverTitle, s_.StatusText);
        s_.BellRung = true;
    }
    // The snapshot is taken after the row number has moved on, so the state after this question is
    // stored under the new row.
    RecordSnapshot();
    SetButtons(false, true);
    ShowStatusWithPrompt();
    view_.GameChanged();
}

void Game::UpdateStatus() {
    std::string text;
    if (s_.ThruStreak > 0) {
        // A streak of 3 shows as "3" followed by kThruMany and then kThru; a streak of 1 shows
        // only kThru.
        if (s_.ThruStreak > 1) text += std::to_string(s_.ThruStreak) + kThruMany;
        text += kThru;
    }
    if (s_.AttackPending()) {
        const int a = s_.AtQ[s_.CurrentAttack()];
        if (s_.PanelCount - a == s_.TakenCount + 1) text += kAttackNext;
        if (s_.TakenCount == s_.PanelCount - a &&
            s_.AttackState[s_.CurrentAttack()] < AttackStage::TargetWanted) {
            text += kAttackOn;
        }
    }
    // A full board replaces every message before it, but the limit-bell message is still added
    // after it.
    if (s_.TakenCount == s_.PanelCount) text = kGameSet;
    if (s_.LimQ < s_.SnapshotIndex) text += s_.BellRung ? kBellAgain : kBellNow;
    s_.StatusText = text;
    view_.ShowStatus(s_.StatusText);
}

void Game::SetButtons(bool playerLock, bool panelLock) {
    s_.PlayerLock = playerLock;
    s_.PanelLock = panelLock;
    ButtonStates& b = s_.Buttons;
    b.Thru = !playerLock;
    b.Jingle = !playerLock;
    // Undo needs a row before the current one to go back to; row 1 is the start.
    b.Undo = !playerLock && s_.SnapshotIndex >= 2;
    b.Fwd = !playerLock && s_.RedoCount > 0;
    b.Miss = !panelLock;
    b.Cancel = !panelLock;
    // A wanted attack target may be the last panel the attack question filled: the game is
    // not over until the target is cleared, so the full board must not lock the panels.
    if (s_.GameOver() && !s_.AttackTargetWanted()) {
        s_.PlayerLock = true;
        s_.PanelLock = true;
        b.Thru = false;
        b.Jingle = false;
        b.Undo = true;
    }
    // While a cleared target is still blinking, nothing may change the board under it.
    if (s_.AttackAnimating) {
        s_.PlayerLock = true;
        s_.PanelLock = true;
        b = ButtonStates{};
    }
    view_.ShowButtons(b);
}

void Game::PlayJingle() {
    PlaySound(SoundCue::Thinking, SoundMode::Async);
}

void Game::ToggleCandidates(int player) {
    // Only the answering player can toggle the display; a second toggle restores the panel text.
    if (player == kNoPlayer || player != s_.AnswerPlayer) return;
    if (s_.ShowCandidates) {
        RestorePanelText();
    } else {
        s_.ShowCandidates = true;
    }
}

void Game::ClickPanel(int panel) {
    if (!s_.PanelLock) TakePanel(panel, s_.AnswerPlayer);
}

bool Game::KeyCharacter(char32_t ch) {
    static constexpr std::string_view kPlayerKeys = "12345678RGWB";
    static constexpr std::string_view kCommandKeys = "XMTJUF/*-";
    // Only ASCII letters are upper-cased. Any character from 0x80 up misses both key lists.
    const char32_t upper = (ch >= U'a' && ch <= U'z') ? ch - U'a' + U'A' : ch;
    const auto pos =
        upper < 0x80 ? kPlayerKeys.find(static_cast<char>(upper)) : std::string_view::npos;
    if (pos != std::string_view::npos) {
        // The digits are players 1 to 8; the letters R, G, W and B players 1 to 4.
        const int number = static_cast<int>(pos < 8 ? pos + 1 : pos - 7);
        if (number <= s_.PlayerCount && !s_.PlayerLock) {
            SelectPlayer(PlayerIndex(number));
            return true;
        }
    }
    if (ch == kEscapeKey) {
        if (!s_.Buttons.Cancel) return false;
        CancelAnswer();
        return true;
    }
    const auto cmd =
        upper < 0x80 ? kCommandKeys.find(static_cast<char>(upper)) : std::string_view::npos;
    if (cmd != std::string_view::npos) {
        // A command key whose button is off returns false, leaving the key to the caller.
        switch (kCommandKeys[cmd]) {
            case 'X':
            case '/':
                if (!s_.Buttons.Cancel) return false;
                CancelAnswer();
                return true;
            case 'M':
            case '*':
                if (!s_.Buttons.Miss) return false;
                WrongAnswer();
                return true;
            case 'T':
            case '-':
                if (!s_.Buttons.Thru) return false;
                Through();
                return true;
            case 'J':
                if (!s_.Buttons.Jingle) return false;
                PlayJingle();
                return true;
            case 'U':
                if (!s_.Buttons.Undo) return false;
                Undo();
                return true;
            case 'F':
                if (!s_.Buttons.Fwd) return false;
                Redo();
                return true;
        }
    }
    if (ch >= U'0' && ch <= U'9') {
        TypeDigit(static_cast<char>(ch));
        return true;
    }
    if (ch == kEnterKey) {
        EnterKey();
        return true;
    }
    return false;
}

void Game::TypeDigit(char digit) {
    if (!s_.CallNoActive) {
        s_.CallNoActive = true;
        s_.CallNoText = "00";
    }
    // The call number keeps its last two digits: "02" followed by 7 gives "27". With PanelCount 25
    // that is too large, so it falls back to "07", the new digit alone.
    s_.CallNoText = std::string{s_.CallNoText[1], digit};
    if (RuleNumber(s_.CallNoText) > s_.PanelCount) s_.CallNoText = std::string{'0', digit};
    // On a board of fewer than ten panels a single digit can still be too large.
    if (RuleNumber(s_.CallNoText) > s_.PanelCount) s_.CallNoText = "00";
    view_.ShowCallNo(true, s_.CallNoText);
}

void Game::EnterKey() {
    // A call number of 0 means no panel was called, so Enter toggles the candidate display
    // instead.
    const int number = RuleNumber(s_.CallNoText);
    if (number != 0) {
        if (!s_.PanelLock) TakePanel(PanelIndex(number), s_.AnswerPlayer);
    } else {
        ToggleCandidates(s_.AnswerPlayer);
    }
}

bool Game::KeyPageUp() {
    if (!s_.Buttons.Undo) return false;
    Undo();
    return true;
}

bool Game::KeyPageDown() {
    if (!s_.Buttons.Fwd) return false;
    Redo();
    return true;
}

bool Game::KeyFunction(int number) {
    // Function keys beyond the player count are refused. Within it the key returns true even when
    // SelectPlayer ignores the player.
    if (number < 1 || number > s_.PlayerCount) return false;
    SelectPlayer(PlayerIndex(number));
    return true;
}

}  // namespace velmoc
