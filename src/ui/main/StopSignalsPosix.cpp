/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call of the stop function on the Qt thread. The handler
 * writes one byte into a socket pair. A QSocketNotifier on the other end calls Arrived, which
 * drains the socket and calls stop at most once. Only an object created while no other holds the
 * socket installs anything, and its destructor puts back the earlier handlers and closes both
 * ends.
 */
#include "ui/main/StopSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace velmoc {

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGHUP, SIGINT};

// The end the handler writes to; -1 while no StopSignals object exists.
volatile std::sig_atomic_t writeEnd = -1;
// Each signal's earlier disposition, at its index in kStopSignals, kept so that the destructor can
// put it back.
struct sigaction previous[kStopSignals.size()];

extern "C" void OnStopSignal(int) {
    // Only async-signal-safe calls: send(2) to a socket that never blocks (a full socket
    // already holds a wake-up) and raises no SIGPIPE, errno kept.
    const int savedErrno = errno;
    const char byte = 1;
    if (writeEnd >= 0) (void)!send(writeEnd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    errno = savedErrno;
}

}  // namespace

const std::span<const int> StopSignals::kSignals = kStopSignals;

StopSignals::StopSignals(std::function<void()> stop, QObject* parent)
    : QObject(parent), stop_(std::move(stop)) {
    // While another object holds the socket, this one installs nothing and its destructor does
    // nothing.
    if (writeEnd >= 0) return;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) return;
    readFd_ = ends[0];
    writeEnd = ends[1];
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::Arrived);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaction(kStopSignals[i], &action, &previous[i]);
    }
    installed_ = true;
}

StopSignals::~StopSignals() {
    if (!installed_) return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaction(kStopSignals[i], &previous[i], nullptr);
    }
    const int end = writeEnd;
    // Cleared before the close, so that a signal arriving now does not write to a closed or reused
    // descriptor.
    writeEnd = -1;
    close(end);
    delete notifier_;
    notifier_ = nullptr;
    close(readFd_);
}

void StopSignals::Arrived() {
    char bytes[64];
    // Reads until no byte is left, so several signals that arrive before the event loop runs give
    // a single call.
    while (read(readFd_, bytes, sizeof bytes) > 0) {
    }
    if (stopped_) return;
    stopped_ = true;
    if (stop_) stop_();
}

}  // namespace velmoc
