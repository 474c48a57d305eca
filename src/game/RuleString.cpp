#include "game/RuleString.h"

namespace velmoc {

namespace {

constexpr char kMinMapChar = kMapCharOffset + kEmptyCell;  // '@'
constexpr char kMaxMapChar = kMapCharOffset + kNoPanel;    // '['

bool IsDigitOrBlank(char c) {
    return c == ' ' || (c >= '0' && c <= '9');
}

bool NumberFieldOk(std::string_view rules, int pos, int width) {
    for (int i = 0; i < width; ++i) {
        if (!IsDigitOrBlank(rules[pos + i])) return false;
    }
    return true;
}

}  // namespace

std::string DefaultRuleString() {
    return "[[[[[[[[[[[[[[[[[[[[@@@@@[[[[@@@@@[[[[@@@@@[[[[@@@@@[[[[@@@@@[[[[[[[[[[[[[[[[[[[["
           "131%        "
           "30502";
}

int RuleNumber(std::string_view field) {
    int value = 0;
    for (char c : field) value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    return value;
}

RuleStringError ValidateRuleString(std::string_view rules) {
    if (rules.size() != kRuleStringLength) return RuleStringError::WrongLength;
    int panels = 0;
    for (int i = 0; i < kMaxPanels; ++i) {
        const char c = rules[i];
        if (c < kMinMapChar || c > kMaxMapChar) return RuleStringError::BadMapCharacter;
        const int value = c - kMapCharOffset;
        if (value <= kLastColor) ++panels;
    }
    if (!NumberFieldOk(rules, kRuleStartPanelPos, 2) ||
        !NumberFieldOk(rules, kRuleAttackCountPos, 1) || !NumberFieldOk(rules, kRulePlayerPos, 1) ||
        !NumberFieldOk(rules, kRuleLimitPos, 3) || !NumberFieldOk(rules, kRulePenaltyPos, 1)) {
        return RuleStringError::BadNumberField;
    }
    for (int i = 0; i < kMaxAttacks; ++i) {
        const unsigned char c = static_cast<unsigned char>(rules[kRuleTimingPos + i]);
        // Only ASCII: the editor never writes a timing above 80, and a byte of 0x80 or more
        // would be part of a multi-byte character, not a character of its own.
        if (c < kTimingCharOffset || c > 0x7E) return RuleStringError::BadTimingCharacter;
    }
    // Every panel may hold a colour: the map a board editor cancelled on a full board leaves
    // for the game, which a replay file keeps as it is.
    if (panels == 0) return RuleStringError::NoPanel;
    if (RuleNumber(rules.substr(kRuleStartPanelPos, 2)) > panels) {
        return RuleStringError::StartPanelOutOfRange;
    }
    return RuleStringError::Ok;
}

RuleFields DecodeRuleString(std::string_view rules) {
    RuleFields f;
    for (int i = 0; i < kMaxPanels; ++i) f.Map[i] = rules[i] - kMapCharOffset;
    f.StartPanel = RuleNumber(rules.substr(kRuleStartPanelPos, 2));
    f.AttackCount = RuleNumber(rules.substr(kRuleAttackCountPos, 1));
    for (int i = 0; i < kMaxAttacks; ++i) {
        f.AtQ[i] = static_cast<unsigned char>(rules[kRuleTimingPos + i]) - kTimingCharOffset;
    }
    f.PlayerDigit = RuleNumber(rules.substr(kRulePlayerPos, 1));
    f.LimQ = RuleNumber(rules.substr(kRuleLimitPos, 3));
    f.Pty = RuleNumber(rules.substr(kRulePenaltyPos, 1));
    return f;
}

}  // namespace velmoc
