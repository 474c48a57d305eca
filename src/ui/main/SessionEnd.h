// The end of the desktop session: a logout on Linux, a logoff or a shutdown on Windows
// (WM_QUERYENDSESSION). Qt hands it to the program as QGuiApplication::commitDataRequest, on
// both systems; this turns it into one call of `leave` on the application's thread, which keeps
// the game for the next start and leaves without the exit question, as the stop signals do.
//
//   MainWindow window(...);
//   const SessionEnd end(app, [&window] { window.LeaveKeepingGame(); });
#pragma once

#include <QObject>
#include <functional>

class QGuiApplication;
class QSessionManager;

namespace velmoc {

class SessionEnd : public QObject {
  public:
    // Listens to `app` until this object goes away.
    SessionEnd(QGuiApplication& app, std::function<void()> leave, QObject* parent = nullptr);

  private:
    void Ended(QSessionManager& manager);

    std::function<void()> leave_;
    bool left_ = false;
};

}  // namespace velmoc
