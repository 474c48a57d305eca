// The player names dialog: one row per player with the name being edited. It edits a copy of
// the names; the main window applies what OK hands back to the game and to its windows.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/Constants.h"
#include "ui/dialogs/FixedDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmoc {

class Prompter;

struct NameValues {
    std::array<std::string, kPlayerCount> PlayerName{};  // UTF-8, by player index
};

class PlayerNamesDialog : public FixedDialog {
    Q_OBJECT

  public:
    static constexpr int kRows = 8;  // rows built; the first kPlayerCount are shown

    PlayerNamesDialog(const NameValues& current, Prompter& prompter, QWidget* parent = nullptr);

    // The names taken over by a confirmed OK.
    const NameValues& Result() const { return result_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Load(const NameValues& current);
    void OnNameEntered(int row);
    void OnOk();

    QLabel* captionLabel = nullptr;
    // Row i is player index i, named by its number: "txtName(1)" is row 0. The hidden design
    // templates the rows are made from are "lblName(0)" and "txtName(0)".
    std::array<QLabel*, kRows> nameLabels{};
    std::array<QLineEdit*, kRows> nameEdits{};
    QLabel* nameLabelTemplate = nullptr;
    QLineEdit* nameEditTemplate = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    int playerCount_ = kPlayerCount;
    NameValues result_;
    Prompter& prompter_;
};

// Shows the dialog modally over `parent`. The new names on a confirmed OK, nothing on cancel.
std::optional<NameValues> RunPname(QWidget* parent, const NameValues& current, Prompter& prompter);

}  // namespace velmoc
