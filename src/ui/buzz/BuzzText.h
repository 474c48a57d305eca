// A question's buzzes as the screens show them: one line for the status area and the audience
// screen ("早押し ①シアン ②マゼンタ +12ms ③イエロー(休み) +30ms"), and one line a buzz for
// the results window. Gaps are counted from the first buzz.
#pragma once

#include <QString>
#include <vector>

#include "buzz/BuzzAssignments.h"
#include "buzz/BuzzOrder.h"

namespace velmoc {

QString BuzzOrderLine(const std::vector<BuzzEntry>& entries);
QString BuzzOrderLines(const std::vector<BuzzEntry>& entries, int question);

struct ControllerInfo;

// A controller that is not connected: its name as it was when assigned, and its GUID.
QString MissingName(const BuzzButton& button);
// The name of a button as the assignment dialog shows it.
QString BuzzButtonName(const BuzzButton& button, const std::vector<ControllerInfo>& devices);

}  // namespace velmoc
