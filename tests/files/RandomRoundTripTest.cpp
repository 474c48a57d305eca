// Random legal games on several boards and rules, saved at a random moment between questions:
// the autosave must read back as the very same game, write the very same bytes again, and the
// loaded game must play on exactly as the original does. The normal test run plays a few
// hundred games; scripts/roundtrip.sh sets VELMOC_ROUNDTRIP_GAMES for the full count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "AutosaveFile.h"
#include "FilesTestSupport.h"
#include "GameFiles.h"
#include "RandomGame.h"
#include "ReplayWriter.h"

namespace velmoc {
namespace {

constexpr int kDefaultGames = 200;
constexpr int kMaxGames = 1'000'000;
constexpr unsigned kSeed = 20240501;
constexpr int kMaxStepsPerChunk = 400;
constexpr int kMaxChunks = 3;
constexpr int kStepsPlayedOn = 40;
constexpr int kMaxTemporaryLimit = 499;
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
// question, and much undoing and redoing.
const test::RandomPlayWeights kStyles[] = {
    {},
    {90, 5, 3, 1, 1, 0},
    {20, 15, 30, 5, 20, 10},
};

// Ends the question in progress as the operator could: an attack chance gets its target, a
// selected player is cancelled.
void FinishQuestion(Game& game, std::mt19937& rng) {
    const GameState& s = game.State();
    if (s.AttackTargetWanted() && !s.PanelLock) {
        const int start = static_cast<int>(rng() % static_cast<unsigned>(s.PanelCount));
        for (int k = 0; k < s.PanelCount; ++k) {
            const int n = (start + k) % s.PanelCount + 1;
            if (IsColor(s.Cell(n))) {
                game.ClickPanel(n);
                break;
            }
        }
    }
    while (s.AttackAnimating) game.AttackTimerTick();
    if (s.AnswerPlayer != 0) game.CancelAnswer();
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

struct Counts {
    int games = 0;
    int gameOver = 0;
    int withRedoRows = 0;
    int temporaryRules = 0;
    int rebuiltMaps = 0;
    int longest = 0;
};

TEST(RandomGameRoundTrip, SaveLoadSaveIsIdenticalAndPlaysOnTheSame) {
    const std::vector<std::string> boards = test::SampleRuleStrings();
    const int games = GameCount();
    std::mt19937 rng(kSeed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Counts counts;

    for (int i = 0; i < games; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        PlayOptions options = test::FastOptions();
        options.PanelJudge = pick(2) == 0;
        NullView view;
        Game original(view);
        original.SetOptions(options);
        original.StartUp();
        original.AcceptRuleString(boards[static_cast<std::size_t>(i) % boards.size()]);
        if (pick(3) == 0) {
            for (int k = 1; k <= kPlayerCount; ++k) {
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
        original.UpdateStatus();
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
        loaded.SelectPlayer(1);
        ASSERT_TRUE(AutosaveFile::Load(loaded, first.Bytes).Result.Ok());

        const EncodedFile second = AutosaveFile::Write(loaded);
        ASSERT_TRUE(second.Result.Ok());
        ASSERT_EQ(second.Bytes, first.Bytes);
        if (rebuilt) {
            ASSERT_EQ(loaded.State().RuleString, ReplayWriter::FileGame(original).RuleString);
        }
        // Every field the file keeps, the history rows 1..R, the extras and the status line.
        // (A rebuilt map differs where the file had to keep a cleared panel a panel.)
        ASSERT_EQ(FirstDifference(test::AutosaveDump(loaded, !rebuilt),
                                  test::AutosaveDump(original, !rebuilt)),
                  "");
        ASSERT_EQ(loaded.Options().PanelJudge, options.PanelJudge);

        // The same hand on both goes on to the same games.
        std::mt19937 handA(static_cast<unsigned>(i));
        std::mt19937 handB(static_cast<unsigned>(i));
        test::PlayRandomly(original, handA, kStepsPlayedOn);
        test::PlayRandomly(loaded, handB, kStepsPlayedOn);
        ASSERT_EQ(FirstDifference(PlayedOnDump(loaded, !rebuilt), PlayedOnDump(original, !rebuilt)),
                  "")
            << "after playing on";
        // Candidate levels are worked out afresh at each selection; only a live one counts.
        ASSERT_EQ(loaded.State().AnswerPlayer, s.AnswerPlayer);
        if (s.AnswerPlayer != 0) {
            ASSERT_EQ(loaded.State().CandidateLevel, s.CandidateLevel);
        }
    }
    std::cout << "[ round-tripped " << counts.games << " random games: " << counts.gameOver
              << " over, " << counts.withRedoRows << " with redo rows, " << counts.temporaryRules
              << " with temporary rules, " << counts.rebuiltMaps
              << " with a rebuilt map, longest history " << counts.longest << " rows ]\n";
}

}  // namespace
}  // namespace velmoc
