/*
 * Gives the board editor window its behaviour, working on widgets from BuildEditWidgets and state
 * in EditModel. Clicks and key presses become model calls, and each model change is followed by
 * the Show method that redraws the affected cells, numbers, timings, limit or mode. Values typed
 * into number boxes reach the model only when the focus leaves a box (through the event filter) or
 * when OK or cancel takes them over. OK runs a fixed sequence: count takeable panels, settle
 * timings, raise the limit, then confirm a summary before storing the rebuilt rule string in
 * result_. Cancel asks before discarding only when the model is dirty.
 */
#include "ui/editor/BoardEditorDialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "game/ColorTable.h"
#include "ui/common/ClickableFrame.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/WidgetLook.h"

namespace velmoc {

namespace {

// Returned by TimingBoxOf for an object that is none of the timing boxes.
constexpr int kNoTimingBox = -1;

// Translated where they are shown (tr), once the interface's language is set.
const char* const kEndTitle = QT_TRANSLATE_NOOP("velmoc::BoardEditorDialog", "エディット終了");
const char* const kErrorTitle = QT_TRANSLATE_NOOP("velmoc::BoardEditorDialog", "エラー");
const char* const kNoTakeablePanel =
    QT_TRANSLATE_NOOP("velmoc::BoardEditorDialog", "取れるパネルがありません。");
const char* const kDiscardQuestion =
    QT_TRANSLATE_NOOP("velmoc::BoardEditorDialog", "変更内容は破棄されます。よろしいですか？");

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

// Qt reports the main keyboard's Return and the keypad's Enter as different keys; both count as
// Enter here.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The character a key press types, or 0 for a key that types none (arrows, function keys) or
// that acts as a command (Alt with a letter is an access key).
char32_t TypedCharacter(const QKeyEvent* key) {
    if (key->modifiers() & Qt::AltModifier) return 0;
    // Only the first code point of the key's text is used; a key with empty text, such as a bare
    // modifier, yields 0.
    const QList<uint> chars = key->text().toUcs4();
    return chars.isEmpty() ? 0 : static_cast<char32_t>(chars.front());
}

// LostFocus is about the focus moving inside the window; another window becoming active, or a
// context menu opening, leaves the box still the window's focus.
bool IsLostFocus(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    // The cast is valid because the event type was checked to be FocusOut just above.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// w_ is built in the initializer list because Fill and ConnectControls index into it; prompter_ is
// a reference, so the Prompter must outlive the dialog.
BoardEditorDialog::BoardEditorDialog(QWidget* parent, const std::string& ruleString,
                                     Prompter& prompter)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter),
      w_(BuildEditWidgets(*this)) {
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(tr("エディット"));
    setModal(true);
    // Filling before the signals are connected keeps the penalty box's index changes during Fill
    // away from TakeOverPenalty, so the model starts clean.
    Fill(ruleString);
    ConnectControls();
    w_.attackEdits[0]->setFocus();
}

void BoardEditorDialog::Fill(const std::string& ruleString) {
    // Load returns how many timings the rule string holds; boxes past that count stay empty, so an
    // attack count of 3 fills boxes 0..2 only.
    const int attackCount = model_.Load(ruleString);
    for (int cell = 0; cell < kMaxPanels; ++cell) ShowCell(cell);
    ShowNumbers();

    for (int box = 0; box < kMaxAttacks; ++box) {
        w_.attackEdits[box]->setText(box < attackCount ? QString::number(model_.EdtAtQ[box])
                                                       : QString());
    }
    ShowLimit();
    // The box that takes the focus first starts with its text selected; the others select
    // theirs when the focus moves in.
    w_.attackEdits[0]->selectAll();

    // Items 0..kMaxPty make the item index equal the penalty value, which PenaltyKey and the
    // currentIndexChanged handler rely on.
    for (int pty = 0; pty <= kMaxPty; ++pty) w_.penaltyBox->addItem(QString::number(pty));
    w_.penaltyBox->setCurrentIndex(model_.EdtPty);

    const auto& colors = ColorTable();
    for (int n = 0; n < kPaletteSquares; ++n) {
        ClickableFrame* square = w_.paletteSquares[n];
        // The no-colour square shows grey and the erase square the button face; every other square
        // takes its colour from ColorTable at its own index.
        if (n == kEmptyCell) {
            SetBackground(square, ColorFromBgr(kNoColorSwatchRgb));
        } else if (n == kEraseSquare) {
            SetBackground(square, ButtonFace());
        } else {
            SetBackground(square, ColorFromBgr(colors[static_cast<std::size_t>(n)].ColorRgb));
        }
        square->setToolTip(ShownText(PaletteTip(n)));
    }
    SetBackground(w_.chosenColorFrame, ColorFromBgr(kNoColorSwatchRgb));
    w_.chosenColorLabel->setText(ShownText(PaletteTip(kEmptyCell)));
    ShowMode();
}

void BoardEditorDialog::ConnectControls() {
    for (int cell = 0; cell < kMaxPanels; ++cell) {
        // cell is captured by value, so each frame's click reports its own index.
        connect(w_.panelFrames[cell], &ClickableFrame::clicked, this,
                [this, cell] { CellClick(cell); });
    }
    for (int n = 0; n < kPaletteSquares; ++n) {
        connect(w_.paletteSquares[n], &ClickableFrame::clicked, this,
                [this, n] { PaletteClick(n); });
    }
    connect(w_.startPanelButton, &QPushButton::clicked, this, &BoardEditorDialog::StartPanelClick);
    connect(w_.okButton, &QPushButton::clicked, this, &BoardEditorDialog::OkClick);
    connect(w_.cancelButton, &QPushButton::clicked, this, &BoardEditorDialog::reject);
    // Whichever way the shown penalty changes (mouse, arrow keys, a digit), it is taken over.
    connect(w_.penaltyBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.TakeOverPenalty(index); });

    // eventFilter tells the watched widgets apart by pointer.
    for (int box = 0; box < kMaxAttacks; ++box) w_.attackEdits[box]->installEventFilter(this);
    w_.limitEdit->installEventFilter(this);
    w_.penaltyBox->installEventFilter(this);
    w_.startPanelButton->installEventFilter(this);
    w_.okButton->installEventFilter(this);
    w_.cancelButton->installEventFilter(this);
}

bool BoardEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int box = TimingBoxOf(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in any timing box moves straight to the limit box, and Enter in the limit box
        // moves to the penalty box.
        if (box != kNoTimingBox || watched == w_.limitEdit) {
            return NumberBoxKey(
                box != kNoTimingBox ? w_.limitEdit : static_cast<QWidget*>(w_.penaltyBox), key);
        }
        if (watched == w_.penaltyBox) return PenaltyKey(key);
        // Enter on a focused push button clicks it and is consumed, so it never reaches the
        // dialog.
        if (auto* button = qobject_cast<QPushButton*>(watched); button && IsEnter(key)) {
            button->click();
            return true;
        }
    } else if (IsLostFocus(event)) {
        // Focus loss on a timing box only updates the dirty flag; on the limit box it also clamps
        // the value and rewrites the box if it changed.
        if (box != kNoTimingBox) TakeOverTimingBox(box);
        if (watched == w_.limitEdit) TakeOverLimitBox();
    }
    return QDialog::eventFilter(watched, event);
}

bool BoardEditorDialog::NumberBoxKey(QWidget* next, QKeyEvent* key) {
    if (IsEnter(key)) {
        next->setFocus(Qt::TabFocusReason);  // moving on selects the next box's text
        return true;
    }
    const char32_t ch = TypedCharacter(key);
    // Keys that type nothing, or that FilterNumberKey passes, go on to the line edit; any other
    // character is swallowed with a beep, so 'a' beeps while '7' and Backspace pass.
    if (ch == 0 || FilterNumberKey(ch) != BoxKey::Drop) return false;
    prompter_.Beep();
    return true;
}

bool BoardEditorDialog::PenaltyKey(QKeyEvent* key) {
    if (IsEnter(key)) {
        // Enter in the penalty box ends the Enter chain on OK.
        w_.okButton->setFocus(Qt::TabFocusReason);
        return true;
    }
    const char32_t ch = TypedCharacter(key);
    // A digit picks the item with that index directly, '3' choosing penalty 3; other keys are left
    // to the combo box.
    if (ch < U'0' || ch > U'9') return false;
    w_.penaltyBox->setCurrentIndex(static_cast<int>(ch - U'0'));  // taken over by the signal
    return true;
}

int BoardEditorDialog::TimingBoxOf(const QObject* object) const {
    for (int box = 0; box < kMaxAttacks; ++box) {
        if (w_.attackEdits[box] == object) return box;
    }
    return kNoTimingBox;
}

void BoardEditorDialog::TakeOverTimingBox(int box) {
    // Only the dirty flag changes here; the boxes' texts are read into the model at OK by
    // SettleTimings.
    model_.TakeOverTiming(box, w_.attackEdits[box]->text().toStdString());
}

void BoardEditorDialog::TakeOverLimitBox() {
    // The box is rewritten only when the value changed, so a limit raised to its floor or cut to
    // its cap shows as soon as the focus leaves.
    if (model_.TakeOverLimit(w_.limitEdit->text().toStdString())) ShowLimit();
}

void BoardEditorDialog::TakeOverOpenEdits() {
    // A box still holding the focus has not had its value taken over yet.
    for (int box = 0; box < kMaxAttacks; ++box) TakeOverTimingBox(box);
    TakeOverLimitBox();
}

void BoardEditorDialog::CellClick(int cell) {
    model_.ClickCell(cell);
    ShowCell(cell);
    // Every number is redrawn, since painting or erasing one cell can renumber all the cells after
    // it.
    ShowNumbers();
}

void BoardEditorDialog::PaletteClick(int square) {
    model_.ChoosePaletteSquare(square);
    // The erase square shows the button face, the same look as a cell without a panel.
    SetBackground(w_.chosenColorFrame,
                  square == kEraseSquare
                      ? ButtonFace()
                      : ColorFromBgr(ColorTable()[static_cast<std::size_t>(square)].ColorRgb));
    w_.chosenColorLabel->setText(ShownText(PaletteTip(square)));
}

void BoardEditorDialog::StartPanelClick() {
    // One button toggles the mode: in paint mode it clears the start cell and waits for a cell
    // click; otherwise it returns to painting.
    if (model_.PaintMode) {
        model_.BeginStartChoice();
        ShowNumbers();
    } else {
        model_.EndStartChoice();
    }
    ShowMode();
}

void BoardEditorDialog::OkClick() {
    // An access key can press OK while the limit box still holds the focus.
    TakeOverLimitBox();
    // OK pressed while a start panel is being chosen ends that choice, as pressing the button
    // again would.
    if (!model_.PaintMode) {
        model_.EndStartChoice();
        ShowMode();
    }
    // CountTakeable must run before SettleTimings and RaiseLimit, which read the count it stores;
    // with no takeable panel the editor stays open after the warning.
    if (model_.CountTakeable() == 0) {
        prompter_.Message(tr(kErrorTitle), tr(kNoTakeablePanel), PromptIcon::Warning);
        return;
    }
    // A start cell that is not takeable is dropped, and numbers are redrawn only when that
    // happened.
    if (model_.DropUnusableStartCell()) ShowNumbers();

    std::array<std::string, kMaxAttacks> boxes;
    // Timings come from the boxes' current texts, so with 20 takeable panels the texts "5", "15",
    // "0", "25" and empty boxes settle to 15 and 5 with an attack count of 2.
    for (int box = 0; box < kMaxAttacks; ++box)
        boxes[box] = w_.attackEdits[box]->text().toStdString();
    model_.SettleTimings(boxes);
    // The boxes show the sorted, cleaned timings even if the operator then declines the summary.
    ShowTimings();
    // RaiseLimit uses the new attack count: in the example above, a limit below 22 becomes 22.
    model_.RaiseLimit();
    ShowLimit();

    // Declining the summary leaves the dialog open with the settled values already shown.
    if (!prompter_.Confirm(tr(kEndTitle), ToQString(model_.Summary()), PromptIcon::Question,
                           PromptDefault::Ok)) {
        return;
    }
    // result_ is set only here, so Result() stays empty on every other way out.
    result_ = EditResult{true, model_.BuildRuleString()};
    model_.EdtDirty = false;
    QDialog::accept();
}

void BoardEditorDialog::reject() {
    TakeOverOpenEdits();
    // TakeOverOpenEdits runs first so text still in a focused box counts as a change; declining
    // the question keeps the editor open.
    if (model_.EdtDirty && !prompter_.Confirm(tr(kEndTitle), tr(kDiscardQuestion),
                                              PromptIcon::Warning, PromptDefault::Ok)) {
        return;
    }
    QDialog::reject();
}

void BoardEditorDialog::ShowCell(int cell) {
    const int value = model_.EdtColor[cell];
    // Cells the model counts as panels take the ColorTable colour at the cell's value; other cells
    // show the button face.
    SetBackground(w_.panelFrames[cell],
                  model_.IsPanel(cell)
                      ? ColorFromBgr(ColorTable()[static_cast<std::size_t>(value)].ColorRgb)
                      : ButtonFace());
}

void BoardEditorDialog::ShowNumbers() {
    for (int cell = 0; cell < kMaxPanels; ++cell) {
        QLabel* label = w_.panelNumberLabels[cell];
        const int number = model_.EdtNo[cell];
        // A number of 0 shows no text; the start cell's number is drawn in kStartNumberRgb, the
        // others in black.
        label->setText(number > 0 ? QString::number(number) : QString());
        SetTextColor(label,
                     cell == model_.StartCell ? ColorFromBgr(kStartNumberRgb) : QColor(Qt::black));
    }
}

void BoardEditorDialog::ShowTimings() {
    for (int box = 0; box < kMaxAttacks; ++box) {
        // TimingText gives an empty string for a negative timing, so cleared boxes show empty.
        w_.attackEdits[box]->setText(QString::fromStdString(model_.TimingText(box)));
    }
}

void BoardEditorDialog::ShowLimit() {
    w_.limitEdit->setText(QString::number(model_.EdtLimQ));
}

void BoardEditorDialog::ShowMode() {
    const bool painting = model_.PaintMode;
    // captionLabels[7] holds the mode hint; in start-choice mode the chosen-colour swatch and its
    // label are hidden.
    w_.captionLabels[7]->setText(painting ? tr("黄数字 = 最初に取るパネル")
                                          : tr("最初に取るパネルをクリックして下さい"));
    w_.startPanelButton->setText(painting ? tr("変更(&S)") : tr("決定(&S)"));
    w_.chosenColorFrame->setVisible(painting);
    w_.chosenColorLabel->setVisible(painting);
}

QColor BoardEditorDialog::ButtonFace() const {
    // Taken from the dialog's palette, so panel-less cells and the erase swatch follow the current
    // style.
    return palette().color(QPalette::Button);
}

}  // namespace velmoc
