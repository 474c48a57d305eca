// SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, a closed terminal, Ctrl+C) turned into a
// call on the window's thread. The handler itself only writes one byte to a socket pair (the
// self-pipe pattern, async-signal-safe); a QSocketNotifier on the other end calls `stop` from
// the event loop of the thread that created this object, once, however many signals come
// (StopSignalsPosix.cpp). On Windows the console's Ctrl+C, Ctrl+Break and closing do the same
// (StopSignalsWindows.cpp); a logoff or shutdown reaches the program as the session's end.
//
//   MainWindow window(...);
//   StopSignals stop([&window] { window.LeaveKeepingGame(); });
#pragma once

#include <QObject>
#include <functional>
#include <span>

class QSocketNotifier;

namespace velmoc {

class StopSignals : public QObject {
  public:
    // Installs the handlers. One object at a time; a second one installs nothing.
    explicit StopSignals(std::function<void()> stop, QObject* parent = nullptr);
    // Puts the handlers back as they were.
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Installed() const { return installed_; }

    // The signals caught (none on Windows, which has its console's events instead).
    static const std::span<const int> kSignals;

  private:
    void Arrived();

    std::function<void()> stop_;
    QSocketNotifier* notifier_ = nullptr;
    int readFd_ = -1;
    bool stopped_ = false;
    bool installed_ = false;
};

}  // namespace velmoc
