// Which screen the audience window opens on, and where it goes when that screen is unplugged.
// The screens come through ScreenSource, so that tests can hand in screens that this machine
// does not have.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace velmoc {

struct ScreenInfo {
    QString Name;
    QRect Geometry;   // the whole screen, in virtual desktop coordinates
    QRect Available;  // without panels and docks
};

class ScreenSource {
  public:
    virtual ~ScreenSource() = default;
    virtual std::vector<ScreenInfo> Screens() const = 0;
    // The name of the screen `widget` stands on; empty when it stands on none.
    virtual QString ScreenOf(const QWidget& widget) const = 0;
};

// The screens Qt reports.
class QtScreenSource : public ScreenSource {
  public:
    std::vector<ScreenInfo> Screens() const override;
    QString ScreenOf(const QWidget& widget) const override;
};

inline constexpr int kAudienceWindowWidth = 1280;
inline constexpr int kAudienceWindowHeight = 720;

struct AudiencePlacement {
    int Screen = -1;  // index into the screens; -1 when there is none
    bool FullScreen = false;
    QRect Geometry;  // the normal window's frame on that screen
    bool operator==(const AudiencePlacement&) const = default;
};

// Where the audience window opens: the screen it was on last time when that one is still
// there (and, with several screens, is not the main window's), with its full-screen state; else,
// with more than one screen, full screen on the first one that is not the main window's; with one
// screen, a 1280 x 720 window in the middle of it.
AudiencePlacement ChooseAudienceScreen(const std::vector<ScreenInfo>& screens,
                                       const QString& mainScreen, const QString& savedScreen,
                                       bool savedFullScreen);

// Where the window goes when its screen was unplugged: a normal window on the main window's
// screen (the first one left when that is gone too), inside its available area.
AudiencePlacement PlaceAfterUnplug(const std::vector<ScreenInfo>& remaining,
                                   const QString& mainScreen);

}  // namespace velmoc
