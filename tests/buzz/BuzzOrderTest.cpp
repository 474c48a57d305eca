// The order of a question's buzzes: who wins, what is kept and in which order, the gaps, and
// when a new order begins. Deliveries carry chosen moments, so near-simultaneous buzzes are
// decided the same way on every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buzz/BuzzClock.h"
#include "buzz/BuzzOrder.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PrintTo;

// A gate for `question` that is open, with one flag per player saying who may buzz; by default all
// three may.
BuzzGate Open(int question = 1, std::array<bool, kPlayerCount> may = {true, true, true}) {
    return {question, true, may};
}
// The same question closed: the cases expect its presses to be listed, with no winner.
BuzzGate Closed(int question = 1) {
    return {question, false, {true, true, true}};
}

// Players by their numbers, as the operator knows them; 0 for nobody.
struct Delivery {
    // Presses with player numbers, as the cases write them; the test turns these into indices
    // before Take.
    std::vector<BuzzPress> presses;
    BuzzGate gate;
    // The expected winner's number, or 0 for nobody.
    int winner;
};

struct OrderCase {
    std::string name;
    std::vector<Delivery> deliveries;
    // player number, outcome and gap of each entry, in order: "2W0 1L1 3R30"
    std::string entries;
};

// Gaps are counted from the first entry: in FirstBuzzWinsLaterOnesKept, 1012 − 1000 = 12 and 1040
// − 1000 = 40.
std::string Describe(const std::vector<BuzzEntry>& entries) {
    std::string out;
    for (const BuzzEntry& e : entries) {
        if (!out.empty()) out += ' ';
        out += std::to_string(PlayerNumber(e.player));
        // Any outcome other than Won or Late prints as R, as it does for a resting player.
        out += e.outcome == BuzzOutcome::Won ? 'W' : e.outcome == BuzzOutcome::Late ? 'L' : 'R';
        out += std::to_string(e.gapMs);
    }
    return out;
}

class BuzzOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BuzzOrderTest, WinnerAndOrder) {
    BuzzOrder order;
    int i = 0;
    for (const Delivery& d : GetParam().deliveries) {
        std::vector<BuzzPress> presses = d.presses;
        // A copy, so the case keeps its numbers while Take gets indices.
        for (BuzzPress& press : presses) press.player = PlayerIndex(press.player);
        const int winner = order.Take(presses, d.gate);
        // kNoPlayer is mapped to 0, so it compares with the cases' 0 for nobody.
        EXPECT_EQ(winner == kNoPlayer ? 0 : PlayerNumber(winner), d.winner) << "delivery " << i++;
    }
    EXPECT_EQ(Describe(order.Entries()), GetParam().entries);
}

// Player 1 may not buzz; players 2 and 3 may.
const std::array<bool, kPlayerCount> kOneRests{false, true, true};

// In LateDeliveryTakesItsPlaceByMoment, player 3's press at 2004 arrives after player 2 has
// already won at 2010. It is still listed first with gap 0, and player 2 follows with gap 6 and
// keeps the win.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuzzOrderTest,
    ::testing::Values(
        OrderCase{"FirstBuzzWinsLaterOnesKept",
                  {{{{2, 1000}}, Open(), 2}, {{{1, 1012}, {3, 1040}}, Closed(), 0}},
                  "2W0 1L12 3L40"},
        OrderCase{"OneMillisecondApartHandedInReversed",
                  {{{{3, 5001}, {1, 5000}}, Open(), 1}},
                  "1W0 3L1"},
        OrderCase{"SameMomentGoesByArrival", {{{{2, 700}, {3, 700}}, Open(), 2}}, "2W0 3L0"},
        OrderCase{"RestingPlayerIgnoredAndShown",
                  {{{{1, 100}, {2, 130}}, Open(1, kOneRests), 2}},
                  "1R0 2W30"},
        OrderCase{"LateDeliveryTakesItsPlaceByMoment",
                  {{{{2, 2010}}, Open(), 2}, {{{3, 2004}}, Closed(), 0}},
                  "3L0 2W6"},
        OrderCase{"RepeatedPressAddsNothing",
                  {{{{1, 10}, {1, 12}}, Open(), 1}, {{{1, 20}}, Closed(), 0}},
                  "1W0"},
        OrderCase{"ClosedQuestionSelectsNobody", {{{{1, 10}, {2, 11}}, Closed(), 0}}, "1L0 2L1"},
        OrderCase{"NextQuestionStartsAfresh",
                  {{{{1, 10}}, Open(1), 1}, {{{3, 900}, {2, 905}}, Open(2), 3}},
                  "3W0 2L5"},
        OrderCase{"ReopenedAfterCancelStartsAfresh",
                  {{{{1, 10}}, Open(), 1}, {{{2, 15}}, Closed(), 0}, {{{2, 400}}, Open(), 2}},
                  "2W0"},
        OrderCase{"UnknownPlayerLeftOut", {{{{0, 5}, {4, 6}, {2, 7}}, Open(), 2}}, "2W0"}),
    test::CaseName());

struct ClockCase {
    std::string name;
    std::uint64_t stamp;
    std::int64_t now;
    std::int64_t expected;
};
class WindowStampTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(WindowStampTest, OnTheBuzzClock) {
    EXPECT_EQ(BuzzTimeFromWindowSystem(GetParam().stamp, GetParam().now), GetParam().expected);
}

// In the wrap case, the 32-bit stamp 0xFFFFFFF0 lies 21 ms before now, 0x100000005, so it is
// placed on the wider clock as 0xFFFFFFF0. A stamp of 5 against 100000, a stamp ahead of now, or
// no stamp all give now itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStampTest,
    ::testing::Values(ClockCase{"RecentStampBelieved", 99'990, 100'000, 99'990},
                      ClockCase{"StampAcrossTheWrapBelieved", 0xFFFF'FFF0ull, 0x1'0000'0005ll,
                                0x0'FFFF'FFF0ll},
                      ClockCase{"StampOfAnotherClockIgnored", 5, 100'000, 100'000},
                      ClockCase{"StampFromTheFutureIgnored", 100'050, 100'000, 100'000},
                      ClockCase{"NoStampIgnored", 0, 100'000, 100'000}),
    test::CaseName());

TEST(SdlStampTest, CountsBackFromTheSdlClockAcrossItsWrap) {
    // 990 is 10 ms before SDL's 1000, so the result is 10 before 50000. Across the wrap,
    // 0xFFFFFFFE is 5 before 0x100000003, giving 49995.
    EXPECT_EQ(BuzzTimeFromSdl(990, 1000, 50'000), 49'990);
    EXPECT_EQ(BuzzTimeFromSdl(0xFFFF'FFFEu, 0x1'0000'0003ull, 50'000), 49'995);
}

}  // namespace
}  // namespace velmoc
