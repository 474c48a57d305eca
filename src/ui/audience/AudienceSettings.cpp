/*
 * Describes the [Audience] group once, as a static table of keys over the fields of
 * AudienceSettings, and both loading and saving go through that same table, so a key added there
 * is read and written alike. The background colour has a key of its own because it is kept as
 * text.
 */
#include "ui/audience/AudienceSettings.h"

#include "ui/common/ConfGroup.h"

namespace velmoc {

namespace {

using Audience = AudienceSettings;

// The colour goes out as "#rrggbb" text (the default black as "#000000"); on the way in, text that
// QColor cannot parse makes Set return false and leaves the field untouched.
ConfKey<Audience> BackgroundKey() {
    ConfKey<Audience> key;
    key.Name = QStringLiteral("Background");
    key.Kind = ConfKind::Text;
    key.Get = [](const Audience& s) -> std::optional<ConfValue> {
        return s.Background.name(QColor::HexRgb);
    };
    key.Set = [](Audience& s, const ConfValue& v) {
        const QColor colour(std::get<QString>(v));
        if (!colour.isValid()) return false;
        s.Background = colour;
        return true;
    };
    return key;
}

// A file of ours names its format; anything else is not taken for settings.
const ConfGroup<Audience>& Group() {
    // Built on the first call and shared by every later load and save.
    static const ConfGroup<Audience> group{
        QStringLiteral("Audience"),
        {
            ConfFormat<Audience>(1),
            BackgroundKey(),
            ConfText("CurtainPicture", &Audience::CurtainPicture),
            ConfFlag("ShowStatus", &Audience::ShowStatus),
            ConfFlag("ShowCandidates", &Audience::ShowCandidates),
            ConfFlag("Open", &Audience::Open),
            ConfText("Screen", &Audience::Screen),
            ConfFlag("FullScreen", &Audience::FullScreen),
        }};
    return group;
}

}  // namespace

AudienceSettings LoadAudienceSettings(const QString& path) {
    return ReadConfGroup(path, Group());
}

bool SaveAudienceSettings(const QString& path, const AudienceSettings& s) {
    return WriteConfGroup(path, Group(), s);
}

}  // namespace velmoc
