// The rule change dialog: the question limit and the penalty for the game in progress. The
// change is temporary; the main window hands the result to the game, never to the rule string.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "ui/dialogs/FixedDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmoc {

class Prompter;

struct RuleValues {
    int LimQ = 0;  // the question limit
    int Pty = 0;   // questions sat out after a wrong answer, 0..9
};

class RuleChangeDialog : public FixedDialog {
    Q_OBJECT

  public:
    static constexpr int kMaxPenalty = 9;
    // The limit always leaves this many more questions than have been started.
    static constexpr int kMinQuestionsLeft = 10;

    // `snapshotIndex` is the game's SnapshotIndex (questions finished + 1).
    RuleChangeDialog(const RuleValues& current, int snapshotIndex, Prompter& prompter,
                     QWidget* parent = nullptr);

    // The values as edited; what OK hands back.
    RuleValues Result() const { return {LimitWork, PtyWork}; }

    // The limit that a typed text stands for: the number it begins with, 0 and empty read as
    // no limit, capped below the history's end, and at least ten questions ahead.
    static int CorrectedLimit(const QString& text, int snapshotIndex);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool LimitKeyRefused(const QString& text);
    bool PenaltyKeyHandled(int key, const QString& text);
    void OnLimitEdited();
    void OnOk();

    std::array<QLabel*, 4> captionLabels{};  // index 2 and 3 are used
    QLineEdit* limitEdit = nullptr;
    QComboBox* penaltyBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    int LimitWork = 0;
    int PtyWork = 0;
    int snapshotIndex_ = 1;
    Prompter& prompter_;
};

// Shows the dialog modally over `parent`. The new rules on OK, nothing on cancel.
std::optional<RuleValues> RunConfigR(QWidget* parent, const RuleValues& current, int snapshotIndex,
                                     Prompter& prompter);

}  // namespace velmoc
