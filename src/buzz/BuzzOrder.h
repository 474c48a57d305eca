// Who buzzed first in a question, and who after. A buzz names a player and the moment of the
// press on the program's millisecond clock (BuzzClock.h). The first buzz of a player who may
// answer while the question is open wins; every player's first buzz after it is kept in order,
// and a resting player's is kept too, marked as ignored. The order is the order of the
// presses' moments (ties by arrival), never the order in which they were handed in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/Constants.h"

namespace velmoc {

struct BuzzPress {
    int player = kNoPlayer;   // the engine's player index
    std::int64_t timeMs = 0;  // when the button went down
};

enum class BuzzOutcome {
    Won,      // selected the player
    Late,     // kept in the order, changed nothing
    Resting,  // the player sits out this question: ignored, shown as such
};

struct BuzzEntry {
    int player = kNoPlayer;
    std::int64_t timeMs = 0;
    BuzzOutcome outcome = BuzzOutcome::Late;
    std::int64_t gapMs = 0;  // behind the first buzz of the question
};

// What the game allows at the moment a delivery of buzzes is taken.
struct BuzzGate {
    int question = 0;   // the question being played (a new one starts a new order)
    bool open = false;  // no player selected, play not locked
    std::array<bool, kPlayerCount> mayAnswer{};  // by player index
};

class BuzzOrder {
  public:
    // Takes the presses of one delivery, earliest first, under `gate`. Returns the player that
    // won, or kNoPlayer. A winner closes the question for the rest of the delivery.
    int Take(std::vector<BuzzPress> presses, const BuzzGate& gate);

    // The question's buzzes in order of their moments.
    const std::vector<BuzzEntry>& Entries() const { return entries_; }
    int Question() const { return question_; }
    void Clear();

  private:
    void Insert(const BuzzPress& press, BuzzOutcome outcome);

    std::vector<BuzzEntry> entries_;
    int question_ = -1;
    bool wasOpen_ = false;
};

}  // namespace velmoc
