// The audience screen's own settings, the group [Audience] of "velmoc.conf" beside
// "velmoc.ini" (which keeps its ten lines for other installations; see CompanionFile.h). A
// group that cannot be read or holds a value out of form is ignored as a whole.
#pragma once

#include <QColor>
#include <QString>

namespace velmoc {

struct AudienceSettings {
    QColor Background = QColor(0, 0, 0);
    QString CurtainPicture;  // empty: the curtain shows the program's title
    bool ShowStatus = true;
    bool ShowCandidates = true;
    // Where the window was at the last change: open or not, its screen, full screen.
    bool Open = false;
    QString Screen;
    bool FullScreen = false;
    bool operator==(const AudienceSettings&) const = default;
};

// The settings in `path`; the defaults when there is no file or it is damaged.
AudienceSettings LoadAudienceSettings(const QString& path);
// Replaces `path` with `settings`; false when it could not be written (the old file stays).
bool SaveAudienceSettings(const QString& path, const AudienceSettings& settings);

}  // namespace velmoc
