// The controls of the main window. Panels and score boxes are arrays indexed from 1; element 0
// of each is the hidden design template the others are created from. Every control carries
// its design name (and index) as its objectName: "picPanel5", "lblSc2", "cmdThru".
#pragma once

#include <array>

#include "game/Constants.h"

class QLabel;
class QPushButton;
class QTimer;
class QWidget;
class QFrame;

namespace velmoc {

class ClickableFrame;

struct MainControls {
    QWidget* Surface = nullptr;  // the client area that holds everything below

    std::array<ClickableFrame*, kMaxPanels + 1> panelFrames{};
    std::array<QLabel*, kMaxPanels + 1> panelNumberLabels{};
    std::array<QLabel*, kMaxPanels + 1> panelColorLabels{};

    std::array<ClickableFrame*, kPlayerCount + 1> scoreBoxes{};
    std::array<QLabel*, kPlayerCount + 1> playerColorLabels{};
    std::array<QLabel*, kPlayerCount + 1> playerNameLabels{};
    std::array<QLabel*, kPlayerCount + 1> restMarkLabels{};
    std::array<QFrame*, kPlayerCount + 1> scoreFrames{};
    std::array<QLabel*, kPlayerCount + 1> scoreLabels{};

    QLabel* statusLabel = nullptr;
    QLabel* typedPanelCaption = nullptr;
    QLabel* typedPanelLabel = nullptr;

    QPushButton* throughButton = nullptr;
    QPushButton* jingleButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* wrongButton = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;

    QTimer* flashTimer = nullptr;
    QTimer* attackTimer = nullptr;
};

// Creates every control in `surface` with its design values, then panels 1..81 and score
// boxes 1..3 from their templates, all hidden until the layout places them. The timers are
// children of `owner`.
MainControls CreateMainControls(QWidget* owner, QWidget* surface);

}  // namespace velmoc
