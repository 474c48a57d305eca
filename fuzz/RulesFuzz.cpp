// Rule strings from outside (a replay file, a board made elsewhere): the check must refuse every
// string the engine cannot set up, and every string it accepts must give a game that plays,
// saves and loads. The input's first 98 bytes are the candidate; the rest choose the hand.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "GameChecks.h"
#include "game/RuleString.h"

using namespace velmoc;

namespace {

constexpr int kMaxSteps = 120;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const RuleStringError whole = ValidateRuleString(input);
    VELMOC_FUZZ_CHECK(whole != RuleStringError::Ok || size == kRuleStringLength);
    if (size < kRuleStringLength) return 0;
    const std::string rules(input.substr(0, kRuleStringLength));
    if (!IsValidRuleString(rules)) return 0;

    const RuleFields fields = DecodeRuleString(rules);
    VELMOC_FUZZ_CHECK(fields.AttackCount >= 0 && fields.AttackCount <= kMaxAttacks);
    VELMOC_FUZZ_CHECK(fields.StartPanel >= 0 && fields.LimQ >= 0 && fields.Pty >= 0);
    for (const int cell : fields.Map) VELMOC_FUZZ_CHECK(cell >= kEmptyCell && cell <= kNoPanel);

    const std::string_view hand = input.substr(kRuleStringLength);
    const std::uint32_t seed = fuzz::SeedOf(hand);
    NullView view;
    Game game(view);
    game.SetOptions(test::QuietOptions(seed % 2 == 0));
    game.StartUp();
    game.AcceptRuleString(rules);
    fuzz::CheckConsistent(game.State());
    VELMOC_FUZZ_CHECK(game.State().RuleString == rules);

    fuzz::PlayOn(game, seed, static_cast<int>(hand.size() % kMaxSteps));
    fuzz::CheckFilesRoundTrip(game);
    return 0;
}
