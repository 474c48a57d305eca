// The board editor window: the operator paints a board on the 9 x 9 grid, chooses its start
// panel and sets its attack-chance timings, question limit and penalty. It works on a copy of
// the rule string and hands the new one back on OK; it never touches the game.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "ui/common/Prompter.h"
#include "ui/editor/EditLayout.h"
#include "ui/editor/EditModel.h"
#include "ui/editor/EditResult.h"

class QKeyEvent;

namespace velmoc {

class BoardEditorDialog : public QDialog {
    Q_OBJECT

  public:
    BoardEditorDialog(QWidget* parent, const std::string& ruleString, Prompter& prompter);

    const EditModel& Model() const { return model_; }
    // Set when the operator confirmed with OK.
    const std::optional<EditResult>& Result() const { return result_; }

    // The close box, Esc and cancelButton all come here: ask before discarding changes.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fill(const std::string& ruleString);
    void ConnectControls();

    void CellClick(int cell);
    void PaletteClick(int square);
    void StartPanelClick();
    void OkClick();

    bool NumberBoxKey(QWidget* next, QKeyEvent* key);
    bool PenaltyKey(QKeyEvent* key);
    // The timing box `object` is, or -1.
    int TimingBoxOf(const QObject* object) const;
    void TakeOverTimingBox(int box);
    void TakeOverLimitBox();
    void TakeOverOpenEdits();

    void ShowCell(int cell);
    void ShowNumbers();
    void ShowTimings();
    void ShowLimit();
    void ShowMode();
    QColor ButtonFace() const;

    EditModel model_;
    Prompter& prompter_;
    EditWidgets w_;
    std::optional<EditResult> result_;
};

}  // namespace velmoc
