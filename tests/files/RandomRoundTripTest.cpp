// Random legal games on several boards and rules, saved at a random moment between questions:
// the autosave must read back as the very same game, write the very same bytes again, and the
// loaded game must play on exactly as the original does. The normal test run plays a few
// hundred games; scripts/roundtrip.sh sets VELMOC_ROUNDTRIP_GAMES for the full count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "FilesTestSupport.h"
#include "files/AutosaveFile.h"
#include "files/GameFiles.h"
#include "files/ReplayWriter.h"
#include "support/GameTestAccess.h"
#include "support/RandomGame.h"

namespace velmoc {
namespace {

constexpr int kDefaultGames = 200;
constexpr int kMaxGames = 1'000'000;
constexpr unsigned kSeed = 20240501;
constexpr int kMaxStepsPerChunk = 400;
constexpr int kMaxChunks = 3;
constexpr int kStepsPlayedOn = 40;
constexpr int kMaxTemporaryLimit = kMaxQuestions;
constexpr int kMaxTemporaryPenalty = 9;

int GameCount() {
    const char* text = std::getenv("VELMOC_ROUNDTRIP_GAMES");
    if (text == nullptr || *text == '\0') return kDefaultGames;
    const int n = std::atoi(text);
    return n > 0 && n <= kMaxGames ? n : kDefaultGames;
}

const std::vector<std::string> kNames{
    "シアン", "", "髙橋①ｶﾅ", "\"quoted\", comma", "〜−", "😀 emoji", "¥100", "two\nlines", "A"};

// Weights of the operator's actions: ordinary play, throughs that run a game to its last
// question, much undoing and redoing, and attack targets left unchosen by a menu command.
const test::RandomPlayWeights kStyles[] = {
    {},
    {90, 5, 3, 1, 1, 0, 0},
    {20, 15, 30, 5, 20, 10, 30},
    {30, 20, 35, 5, 7, 3, 50},
};

// Ends the question in progress as the operator could: an attack chance gets its target, or,
// when a menu command has cancelled the choice, the question ends with a through; a selected
// player is cancelled.
void FinishQuestion(Game& game, std::mt19937& rng) {
    const GameState& s = game.State();
    if (s.AttackTargetWanted() && s.PanelLock && s.AnswerPlayer == kNoPlayer) game.Through();
    if (s.AttackTargetWanted() && !s.PanelLock) {
        const int start = static_cast<int>(rng() % static_cast<unsigned>(s.PanelCount));
        for (int k = 0; k < s.PanelCount; ++k) {
            const int n = (start + k) % s.PanelCount;
            if (IsColor(s.Cell(n))) {
                game.ClickPanel(n);
                break;
            }
        }
    }
    while (s.AttackAnimating) game.AttackTimerTick();
    if (s.AnswerPlayer != kNoPlayer) game.CancelAnswer();
}

// The first line in which two dumps differ, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    const std::vector<std::string> a = SplitLines(actual);
    const std::vector<std::string> e = SplitLines(expected);
    for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < e.size() ? e[i] : "(none)";
        if (x != y)
            return "line " + std::to_string(i) + "\n  loaded:   " + x + "\n  original: " + y;
    }
    return {};
}

// Whether two games hold the same history rows 0..R; `lastRecord` false leaves out the
// question record of row R (see PlayedOnDump).
bool SameRows(const GameState& a, const GameState& b, bool lastRecord) {
    const int rows = a.SnapshotIndex + a.RedoCount + 1;
    if (b.SnapshotIndex + b.RedoCount + 1 != rows) return false;
    const auto n = static_cast<std::ptrdiff_t>(rows);
    return std::equal(a.SnapshotTable.begin(), a.SnapshotTable.begin() + n,
                      b.SnapshotTable.begin()) &&
           std::equal(a.QuestionRecord.begin(), a.QuestionRecord.begin() + n - (lastRecord ? 0 : 1),
                      b.QuestionRecord.begin());
}

// The dump without the question record of the last row: that row has no question yet, and
// its record holds whatever an undone question left there, which nothing reads and a loaded
// game does not have (the file keeps only rows 0..R).
std::string PlayedOnDump(const Game& game, bool withRules) {
    const GameState& s = game.State();
    std::string dump = test::AutosaveDump(game, withRules);
    const std::string last = "row " + std::to_string(s.SnapshotIndex + s.RedoCount) + ":";
    const std::size_t row = dump.find("\n" + last);
    const std::size_t record = dump.find(" |", row);
    const std::size_t end = dump.find('\n', record);
    dump.erase(record, end - record);
    return dump;
}

// The same game as far as the autosave keeps it; the dumps are made only to show a difference.
std::string Difference(const Game& loaded, const Game& original, bool withRules, bool lastRecord) {
    const GameState& a = loaded.State();
    const GameState& b = original.State();
    const auto extras = [](const Game& g) {
        const GameState& s = g.State();
        return std::to_string(s.ThruStreak) + "/" + std::to_string(s.LimQ) + "/" +
               std::to_string(s.Pty) + "/" + std::to_string(g.Options().PanelJudge) + "/" +
               s.StatusText;
    };
    if (test::PlayDump(a, withRules) == test::PlayDump(b, withRules) &&
        SameRows(a, b, lastRecord) && extras(loaded) == extras(original)) {
        return {};
    }
    return lastRecord ? FirstDifference(test::AutosaveDump(loaded, withRules),
                                        test::AutosaveDump(original, withRules))
                      : FirstDifference(PlayedOnDump(loaded, withRules),
                                        PlayedOnDump(original, withRules));
}

// Whether some row of the history holds an attack chance whose target a menu command left
// unchosen: its correct answer counted, its question ended by a through or a wrong answer.
bool TargetLeftUnchosen(const GameState& s) {
    for (int r = 1; r <= s.SnapshotIndex + s.RedoCount; ++r) {
        for (int j = 0; j < s.AttackCount; ++j) {
            if (s.SnapshotTable[r][s.AttackSlot(j)] == 3) return true;
        }
    }
    return false;
}

struct Counts {
    int games = 0;
    int gameOver = 0;
    int withRedoRows = 0;
    int temporaryRules = 0;
    int rebuiltMaps = 0;
    int longest = 0;
    int replayFiles = 0;
    int targetsLeftUnchosen = 0;
};

TEST(RandomGameRoundTrip, SaveLoadSaveIsIdenticalAndPlaysOnTheSame) {
    const std::vector<std::string> boards = test::SampleRuleStrings();
    const int games = GameCount();
    std::mt19937 rng(kSeed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Counts counts;

    for (int i = 0; i < games; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        PlayOptions options = test::QuietOptions();
        options.PanelJudge = pick(2) == 0;
        NullView view;
        Game original(view);
        original.SetOptions(options);
        original.StartUp();
        original.AcceptRuleString(boards[static_cast<std::size_t>(i) % boards.size()]);
        if (pick(3) == 0) {
            for (int k = 0; k < kPlayerCount; ++k) {
                original.SetPlayerName(
                    k, kNames[static_cast<std::size_t>(pick(static_cast<int>(kNames.size())))]);
            }
        }
        const test::RandomPlayWeights& style = kStyles[pick(static_cast<int>(std::size(kStyles)))];
        const int chunks = 1 + pick(kMaxChunks);
        for (int c = 0; c < chunks; ++c) {
            test::PlayRandomly(original, rng, pick(kMaxStepsPerChunk), style);
            FinishQuestion(original, rng);
            if (pick(4) == 0) {
                original.SetTemporaryRules(pick(kMaxTemporaryLimit + 1),
                                           pick(kMaxTemporaryPenalty + 1));
            }
        }
        // A restored game composes its status line afresh from its state, as an undo or a redo
        // does. The line shown now may have been composed at another moment: at the end of
        // the question that rang the bell ("鐘が鳴りました。", where a restored game says the
        // bell has rung already) or before a rule change, which the status does not follow
        // until the next question ends.
        GameTestAccess::UpdateStatus(original);
        // A board editor opened and cancelled rebuilds the map from the board.
        const bool rebuilt = pick(10) == 0;
        if (rebuilt) original.RebuildRuleStringMap();

        const GameState& s = original.State();
        counts.games += 1;
        counts.gameOver += s.GameOver() ? 1 : 0;
        counts.withRedoRows += s.RedoCount > 0 ? 1 : 0;
        counts.temporaryRules += s.LimQ != DecodeRuleString(s.RuleString).LimQ ||
                                 s.Pty != DecodeRuleString(s.RuleString).Pty;
        counts.rebuiltMaps += rebuilt ? 1 : 0;
        counts.targetsLeftUnchosen += TargetLeftUnchosen(s) ? 1 : 0;
        counts.longest = std::max(counts.longest, s.SnapshotIndex + s.RedoCount);

        const EncodedFile first = AutosaveFile::Write(original);
        ASSERT_TRUE(first.Result.Ok());

        // Loaded into a game that differs in everything.
        NullView loadedView;
        Game loaded(loadedView);
        PlayOptions otherOptions = options;
        otherOptions.PanelJudge = !options.PanelJudge;
        loaded.SetOptions(otherOptions);
        loaded.StartUp();
        loaded.AcceptRuleString(boards[static_cast<std::size_t>(i + 1) % boards.size()]);
        loaded.SetTemporaryRules(7, 7);
        loaded.Through();
        loaded.SelectPlayer(0);
        ASSERT_TRUE(AutosaveFile::Load(loaded, first.Bytes).Result.Ok());

        const EncodedFile second = AutosaveFile::Write(loaded);
        ASSERT_TRUE(second.Result.Ok());
        ASSERT_EQ(second.Bytes, first.Bytes);
        if (rebuilt) {
            ASSERT_EQ(loaded.State().RuleString, ReplayWriter::FileGame(original).RuleString);
        }
        // Every field the file keeps, the history rows 1..R, the extras and the status line.
        // (A rebuilt map differs where the file had to keep a cleared panel a panel.)
        ASSERT_EQ(Difference(loaded, original, !rebuilt, true), "");
        ASSERT_EQ(loaded.Options().PanelJudge, options.PanelJudge);

        // The replay file alone keeps the history too (not the streak, the temporary rules,
        // panel judgement or names code page 932 cannot hold).
        const EncodedFile replay = GameFiles::SaveReplayData(original);
        if (replay.Result.Ok()) {
            NullView replayView;
            Game replayed(replayView);
            replayed.SetOptions(otherOptions);
            replayed.StartUp();
            ASSERT_TRUE(GameFiles::LoadReplayData(replayed, replay.Bytes).Ok());
            ASSERT_EQ(GameFiles::SaveReplayData(replayed).Bytes, replay.Bytes);
            replayed.SetTemporaryRules(s.LimQ, s.Pty);
            // Names come back in the code page's forms (〜 as ～), tested on their own.
            for (int k = 0; k < kPlayerCount; ++k) replayed.SetPlayerName(k, s.PlayerName[k]);
            ASSERT_TRUE(test::PlayDump(replayed.State(), !rebuilt) == test::PlayDump(s, !rebuilt) &&
                        SameRows(replayed.State(), s, true))
                << FirstDifference(test::HistoryDump(replayed.State(), !rebuilt),
                                   test::HistoryDump(s, !rebuilt));
            counts.replayFiles += 1;
        }

        // The same hand on both goes on to the same games.
        std::mt19937 handA(static_cast<unsigned>(i));
        std::mt19937 handB(static_cast<unsigned>(i));
        test::PlayRandomly(original, handA, kStepsPlayedOn);
        test::PlayRandomly(loaded, handB, kStepsPlayedOn);
        ASSERT_EQ(Difference(loaded, original, !rebuilt, false), "") << "after playing on";
        // Candidate levels are worked out afresh at each selection; only a live one counts.
        ASSERT_EQ(loaded.State().AnswerPlayer, s.AnswerPlayer);
        if (s.AnswerPlayer != kNoPlayer) {
            ASSERT_EQ(loaded.State().CandidateLevel, s.CandidateLevel);
        }
    }
    std::cout << "[ round-tripped " << counts.games << " random games: " << counts.gameOver
              << " over, " << counts.withRedoRows << " with redo rows, " << counts.temporaryRules
              << " with temporary rules, " << counts.targetsLeftUnchosen
              << " with an attack target left unchosen, " << counts.rebuiltMaps
              << " with a rebuilt map, longest history " << counts.longest << " rows; "
              << counts.replayFiles << " replay files round-tripped as well ]\n";
}

}  // namespace
}  // namespace velmoc
