#include "ui/dialogs/RuleChangeDialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "game/Constants.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/Prompter.h"

namespace velmoc {

namespace {

constexpr char16_t kFirstPrintable = 32;
constexpr char16_t kDelete = 127;

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height) {
    auto* label = new QLabel(caption, parent);
    Place(label, name, left, top, width, height);
    label->setFont(DesignFont(ProportionalGothic(), kDialogFontPoints));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

RuleChangeDialog::RuleChangeDialog(const RuleValues& current, int snapshotIndex, Prompter& prompter,
                                   QWidget* parent)
    : FixedDialog(parent), snapshotIndex_(snapshotIndex), prompter_(prompter) {
    setObjectName(QStringLiteral("frmConfigR"));
    setWindowTitle(tr("ルール変更"));
    SetClientSizeTwips(2760, 1425);

    captionLabels[2] = NewLabel(this, "lblCfg(2)", tr("総問題数制限(&L)"), 120, 120, 1455, 255);
    limitEdit = new QLineEdit(this);
    Place(limitEdit, "txtLimQ", 2160, 120, 495, 270);
    limitEdit->setAlignment(Qt::AlignRight);
    // Digits only: an input method would hand over full-width digits the key filter never sees.
    limitEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    limitEdit->setInputMethodHints(Qt::ImhDigitsOnly);
    captionLabels[2]->setBuddy(limitEdit);

    captionLabels[3] =
        NewLabel(this, "lblCfg(3)", tr("誤答時のペナルティ(&P)"), 120, 480, 1935, 255);
    penaltyBox = new QComboBox(this);
    Place(penaltyBox, "cboPty", 2160, 480, 495, 300);
    for (int n = 0; n <= kMaxPenalty; ++n) penaltyBox->addItem(QString::number(n));
    captionLabels[3]->setBuddy(penaltyBox);

    okButton = AddButton("cmdOK", tr("OK(&O)"), 120, 960, 1215, 375);
    cancelButton = AddButton("cmdCancel", tr("キャンセル(&C)"), 1440, 960, 1215, 375);

    setTabOrder(limitEdit, penaltyBox);
    setTabOrder(penaltyBox, okButton);
    setTabOrder(okButton, cancelButton);

    LimitWork = current.LimQ;
    limitEdit->setText(QString::number(LimitWork));
    limitEdit->selectAll();
    PtyWork = std::clamp(current.Pty, 0, kMaxPenalty);
    penaltyBox->setCurrentIndex(PtyWork);
    limitEdit->setFocus();

    limitEdit->installEventFilter(this);
    penaltyBox->installEventFilter(this);
    connect(penaltyBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) PtyWork = index;
    });
    connect(okButton, &QPushButton::clicked, this, &RuleChangeDialog::OnOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

int RuleChangeDialog::CorrectedLimit(const QString& text, int snapshotIndex) {
    // Digits beyond the cap change nothing, so reading stops there and cannot overflow.
    int limit = 0;
    for (QChar c : text) {
        if (!IsAsciiDigit(c) || limit > kMaxQuestions) break;
        limit = limit * 10 + (c.unicode() - u'0');
    }
    // An empty or zero limit means no limit in practice: the highest the history allows.
    if (limit == 0) limit = kMaxQuestions + 1;
    if (limit > kMaxQuestions) limit = kMaxQuestions;
    return std::max(limit, snapshotIndex + kMinQuestionsLeft);
}

bool RuleChangeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == limitEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                penaltyBox->setFocus(Qt::TabFocusReason);
                return true;
            }
            return LimitKeyRefused(key->text());
        }
        if (event->type() == QEvent::FocusOut) {
            // Switching to another window is not leaving the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                OnLimitEdited();
            }
        }
    } else if (watched == penaltyBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return PenaltyKeyHandled(key->key(), key->text());
    }
    return FixedDialog::eventFilter(watched, event);
}

// Returns true when the key is refused.
bool RuleChangeDialog::LimitKeyRefused(const QString& text) {
    // Keys without a character (arrows, Home, ...) carry an empty text and pass.
    const bool allowed = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < kFirstPrintable || c.unicode() == kDelete || IsAsciiDigit(c);
    });
    if (allowed) return false;
    prompter_.Beep();
    return true;
}

// Returns true when the key was handled here.
bool RuleChangeDialog::PenaltyKeyHandled(int key, const QString& text) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        okButton->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (text.size() == 1 && IsAsciiDigit(text.front())) {
        penaltyBox->setCurrentIndex(text.front().unicode() - u'0');
        return true;
    }
    return false;
}

void RuleChangeDialog::OnLimitEdited() {
    LimitWork = CorrectedLimit(limitEdit->text(), snapshotIndex_);
    limitEdit->setText(QString::number(LimitWork));
    limitEdit->selectAll();
}

void RuleChangeDialog::OnOk() {
    // A button pressed by its access key leaves the focus in the box, so the box is checked
    // here as well; checking a checked limit changes nothing.
    OnLimitEdited();
    accept();
}

std::optional<RuleValues> RunConfigR(QWidget* parent, const RuleValues& current, int snapshotIndex,
                                     Prompter& prompter) {
    RuleChangeDialog dialog(current, snapshotIndex, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
