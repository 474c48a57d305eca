// The controllers' input thread with SDL's virtual joysticks (no hardware): controllers plugged
// in and pulled out while it runs, two of one make told apart, presses handed on with their
// moments, and SDL's subsystems let go at the stop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "buzz/BuzzClock.h"
#include "buzz/ControllerInput.h"
#include "support/VirtualPad.h"

namespace velmoc {
namespace {

// A bound on waiting for the input thread, never reached when it works.
constexpr auto kPatience = std::chrono::seconds(10);

class ControllerInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        input_.Start();
        ASSERT_TRUE(input_.WaitUntilReady()) << input_.Error();
    }
    void TearDown() override {
        pads_.clear();
        input_.Stop();
    }

    test::VirtualPad& Plug(Uint16 product) {
        pads_.push_back(std::make_unique<test::VirtualPad>(4, product));
        EXPECT_TRUE(pads_.back()->Plugged()) << SDL_GetError();
        return *pads_.back();
    }

    // Waits until the controllers connected are `count`.
    std::vector<ControllerInfo> DevicesOnceThereAre(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kPatience, [&] { return devices_.size() == count; });
        return devices_;
    }
    std::vector<ControllerPress> PressesOnceThereAre(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kPatience, [&] { return presses_.size() >= count; });
        return presses_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ControllerInfo> devices_;
    std::vector<ControllerPress> presses_;
    ControllerInput input_{[this](ControllerEvents events) {
        std::lock_guard lock(mutex_);
        if (events.devicesChanged) devices_ = events.devices;
        presses_.insert(presses_.end(), events.presses.begin(), events.presses.end());
        changed_.notify_all();
    }};
    std::vector<std::unique_ptr<test::VirtualPad>> pads_;
};

TEST_F(ControllerInputTest, HotPlugAndTwoOfOneMake) {
    test::VirtualPad& first = Plug(0x0001);
    test::VirtualPad& second = Plug(0x0001);
    std::vector<ControllerInfo> devices = DevicesOnceThereAre(2);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].guid, devices[1].guid);
    EXPECT_EQ(devices[0].ordinal + devices[1].ordinal, 3) << "numbered 1 and 2";
    EXPECT_EQ(devices[0].buttons, 4);
    EXPECT_EQ(devices[0].name, "Virtual Buzzer");

    first.Unplug();
    devices = DevicesOnceThereAre(1);
    ASSERT_EQ(devices.size(), 1u);
    // A newcomer of the same make takes the number that came free.
    const int kept = devices[0].ordinal;
    Plug(0x0001);
    devices = DevicesOnceThereAre(2);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].ordinal + devices[1].ordinal, 3);
    EXPECT_TRUE(devices[0].ordinal == kept || devices[1].ordinal == kept);
    second.Unplug();
    EXPECT_EQ(DevicesOnceThereAre(1).size(), 1u);
}

TEST_F(ControllerInputTest, PressesArriveWithGuidButtonAndMoment) {
    test::VirtualPad& pad = Plug(0x0002);
    ASSERT_EQ(DevicesOnceThereAre(1).size(), 1u);
    const std::int64_t before = BuzzClockNowMs();
    pad.Press(2);
    pad.Press(0);
    const std::vector<ControllerPress> presses = PressesOnceThereAre(2);
    const std::int64_t after = BuzzClockNowMs();
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].button.kind, BuzzButton::Kind::Controller);
    EXPECT_EQ(presses[0].button.guid, pad.Guid());
    EXPECT_EQ(presses[0].button.ordinal, 1);
    EXPECT_EQ(presses[0].button.button, 2);
    EXPECT_EQ(presses[0].button.device, "Virtual Buzzer");
    EXPECT_EQ(presses[1].button.button, 0);
    for (const ControllerPress& p : presses) {
        // SDL's clock counts whole milliseconds: a moment may lie one before `before`.
        EXPECT_GE(p.timeMs, before - 1);
        EXPECT_LE(p.timeMs, after);
    }
    EXPECT_LE(presses[0].timeMs, presses[1].timeMs);
}

TEST_F(ControllerInputTest, StopLetsGoOfSdlAndStartsAgain) {
    Plug(0x0003);
    ASSERT_EQ(DevicesOnceThereAre(1).size(), 1u);
    TearDown();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    input_.Start();
    ASSERT_TRUE(input_.WaitUntilReady());
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
}

}  // namespace
}  // namespace velmoc
