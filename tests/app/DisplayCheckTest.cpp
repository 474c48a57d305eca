// The check made before Qt starts: is there a window system to open the window on?
#include <gtest/gtest.h>

#include <string>

#include "app/DisplayCheck.h"

namespace velmoc {
namespace {

TEST(HasDisplay, AnyOfTheThreeVariables) {
    EXPECT_FALSE(HasDisplay(nullptr, nullptr, nullptr));
    EXPECT_FALSE(HasDisplay("", "", ""));
    EXPECT_TRUE(HasDisplay(":0", nullptr, nullptr));
    EXPECT_TRUE(HasDisplay(nullptr, "wayland-0", nullptr));
    EXPECT_TRUE(HasDisplay(nullptr, nullptr, "offscreen"));
    EXPECT_EQ(NoDisplayMessage().find('\n'), std::string::npos);
    EXPECT_NE(NoDisplayMessage().find("xvfb-run -a bash scripts/run.sh"), std::string::npos);
}

}  // namespace
}  // namespace velmoc
