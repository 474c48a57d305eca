// The controls of the main window. Panels and score boxes are arrays indexed like the engine's
// panels and players, from 0; they are created from hidden design templates. Every control
// carries its design name (and the number the operator knows, 0 for a template) as its
// objectName: "picPanel5" is panel index 4, "lblSc2" player index 1, "cmdThru".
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

    std::array<ClickableFrame*, kMaxPanels> panelFrames{};
    std::array<QLabel*, kMaxPanels> panelNumberLabels{};
    std::array<QLabel*, kMaxPanels> panelColorLabels{};

    std::array<ClickableFrame*, kPlayerCount> scoreBoxes{};
    std::array<QLabel*, kPlayerCount> playerColorLabels{};
    std::array<QLabel*, kPlayerCount> playerNameLabels{};
    std::array<QLabel*, kPlayerCount> restMarkLabels{};
    std::array<QFrame*, kPlayerCount> scoreFrames{};
    std::array<QLabel*, kPlayerCount> scoreLabels{};

    // The design templates, hidden: "picPanel0" with its labels, "picBox0" with its labels.
    struct Templates {
        ClickableFrame* panelFrame = nullptr;
        QLabel* panelNumberLabel = nullptr;
        QLabel* panelColorLabel = nullptr;
        ClickableFrame* scoreBox = nullptr;
        QLabel* playerColorLabel = nullptr;
        QLabel* playerNameLabel = nullptr;
        QLabel* restMarkLabel = nullptr;
        QFrame* scoreFrame = nullptr;
        QLabel* scoreLabel = nullptr;
    } templates;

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

// Creates every control in `surface` with its design values, then the 81 panels and the three
// score boxes from their templates, all hidden until the layout places them. The timers are
// children of `owner`.
MainControls CreateMainControls(QWidget* owner, QWidget* surface);

}  // namespace velmoc
