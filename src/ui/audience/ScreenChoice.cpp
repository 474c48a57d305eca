/*
 * Turns a list of screens into a placement for the audience window: a screen index, a full-screen
 * flag and a normal-window rectangle centred on that screen. ChooseAudienceScreen and
 * PlaceAfterUnplug pick the index, and On builds the placement from it. QtScreenSource fills the
 * list from Qt's screens.
 */
#include "ui/audience/ScreenChoice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace velmoc {

namespace {

// Screens are matched by name and the first match wins; an empty name never matches, so an unknown
// main or saved screen reads as -1.
int IndexOf(const std::vector<ScreenInfo>& screens, const QString& name) {
    if (name.isEmpty()) return -1;
    for (size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// A window of the design size in the middle of the screen's available area, made smaller when
// the area is.
QRect WindowOn(const ScreenInfo& screen) {
    // Example: an available area of 1024 x 600 gives a 1024 x 600 rectangle filling it, while a
    // 1920 x 1080 area gives 1280 x 720 centred in it; an invalid available area falls back to the
    // whole screen.
    const QRect area = screen.Available.isValid() ? screen.Available : screen.Geometry;
    const QSize size(std::min(kAudienceWindowWidth, area.width()),
                     std::min(kAudienceWindowHeight, area.height()));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(area.center());
    return r;
}

AudiencePlacement On(const std::vector<ScreenInfo>& screens, int index, bool fullScreen) {
    // The index must be a valid position in screens; each caller passes one it has checked against
    // the list.
    return {index, fullScreen, WindowOn(screens[static_cast<size_t>(index)])};
}

}  // namespace

std::vector<ScreenInfo> QtScreenSource::Screens() const {
    std::vector<ScreenInfo> out;
    for (const QScreen* s : QGuiApplication::screens()) {
        out.push_back({s->name(), s->geometry(), s->availableGeometry()});
    }
    return out;
}

QString QtScreenSource::ScreenOf(const QWidget& widget) const {
    const QScreen* s = widget.screen();
    return s != nullptr ? s->name() : QString();
}

AudiencePlacement ChooseAudienceScreen(const std::vector<ScreenInfo>& screens,
                                       const QString& mainScreen, const QString& savedScreen,
                                       bool savedFullScreen) {
    if (screens.empty()) return {};
    const int main = IndexOf(screens, mainScreen);
    const int saved = IndexOf(screens, savedScreen);
    // With a second screen at hand, the operator's own screen is never taken by default.
    if (saved >= 0 && (screens.size() == 1 || saved != main)) {
        return On(screens, saved, savedFullScreen);
    }
    // Example: with two screens and the main window on index 0, full screen goes to index 1; with
    // the main window on index 1, or on no listed screen, index 0 is chosen.
    if (screens.size() > 1) return On(screens, main == 0 ? 1 : 0, true);
    return On(screens, 0, false);
}

AudiencePlacement PlaceAfterUnplug(const std::vector<ScreenInfo>& remaining,
                                   const QString& mainScreen) {
    if (remaining.empty()) return {};
    // A main screen that is no longer listed gives -1, which is raised to the first remaining
    // screen.
    return On(remaining, std::max(IndexOf(remaining, mainScreen), 0), false);
}

}  // namespace velmoc
