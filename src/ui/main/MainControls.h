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

    std::array<ClickableFrame*, kMaxPanels + 1> picPanel{};
    std::array<QLabel*, kMaxPanels + 1> lblNo{};
    std::array<QLabel*, kMaxPanels + 1> lblColor{};

    std::array<ClickableFrame*, kPlayerCount + 1> picBox{};
    std::array<QLabel*, kPlayerCount + 1> lblColorC{};
    std::array<QLabel*, kPlayerCount + 1> lblName{};
    std::array<QLabel*, kPlayerCount + 1> lblRest{};
    std::array<QFrame*, kPlayerCount + 1> picSc{};
    std::array<QLabel*, kPlayerCount + 1> lblSc{};

    QLabel* lblStatus = nullptr;
    QLabel* lblCallcap = nullptr;
    QLabel* lblCallNo = nullptr;

    QPushButton* cmdThru = nullptr;
    QPushButton* cmdJingle = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdMiss = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdFwd = nullptr;

    QTimer* tmrFlash = nullptr;
    QTimer* tmrAttack = nullptr;
};

// Creates every control in `surface` with its design values, then panels 1..81 and score
// boxes 1..3 from their templates, all hidden until the layout places them. The timers are
// children of `owner`.
MainControls CreateMainControls(QWidget* owner, QWidget* surface);

}  // namespace velmoc
