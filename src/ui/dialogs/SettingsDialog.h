// The settings dialog: sound effects, message boxes, animation speed and window size, and
// whether the change is also kept for the next start. It edits a copy of the play options the
// main window runs with; the main window applies what OK hands back.
#pragma once

#include <QSize>
#include <array>
#include <optional>

#include "game/PlayOptions.h"
#include "settings/ScreenFit.h"
#include "ui/dialogs/FixedDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velmoc {

struct ConfigResult {
    // The options the dialog was opened with, its four (sound, announcements, speed, window
    // size) as OK took them over; panel judgement passes through unchanged.
    PlayOptions Values;
    // "設定記憶(&M)" was checked: the values are also copied into the saved settings, which
    // the settings file receives at exit.
    bool KeepForNextStart = false;
};

class SettingsDialog : public FixedDialog {
    Q_OBJECT

  public:
    // `screenTwips` is the size of the screen in twips; it decides which sizes are offered.
    SettingsDialog(const PlayOptions& current, QSize screenTwips, QWidget* parent = nullptr);

    // What OK took over; meaningful once the dialog was accepted.
    const ConfigResult& Result() const { return result_; }

    // The largest window-size factor that the screen allows (LargestWindowSize).
    static float LargestFactor(QSize screenTwips);

  private:
    void Load(const PlayOptions& current, QSize screenTwips);
    void OnOk();

    QCheckBox* soundOnBox = nullptr;
    QCheckBox* announcementsBox = nullptr;
    QGroupBox* speedGroup = nullptr;
    std::array<QRadioButton*, kMaxSpeed - kMinSpeed + 1> speedOptions{};  // from kMinSpeed on
    QGroupBox* sizeGroup = nullptr;
    std::array<QRadioButton*, kWindowSizes.size()> sizeOptions{};  // in the order of kWindowSizes
    QCheckBox* rememberSettingsBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    ConfigResult result_;
};

// Shows the dialog modally over `parent`. The result on OK, nothing on cancel.
std::optional<ConfigResult> RunConfig(QWidget* parent, const PlayOptions& current,
                                      QSize screenTwips);

}  // namespace velmoc
