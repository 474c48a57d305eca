// Rule strings for tests: boards drawn as rows of map characters.
#pragma once

#include <string>
#include <vector>

#include "game/Constants.h"

namespace velmoc::test {

// A rule string from map rows (each padded with "no panel" to nine cells, missing rows all
// "no panel") and the fields after the map.
inline std::string MapRules(const std::vector<std::string>& rows, const std::string& fields) {
    std::string map;
    for (const auto& row : rows) map += row + std::string(kMapSize - row.size(), '[');
    map.resize(kMaxPanels, '[');
    return map + fields;
}

// The same with the fields one by one: start panel, attack count, attack timings (padded with
// blanks), three players, limit and penalty.
inline std::string Rules(const std::vector<std::string>& rows, const std::string& start = "00",
                         const std::string& attacks = "0", const std::string& timings = "",
                         const std::string& limit = "050", const std::string& penalty = "2") {
    std::string t = timings;
    t.resize(kMaxAttacks, ' ');
    return MapRules(rows, start + attacks + t + "3" + limit + penalty);
}

}  // namespace velmoc::test
