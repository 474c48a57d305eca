// The stop signals in this process: the handler only wakes the event loop, which calls the
// stop once; the handlers that stood before come back when the object goes away.
#include "ui/main/StopSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>
#include <thread>

namespace velmoc {
namespace {

constexpr int kEventRounds = 10;

TEST(StopSignals, EachSignalStopsOnceFromTheEventLoop) {
    for (const int signal : StopSignals::kSignals) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        struct sigaction before {};
        ASSERT_EQ(sigaction(signal, nullptr, &before), 0);
        int stops = 0;
        std::thread::id where;
        {
            const StopSignals stop([&] {
                ++stops;
                where = std::this_thread::get_id();
            });
            ASSERT_TRUE(stop.Installed());
            ASSERT_EQ(raise(signal), 0);
            ASSERT_EQ(raise(signal), 0);
            EXPECT_EQ(stops, 0) << "nothing runs inside the handler";
            for (int round = 0; round < kEventRounds && stops == 0; ++round) {
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(stops, 1);
            EXPECT_EQ(where, std::this_thread::get_id());
            ASSERT_EQ(raise(signal), 0);
            for (int round = 0; round < kEventRounds; ++round) QCoreApplication::processEvents();
            EXPECT_EQ(stops, 1) << "the program leaves once";
        }
        struct sigaction after {};
        ASSERT_EQ(sigaction(signal, nullptr, &after), 0);
        EXPECT_EQ(after.sa_handler, before.sa_handler);
    }
}

TEST(StopSignals, OneAtATime) {
    const StopSignals first([] {});
    const StopSignals second([] {});
    EXPECT_TRUE(first.Installed());
    EXPECT_FALSE(second.Installed());
}

}  // namespace
}  // namespace velmoc
