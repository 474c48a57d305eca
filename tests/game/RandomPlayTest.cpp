/*
 * Plays random legal actions on every sample rule string, six games each with panel judging
 * alternately on and off. After each run of 40 actions it checks invariants against the board.
 * Cell values must be in range, and the taken count and scores must match the cells and their
 * weights. Rest counts, snapshot bounds and the attack index must stay in range, and row 0 and
 * column 0 must never hold a panel. Between questions, recording a snapshot must reproduce the
 * stored current row.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "support/GameTestAccess.h"
#include "support/RandomGame.h"

namespace velmoc {
namespace {

// Invariants that must hold after any sequence of legal operator actions.
void ExpectConsistent(const GameState& s) {
    std::array<int, kPlayerCount> sum{};
    int taken = 0;
    for (int i = 0; i < s.PanelCount; ++i) {
        const int v = s.Cell(i);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kClearedCell);
        // Scores are recomputed from the colour weights of every cell.
        for (int k = 0; k < kPlayerCount; ++k) sum[k] += Weight(v, k);
        if (IsColor(v)) ++taken;
    }
    EXPECT_EQ(s.TakenCount, taken);
    for (int k = 0; k < kPlayerCount; ++k) {
        EXPECT_EQ(s.Score[k], sum[k]);
        EXPECT_GE(s.RestCount[k], 0);
        // A rest count never exceeds the penalty plus one.
        EXPECT_LE(s.RestCount[k], s.Pty + 1);
    }
    EXPECT_GE(s.SnapshotIndex, 1);
    // Used rows and redoable rows together fit in the snapshot table.
    EXPECT_LE(s.SnapshotIndex + s.RedoCount, kMaxSnapshots);
    EXPECT_GE(s.ThruCount(), 0);
    EXPECT_GE(s.AttackIndex, 0);
    EXPECT_LE(s.AttackIndex, s.AttackCount);
    for (int r = 0; r < kGridSize; ++r) {
        EXPECT_EQ(s.Board[r][0], kNoPanel);
        EXPECT_EQ(s.Board[0][r], kNoPanel);
    }
}

TEST(RandomPlay, KeepsTheGameConsistent) {
    // A fixed seed makes each failing sequence repeatable.
    std::mt19937 rng(41);
    for (const std::string& rules : test::SampleRuleStrings()) {
        ASSERT_TRUE(IsValidRuleString(rules)) << rules;
        for (int game = 0; game < 6; ++game) {
            PlayOptions o;
            o.Speed = 3;
            o.Dialog = false;
            o.PanelJudge = game % 2 == 0;
            test::TestGame t(rules, o);
            for (int chunk = 0; chunk < 20; ++chunk) {
                test::PlayRandomly(t.game, rng, 40);
                ExpectConsistent(t.s());
                // Between questions the current row is the live state.
                if (t.s().AttackTargetWanted()) continue;
                // Re-recording the row must give the same values, so the stored row already
                // matches the live state.
                const SnapshotRow recorded = t.s().SnapshotTable[t.s().SnapshotIndex];
                GameTestAccess::RecordSnapshot(t.game);
                EXPECT_EQ(t.s().SnapshotTable[t.s().SnapshotIndex], recorded);
            }
        }
    }
}

}  // namespace
}  // namespace velmoc
