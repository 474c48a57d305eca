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

    lblCfg[2] = NewLabel(this, "lblCfg(2)", tr("総問題数制限(&L)"), 120, 120, 1455, 255);
    txtLimQ = new QLineEdit(this);
    Place(txtLimQ, "txtLimQ", 2160, 120, 495, 270);
    txtLimQ->setAlignment(Qt::AlignRight);
    // Digits only: an input method would hand over full-width digits the key filter never sees.
    txtLimQ->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtLimQ->setInputMethodHints(Qt::ImhDigitsOnly);
    lblCfg[2]->setBuddy(txtLimQ);

    lblCfg[3] = NewLabel(this, "lblCfg(3)", tr("誤答時のペナルティ(&P)"), 120, 480, 1935, 255);
    cboPty = new QComboBox(this);
    Place(cboPty, "cboPty", 2160, 480, 495, 300);
    for (int n = 0; n <= kMaxPenalty; ++n) cboPty->addItem(QString::number(n));
    lblCfg[3]->setBuddy(cboPty);

    cmdOK = AddButton("cmdOK", tr("OK(&O)"), 120, 960, 1215, 375);
    cmdCancel = AddButton("cmdCancel", tr("キャンセル(&C)"), 1440, 960, 1215, 375);

    setTabOrder(txtLimQ, cboPty);
    setTabOrder(cboPty, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    LimitWork = current.LimQ;
    txtLimQ->setText(QString::number(LimitWork));
    txtLimQ->selectAll();
    PtyWork = std::clamp(current.Pty, 0, kMaxPenalty);
    cboPty->setCurrentIndex(PtyWork);
    txtLimQ->setFocus();

    txtLimQ->installEventFilter(this);
    cboPty->installEventFilter(this);
    connect(cboPty, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) PtyWork = index;
    });
    connect(cmdOK, &QPushButton::clicked, this, &RuleChangeDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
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
    if (watched == txtLimQ) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cboPty->setFocus(Qt::TabFocusReason);
                return true;
            }
            return txtLimQ_KeyPress(key->text());
        }
        if (event->type() == QEvent::FocusOut) {
            // Switching to another window is not leaving the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                txtLimQ_LostFocus();
            }
        }
    } else if (watched == cboPty && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return cboPty_KeyPress(key->key(), key->text());
    }
    return FixedDialog::eventFilter(watched, event);
}

// Returns true when the key is refused.
bool RuleChangeDialog::txtLimQ_KeyPress(const QString& text) {
    // Keys without a character (arrows, Home, ...) carry an empty text and pass.
    const bool allowed = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < kFirstPrintable || c.unicode() == kDelete || IsAsciiDigit(c);
    });
    if (allowed) return false;
    prompter_.Beep();
    return true;
}

// Returns true when the key was handled here.
bool RuleChangeDialog::cboPty_KeyPress(int key, const QString& text) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        cmdOK->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (text.size() == 1 && IsAsciiDigit(text.front())) {
        cboPty->setCurrentIndex(text.front().unicode() - u'0');
        return true;
    }
    return false;
}

void RuleChangeDialog::txtLimQ_LostFocus() {
    LimitWork = CorrectedLimit(txtLimQ->text(), snapshotIndex_);
    txtLimQ->setText(QString::number(LimitWork));
    txtLimQ->selectAll();
}

void RuleChangeDialog::cmdOK_Click() {
    // A button pressed by its access key leaves the focus in the box, so the box is checked
    // here as well; checking a checked limit changes nothing.
    txtLimQ_LostFocus();
    accept();
}

std::optional<RuleValues> RunConfigR(QWidget* parent, const RuleValues& current, int snapshotIndex,
                                     Prompter& prompter) {
    RuleChangeDialog dialog(current, snapshotIndex, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
