// The controls of the board editor: created on the dialog, named, captioned, placed and given
// their fonts and tab order. Behaviour lives in BoardEditorDialog.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "game/Constants.h"
#include "ui/editor/EditModel.h"

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmoc {

class ClickableFrame;

inline constexpr int kLabelSlots = 8;  // captionLabels uses indices 2 and 4..7

// The dialog's client area in twips.
inline constexpr int kEditWidthTwips = 8550;
inline constexpr int kEditHeightTwips = 5175;

// Light yellow number of the start panel, and the swatch's grey before a colour is chosen.
inline constexpr std::uint32_t kStartNumberRgb = 0x80FFFF;
inline constexpr std::uint32_t kNoColorSwatchRgb = 0x808080;

// Pointers to widgets owned by the dialog; arrays are indexed like the model (cells 0..80,
// palette 0..26, timing boxes 0..8); captionLabels by their design index, unused ones null.
struct EditWidgets {
    std::array<ClickableFrame*, kMaxPanels> panelFrames{};
    std::array<QLabel*, kMaxPanels> panelNumberLabels{};
    QGroupBox* paletteGroup = nullptr;
    std::array<ClickableFrame*, kPaletteSquares> paletteSquares{};
    std::array<QLabel*, kLabelSlots> captionLabels{};
    ClickableFrame* chosenColorFrame = nullptr;
    QLabel* chosenColorLabel = nullptr;
    QPushButton* startPanelButton = nullptr;
    QGroupBox* attackGroup = nullptr;
    std::array<QLineEdit*, kMaxAttacks> attackEdits{};
    QLineEdit* limitEdit = nullptr;
    QComboBox* penaltyBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// Creates every control as a child of `dialog` and sizes the dialog.
EditWidgets BuildEditWidgets(QDialog& dialog);

// "name(index)", the objectName of one element of a control array.
QString IndexedName(const char* name, int index);
// The objectName of element `index` of an array that the design numbers from 1: the cells
// ("picEdtPanel(1)" is cell 0) and the timing boxes ("txtAtQ(1)" is box 0).
QString CountedName(const char* name, int index);

// Texts of the system end their lines with "\r"; widgets break lines at "\n".
QString ShownText(const std::string& text);

}  // namespace velmoc
