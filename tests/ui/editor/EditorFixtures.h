// Small rule strings for the editor tests.
#pragma once

#include <string>
#include <vector>

#include "game/Constants.h"
#include "game/RuleString.h"
#include "support/RuleStrings.h"

namespace velmoc::test {

using velmoc::test::Rules;

// The cell (0..80) at grid row and column.
constexpr int Cell(int row, int column) {
    return row * kMapSize + column;
}

// The summary the default board gives when nothing was changed.
inline const std::string kDefaultSummary =
    "以下の設定でよろしいですか？\r"
    "\r"
    "パネル枚数 25 枚\r"
    "(うち取れるパネル枚数 25 枚)\r"
    "\r"
    "最初に取るパネル 13番\r"
    "\r"
    "プレイ人数 3 人\r"
    "\r"
    "アタックチャンス 1 回\r"
    "(残りパネル枚数 5 枚時点)\r"
    "\r"
    "総問題数制限 50 問\r"
    "誤答時のペナルティ 2 問";

}  // namespace velmoc::test
