/*
 * Builds the About window from placed controls: a frame, the application icon, two title labels
 * and the version. One OK button is both the default and the cancel button, so Enter and Esc
 * accept the dialog. The first time it is shown it beeps through the prompter, and RunAbout runs
 * it modally and ignores the result.
 */
#include "ui/dialogs/AboutDialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/common/DesignUnits.h"
#include "ui/common/Prompter.h"
#include "ui/common/WidgetLook.h"

namespace velmoc {

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height, const QFont& font) {
    auto* label = new QLabel(caption, parent);
    Place(label, name, left, top, width, height);
    label->setFont(font);
    // Plain text keeps the captions from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColor(label, Qt::black);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(Prompter& prompter, QWidget* parent)
    : FixedDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("バージョン情報"));
    SetClientSizeTwips(4710, 2865);

    Shape1 = new QFrame(this);
    Place(Shape1, "Shape1", 120, 120, 4455, 2175);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(1);
    SetTextColor(Shape1, Qt::black);  // the frame's line

    Image1 = new QLabel(this);
    Place(Image1, "Image1", 240, 240, 480, 480);
    Image1->setScaledContents(true);
    const int iconSide = TwipsToPixels(480);
    // The icon is asked for at the label's pixel size, and scaled contents stretch whatever pixmap
    // comes back to fill the label.
    Image1->setPixmap(QApplication::windowIcon().pixmap(iconSide, iconSide));

    titleLabel = NewLabel(this, "lblTitle", QStringLiteral("Velmo色"), 960, 240, 3525, 480,
                          DesignFont(ProportionalGothic(), 18));
    englishTitleLabel = NewLabel(this, "lblTitleE", QStringLiteral("VelmoColors"), 960, 720, 1845,
                                 240, DesignFont(ProportionalGothic(), 12));
    versionLabel =
        NewLabel(this, "lblVersion", VersionText(VELMOC_VERSION_MAJOR, VELMOC_VERSION_MINOR), 2880,
                 720, 1605, 345, DesignFont(ProportionalGothic(), 12, true, true));

    okButton = AddButton("cmdOK", tr("OK(&O)"), 3240, 2400, 1335, 375);
    SetDefaultButton(okButton);
    SetCancelButton(okButton);
    okButton->setFocus();
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString AboutDialog::VersionText(int major, int minor) {
    // The leading zero gives single digits two places and right(2) keeps the last two: minor 5
    // reads "05", minor 123 reads "23".
    const QString minorDigits = QStringLiteral("0") + QString::number(minor);
    return QStringLiteral("Version ") + QString::number(major) + QStringLiteral(".") +
           minorDigits.right(2);
}

void AboutDialog::showEvent(QShowEvent* event) {
    FixedDialog::showEvent(event);
    // The flag makes the beep sound once per dialog even if it is shown again; it comes after the
    // base class has handled the show.
    if (!beeped_) {
        beeped_ = true;
        prompter_.Beep();
    }
}

void RunAbout(QWidget* parent, Prompter& prompter) {
    AboutDialog dialog(prompter, parent);
    dialog.exec();
}

}  // namespace velmoc
