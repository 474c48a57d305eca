// Ticks the main window's flash and attack timers by hand, so that a test steps the blinking
// and the clearing animation one tick at a time instead of waiting for the timers.
#pragma once

#include "ui/main/MainWindow.h"

namespace velmoc::test {

struct TimerTicks {
    static void Flash(MainWindow& window) { window.OnFlashTick(); }
    static void Attack(MainWindow& window) { window.OnAttackTick(); }
};

}  // namespace velmoc::test
