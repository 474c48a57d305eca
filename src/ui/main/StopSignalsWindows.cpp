#include <windows.h>

#include <QMetaObject>
#include <atomic>
#include <functional>
#include <utility>

#include "ui/main/StopSignals.h"

namespace velmoc {

namespace {

// How long the console's closing may wait for the window to keep the game: Windows ends the
// process five seconds after the event at the latest.
constexpr DWORD kCloseWaitMs = 4000;

std::atomic<QObject*> current{nullptr};
std::function<void()> arrived;  // calls the current object's Arrived on its thread
HANDLE stopped = nullptr;       // set once the window has been told

BOOL WINAPI OnConsoleEvent(DWORD event) {
    QObject* target = current.load();
    if (target == nullptr) return FALSE;
    QMetaObject::invokeMethod(target, arrived, Qt::QueuedConnection);
    // For the closing of the console the process ends when this returns: wait for the game.
    if (event == CTRL_CLOSE_EVENT && stopped != nullptr) {
        WaitForSingleObject(stopped, kCloseWaitMs);
    }
    return TRUE;
}

}  // namespace

const std::span<const int> StopSignals::kSignals;

StopSignals::StopSignals(std::function<void()> stop, QObject* parent)
    : QObject(parent), stop_(std::move(stop)) {
    if (current.load() != nullptr) return;
    arrived = [this] { Arrived(); };
    stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    current.store(this);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    installed_ = true;
}

StopSignals::~StopSignals() {
    if (!installed_) return;
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    current.store(nullptr);
    if (stopped != nullptr) {
        SetEvent(stopped);
        CloseHandle(stopped);
        stopped = nullptr;
    }
}

void StopSignals::Arrived() {
    if (stopped_) return;
    stopped_ = true;
    if (stop_) stop_();
    if (stopped != nullptr) SetEvent(stopped);
}

}  // namespace velmoc
