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
constexpr int kSizeMini = 1;
constexpr int kSize800 = 2;
constexpr int kSize1024 = 3;
constexpr int kSize1280 = 4;

// This style draws a wider check mark and gap than the design allowed for, so a caption could
// lose its last characters; the control grows to the right instead, into free space.
void FitCaption(QAbstractButton* button) {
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
    auto* option = new QRadioButton(caption, parent);
    Place(option, name, left, top, width, height);
    FitCaption(option);
    return option;
}

// Tab stops at the selected option of a group only, as on the platform the dialog was designed
// on; Qt would stop at whichever option of the group last had the focus.
void TabToSelected(const QWidget* group) {
    for (QRadioButton* option : group->findChildren<QRadioButton*>()) {
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

SettingsDialog::SettingsDialog(const ConfigValues& current, QSize screenTwips, QWidget* parent)
    : FixedDialog(parent) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(tr("設定"));
    SetClientSizeTwips(5910, 3585);

    chkSilent = NewCheckBox(this, "chkSilent", tr("効果音(&S)"), 240, 120, 1215, 255);
    chkDialog = NewCheckBox(this, "chkDialog", tr("ダイアログ(&D)"), 2160, 120, 1455, 255);

    fraSpeed = new QGroupBox(tr("スピード"), this);
    Place(fraSpeed, "fraSpeed", 120, 1200, 5655, 615);
    optSpeed[1] = NewOption(fraSpeed, "optSpeed(1)", tr("標準(&N)"), 240, 240, 975, 255);
    optSpeed[2] = NewOption(fraSpeed, "optSpeed(2)", tr("高速(&H)"), 2040, 240, 975, 255);
    optSpeed[3] = NewOption(fraSpeed, "optSpeed(3)", tr("超高速(&U)"), 3840, 240, 1095, 255);

    fraSize = new QGroupBox(tr("画面サイズ"), this);
    Place(fraSize, "fraSize", 120, 1920, 5655, 975);
    optSize[0] = NewOption(fraSize, "optSize(0)", tr("標準(横640)(&V)"), 240, 240, 1695, 255);
    optSize[1] =
        NewOption(fraSize, "optSize(1)", tr("ミニサイズ(横320)(&L)"), 2040, 240, 2055, 255);
    optSize[2] = NewOption(fraSize, "optSize(2)", tr("横800(&1)"), 240, 600, 1695, 255);
    optSize[3] = NewOption(fraSize, "optSize(3)", tr("横1024(&2)"), 2040, 600, 1695, 255);
    optSize[4] = NewOption(fraSize, "optSize(4)", tr("横1280(&3)"), 3840, 600, 1695, 255);

    chkDefMemory = NewCheckBox(this, "chkDefMemory", tr("設定記憶(&M)"), 120, 3240, 1335, 255);
    cmdOK = AddButton("cmdOK", tr("OK(&O)"), 3240, 3120, 1215, 375);
    cmdCancel = AddButton("cmdCancel", tr("キャンセル(&C)"), 4560, 3120, 1215, 375);

    // Cancel first, so that it holds the focus when the dialog opens; the sizes come last.
    QWidget* order[] = {cmdCancel,   chkSilent,    chkDialog, optSpeed[1], optSpeed[2],
                        optSpeed[3], chkDefMemory, cmdOK,     optSize[0],  optSize[1],
                        optSize[2],  optSize[3],   optSize[4]};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    cmdCancel->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &SettingsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    Load(current, screenTwips);
    for (QGroupBox* group : {fraSpeed, fraSize}) {
        TabToSelected(group);
        for (QRadioButton* option : group->findChildren<QRadioButton*>()) {
            connect(option, &QRadioButton::toggled, this, [group](bool checked) {
                if (checked) TabToSelected(group);
            });
        }
    }
}

float SettingsDialog::LargestFactor(QSize screenTwips) {
    return LargestWindowSize({screenTwips.width(), screenTwips.height()});
}

void SettingsDialog::Load(const ConfigValues& current, QSize screenTwips) {
    chkSilent->setChecked(current.SoundON);
    chkDialog->setChecked(current.Dialog);

    optSpeed[1]->setChecked(true);
    if (current.Speed >= 1 && current.Speed <= 3) optSpeed[current.Speed]->setChecked(true);

    // Exact comparison on purpose: the factors are held as these very floats.
    int size = kSizeStandard;
    for (int i = 0; i < static_cast<int>(kWindowSizes.size()); ++i) {
        if (current.WindowSize == kWindowSizes[i]) size = i;
    }
    optSize[size]->setChecked(true);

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
        const bool fitsScreen = !(largest < kWindowSizes[fit.Option]);
        if (!fitsScreen && optSize[fit.Option]->isChecked()) {
            optSize[fit.Fallback]->setChecked(true);
        }
        optSize[fit.Option]->setEnabled(fitsScreen);
    }
    optSize[kSizeStandard]->setEnabled(true);
    optSize[kSizeMini]->setEnabled(true);

    chkDefMemory->setChecked(false);
}

void SettingsDialog::cmdOK_Click() {
    ConfigValues& v = result_.Values;
    v.SoundON = chkSilent->isChecked();
    v.Dialog = chkDialog->isChecked();
    v.Speed = 1;
    for (int n = 1; n <= 3; ++n) {
        if (optSpeed[n]->isChecked()) v.Speed = n;
    }
    v.WindowSize = kWindowSizes[kSizeStandard];
    for (int i = 0; i < static_cast<int>(kWindowSizes.size()); ++i) {
        if (optSize[i]->isChecked()) v.WindowSize = kWindowSizes[i];
    }
    result_.KeepForNextStart = chkDefMemory->isChecked();
    accept();
}

std::optional<ConfigResult> RunConfig(QWidget* parent, const ConfigValues& current,
                                      QSize screenTwips) {
    SettingsDialog dialog(current, screenTwips, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
