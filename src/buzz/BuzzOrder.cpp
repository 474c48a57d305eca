#include "buzz/BuzzOrder.h"

#include <algorithm>

namespace velmoc {

void BuzzOrder::Clear() {
    entries_.clear();
    question_ = -1;
    wasOpen_ = false;
}

int BuzzOrder::Take(std::vector<BuzzPress> presses, const BuzzGate& gate) {
    // A new question, or the same one opened again after its answer was cancelled, starts
    // a new order: the buzzes before it no longer decide anything.
    if (gate.question != question_ || (gate.open && !wasOpen_ && !entries_.empty())) {
        entries_.clear();
        question_ = gate.question;
    }
    wasOpen_ = gate.open;
    std::stable_sort(presses.begin(), presses.end(),
                     [](const BuzzPress& a, const BuzzPress& b) { return a.timeMs < b.timeMs; });
    bool open = gate.open;
    int winner = kNoPlayer;
    for (const BuzzPress& press : presses) {
        if (press.player < 0 || press.player >= kPlayerCount) continue;
        // A player's first buzz counts; holding or hammering the button adds nothing.
        if (std::any_of(entries_.begin(), entries_.end(),
                        [&](const BuzzEntry& e) { return e.player == press.player; })) {
            continue;
        }
        BuzzOutcome outcome = BuzzOutcome::Late;
        if (!gate.mayAnswer[static_cast<std::size_t>(press.player)]) {
            outcome = BuzzOutcome::Resting;
        } else if (open) {
            outcome = BuzzOutcome::Won;
            winner = press.player;
            open = false;
        }
        Insert(press, outcome);
    }
    if (winner != kNoPlayer) wasOpen_ = false;
    return winner;
}

void BuzzOrder::Insert(const BuzzPress& press, BuzzOutcome outcome) {
    const auto at =
        std::upper_bound(entries_.begin(), entries_.end(), press.timeMs,
                         [](std::int64_t time, const BuzzEntry& e) { return time < e.timeMs; });
    entries_.insert(at, BuzzEntry{press.player, press.timeMs, outcome, 0});
    const std::int64_t first = entries_.front().timeMs;
    for (BuzzEntry& e : entries_) e.gapMs = e.timeMs - first;
}

}  // namespace velmoc
