// What the board editor hands back to the main window when the operator confirmed it.
#pragma once

#include <string>

namespace velmoc {

struct EditResult {
    bool EditAccepted = false;
    std::string RuleString;  // the new rule string, kRuleStringLength characters
};

}  // namespace velmoc
