// The progress of one attack chance. Its numbers are what the history rows and the replay file
// keep, so they never change.
#pragma once

namespace velmoc {

enum class AttackStage {
    NotReached = 0,    // the board has not come near it yet
    OneAhead = 1,      // announced one panel before it
    On = 2,            // the next correct answer is the attack chance question
    TargetWanted = 3,  // that question's panel is taken; the panel to clear is still to be chosen
    Done = 4,          // the target is cleared
};

inline constexpr AttackStage kLastAttackStage = AttackStage::Done;

// The number a history row or a file keeps for a stage, and the check that a number is one.
constexpr int AttackStageNumber(AttackStage stage) {
    return static_cast<int>(stage);
}
constexpr bool IsAttackStage(int number) {
    return number >= AttackStageNumber(AttackStage::NotReached) &&
           number <= AttackStageNumber(kLastAttackStage);
}

}  // namespace velmoc
