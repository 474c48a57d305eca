// Names for the rows of parameterized suites. A case struct with a `name` (or `Name`) field
// names its row: CTest lists it as Suite/Test/<name>, and a failure prints the name instead of
// the struct's bytes. A suite instantiates with `test::CaseName()` as its name generator, and
// its file says `using test::PrintTo;` (or `using velmoc::test::PrintTo;`) beside its cases,
// so that GoogleTest finds the printer.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace velmoc::test {

// A case named by `name`, or by `Name` in the suites that write their fields so.
template <class Case>
concept LowerCaseNamed = requires(const Case& c) {
    std::string_view(c.name);
};
template <class Case>
concept UpperCaseNamed = requires(const Case& c) {
    std::string_view(c.Name);
};
template <class Case>
concept NamedCase = LowerCaseNamed<Case> || UpperCaseNamed<Case>;

template <NamedCase Case>
std::string_view NameOf(const Case& c) {
    if constexpr (LowerCaseNamed<Case>) {
        return c.name;
    } else {
        return c.Name;
    }
}

// More constrained than GoogleTest's own PrintTo, so chosen for every named case.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << NameOf(c);
}

// The name generator: the row's name, which must be unique in the suite and hold only
// letters, digits and '_'.
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(NameOf(info.param));
    }
};

}  // namespace velmoc::test
