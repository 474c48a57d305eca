// The results window: questions finished, throughs, remaining panels and each player's right
// and wrong answers. It is modeless and stays open beside the board; the main window keeps
// one, refreshes it with InfoRef after every change of the game while it is open, and keeps
// the position that Closed reports in the settings.
#pragma once

#include <QPoint>
#include <array>

#include "game/Constants.h"
#include "ui/dialogs/FixedDialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace velmoc {

struct GameState;

class ResultsWindow : public FixedDialog {
    Q_OBJECT

  public:
    explicit ResultsWindow(QWidget* parent = nullptr);

    // Shows the window at `positionTwips` (screen coordinates) with the game's numbers. When
    // it is open already, it only comes to the front and stays where it is.
    void Open(QPoint positionTwips, const GameState& state);
    // Every value again from the game.
    void InfoRef(const GameState& state);
    // Open from Open until it is closed; hiding it around a rebuild of the main window does
    // not close it.
    bool InfoOpen() const { return open_; }
    // The window's place on the screen in twips, each coordinate within 16 bits.
    QPoint PositionTwips() const;
    // The last question's buzzes, one a line, below the figures; empty hides them and gives
    // the window its usual size.
    void ShowBuzzOrder(const QString& text);

  signals:
    // The window was closed, by its button, its close box or close(); `positionTwips` is
    // where it stood.
    void Closed(QPoint positionTwips);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* questionNumberLabel = nullptr;
    std::array<QLabel*, 7> captionLabels{};
    QLabel* remainingPanelsLabel = nullptr;
    QLabel* throughCountLabel = nullptr;
    QFrame* Line1 = nullptr;
    // By player index, named by the player's number: "lblName(1)" is index 0.
    std::array<QLabel*, kPlayerCount> nameLabels{};
    std::array<QLabel*, kPlayerCount> correctCountLabels{};
    std::array<QLabel*, kPlayerCount> wrongCountLabels{};
    QPushButton* closeButton = nullptr;
    QLabel* buzzOrderLabel = nullptr;

    bool open_ = false;
};

}  // namespace velmoc
