/*
 * Builds the settings dialog from design coordinates in twips: two check boxes, option groups for
 * speed and window size, a remember box, and OK and Cancel. Load copies the current options into
 * the result and the controls, then disables each size the screen cannot hold and moves a
 * selection off it. Tab reaches only the checked option of each group, and this is refreshed
 * whenever an option becomes checked. OnOk reads the controls back into the result, where fields
 * the dialog does not show keep what Load copied, and accepts. RunConfig returns the result only
 * on acceptance.
 */
#include "ui/dialogs/SettingsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/common/DesignUnits.h"

namespace velmoc {

namespace {

// The size options, indices into kWindowSizes.
constexpr int kSizeStandard = 0;
// These indices must follow the order of kWindowSizes, because sizeOptions is built in that order.
constexpr int kSizeMini = 1;
constexpr int kSize800 = 2;
constexpr int kSize1024 = 3;
constexpr int kSize1280 = 4;

// This style draws a wider check mark and gap than the design allowed for, so a caption could
// lose its last characters; the control grows to the right instead, into free space.
void FitCaption(QAbstractButton* button) {
    // The width only grows and never shrinks below the design width; the height is kept.
    button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width, int height) {
    auto* box = new QCheckBox(caption, parent);
    Place(box, name, left, top, width, height);
    box->setFont(DesignFont(ProportionalGothic(), kDialogFontPoints));
    FitCaption(box);
    return box;
}

QRadioButton* NewOption(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    // No font is set here; the option takes the font of its parent group.
    auto* option = new QRadioButton(caption, parent);
    Place(option, name, left, top, width, height);
    FitCaption(option);
    return option;
}

// Tab stops at the selected option of a group only, as on the platform the dialog was designed
// on; Qt would stop at whichever option of the group last had the focus.
void TabToSelected(const QWidget* group) {
    // This finds every option in the group at any depth. ClickFocus still lets a click focus an
    // unchecked option while Tab skips it.
    for (QRadioButton* option : group->findChildren<QRadioButton*>()) {
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

SettingsDialog::SettingsDialog(const PlayOptions& current, QSize screenTwips, QWidget* parent)
    : FixedDialog(parent) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(tr("設定"));
    SetClientSizeTwips(5910, 3585);

    soundOnBox = NewCheckBox(this, "chkSilent", tr("効果音(&S)"), 240, 120, 1215, 255);
    announcementsBox = NewCheckBox(this, "chkDialog", tr("ダイアログ(&D)"), 2160, 120, 1455, 255);

    speedGroup = new QGroupBox(tr("スピード"), this);
    Place(speedGroup, "fraSpeed", 120, 1200, 5655, 615);
    speedOptions[0] = NewOption(speedGroup, "optSpeed(1)", tr("標準(&N)"), 240, 240, 975, 255);
    speedOptions[1] = NewOption(speedGroup, "optSpeed(2)", tr("高速(&H)"), 2040, 240, 975, 255);
    speedOptions[2] = NewOption(speedGroup, "optSpeed(3)", tr("超高速(&U)"), 3840, 240, 1095, 255);

    sizeGroup = new QGroupBox(tr("画面サイズ"), this);
    Place(sizeGroup, "fraSize", 120, 1920, 5655, 975);
    sizeOptions[0] = NewOption(sizeGroup, "optSize(0)", tr("標準(横640)(&V)"), 240, 240, 1695, 255);
    sizeOptions[1] =
        NewOption(sizeGroup, "optSize(1)", tr("ミニサイズ(横320)(&L)"), 2040, 240, 2055, 255);
    sizeOptions[2] = NewOption(sizeGroup, "optSize(2)", tr("横800(&1)"), 240, 600, 1695, 255);
    sizeOptions[3] = NewOption(sizeGroup, "optSize(3)", tr("横1024(&2)"), 2040, 600, 1695, 255);
    sizeOptions[4] = NewOption(sizeGroup, "optSize(4)", tr("横1280(&3)"), 3840, 600, 1695, 255);

    rememberSettingsBox =
        NewCheckBox(this, "chkDefMemory", tr("設定記憶(&M)"), 120, 3240, 1335, 255);
    okButton = AddButton("cmdOK", tr("OK(&O)"), 3240, 3120, 1215, 375);
    cancelButton = AddButton("cmdCancel", tr("キャンセル(&C)"), 4560, 3120, 1215, 375);

    // Cancel first, so that it holds the focus when the dialog opens; the sizes come last.
    QWidget* order[] = {cancelButton,    soundOnBox,      announcementsBox,    speedOptions[0],
                        speedOptions[1], speedOptions[2], rememberSettingsBox, okButton,
                        sizeOptions[0],  sizeOptions[1],  sizeOptions[2],      sizeOptions[3],
                        sizeOptions[4]};
    // This chains neighbouring pairs: 13 widgets give 12 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    cancelButton->setFocus();

    connect(okButton, &QPushButton::clicked, this, &SettingsDialog::OnOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Load runs before the toggled connections exist, so its setChecked calls trigger no handler;
    // the call just below sets the tab stops once instead.
    Load(current, screenTwips);
    for (QGroupBox* group : {speedGroup, sizeGroup}) {
        TabToSelected(group);
        for (QRadioButton* option : group->findChildren<QRadioButton*>()) {
            // Only the newly checked option acts. The toggled(false) of the option it replaces is
            // ignored.
            connect(option, &QRadioButton::toggled, this, [group](bool checked) {
                if (checked) TabToSelected(group);
            });
        }
    }
}

float SettingsDialog::LargestFactor(QSize screenTwips) {
    // The screen's width and height are passed on unchanged.
    return LargestWindowSize({screenTwips.width(), screenTwips.height()});
}

void SettingsDialog::Load(const PlayOptions& current, QSize screenTwips) {
    // The whole options object is copied, so fields the dialog does not show pass through to OnOk
    // unchanged.
    result_.Values = current;
    soundOnBox->setChecked(current.SoundON);
    announcementsBox->setChecked(current.Dialog);

    // Standard speed is checked first as the fallback for an out-of-range Speed. In the exclusive
    // group, checking a later option clears it: a Speed of kMinSpeed + 1 checks option 1.
    speedOptions[0]->setChecked(true);
    const int speedIndex = current.Speed - kMinSpeed;
    if (speedIndex >= 0 && speedIndex < static_cast<int>(speedOptions.size())) {
        speedOptions[static_cast<std::size_t>(speedIndex)]->setChecked(true);
    }

    // Exact comparison on purpose: the factors are held as these very floats.
    int size = kSizeStandard;
    for (int i = 0; i < static_cast<int>(kWindowSizes.size()); ++i) {
        // The last match wins; with no match, the standard size stays selected.
        if (current.WindowSize == kWindowSizes[i]) size = i;
    }
    sizeOptions[size]->setChecked(true);

    // Each size the screen cannot hold hands its selection down to the next smaller one, so a
    // selection can fall through several steps.
    const float largest = LargestFactor(screenTwips);
    struct Fit {
        int Option;
        int Fallback;
    };
    constexpr Fit fits[] = {
        {kSize1280, kSize1024}, {kSize1024, kSize800}, {kSize800, kSizeStandard}};
    for (const Fit& fit : fits) {
        // A size fits when the largest factor equals it or exceeds it.
        const bool fitsScreen = !(largest < kWindowSizes[fit.Option]);
        if (!fitsScreen && sizeOptions[fit.Option]->isChecked()) {
            sizeOptions[fit.Fallback]->setChecked(true);
        }
        // This runs after the selection has been moved, so no disabled option is left checked.
        sizeOptions[fit.Option]->setEnabled(fitsScreen);
    }
    // Standard and mini are offered on every screen.
    sizeOptions[kSizeStandard]->setEnabled(true);
    sizeOptions[kSizeMini]->setEnabled(true);

    // The remember box always starts unchecked.
    rememberSettingsBox->setChecked(false);
}

void SettingsDialog::OnOk() {
    PlayOptions& v = result_.Values;
    v.SoundON = soundOnBox->isChecked();
    v.Dialog = announcementsBox->isChecked();
    // This is the fallback if no speed option is checked.
    v.Speed = kDefaultSpeed;
    for (std::size_t i = 0; i < speedOptions.size(); ++i) {
        if (speedOptions[i]->isChecked()) v.Speed = kMinSpeed + static_cast<int>(i);
    }
    // This is the fallback if no size option is checked.
    v.WindowSize = kWindowSizes[kSizeStandard];
    for (int i = 0; i < static_cast<int>(kWindowSizes.size()); ++i) {
        if (sizeOptions[i]->isChecked()) v.WindowSize = kWindowSizes[i];
    }
    result_.KeepForNextStart = rememberSettingsBox->isChecked();
    accept();
}

std::optional<ConfigResult> RunConfig(QWidget* parent, const PlayOptions& current,
                                      QSize screenTwips) {
    SettingsDialog dialog(current, screenTwips, parent);
    // The dialog lives on the stack; its result is copied into the optional before the dialog is
    // destroyed.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
