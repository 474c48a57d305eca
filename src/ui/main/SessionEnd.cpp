#include "ui/main/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <utility>

namespace velmoc {

SessionEnd::SessionEnd(QGuiApplication& app, std::function<void()> leave, QObject* parent)
    : QObject(parent), leave_(std::move(leave)) {
    connect(&app, &QGuiApplication::commitDataRequest, this, &SessionEnd::Ended);
}

void SessionEnd::Ended(QSessionManager&) {
    // However often the session manager asks, the game is kept and the program leaves once.
    if (left_) return;
    left_ = true;
    leave_();
}

}  // namespace velmoc
