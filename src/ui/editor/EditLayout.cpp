/*
 * Creates the board editor's controls from a twip-based design and records them in an EditWidgets
 * for the dialog. Cells, palette squares and timing boxes come from loops over pitch constants;
 * single controls get literal rectangles. Small helpers give each kind of control its shared
 * settings: frames take focus on click, number boxes accept only keys the dialog can filter, and
 * buttons are never the default. The dialog font, fixed size, label buddies and tab order are set
 * last in BuildEditWidgets. No signals are connected here.
 */
#include "ui/editor/EditLayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/ClickableFrame.h"
#include "ui/common/DesignUnits.h"

namespace velmoc {

namespace {

// Point size of the bold panel numbers drawn inside the cells.
constexpr double kCellNumberPoints = 12.0;

// Places in twips, as the window was designed.
// The grid of cells: pitch and size differ by one pixel, so neighbouring borders overlap.
constexpr double kCellLeft = 120;
constexpr double kCellTop = 120;
constexpr double kCellPitchX = 480;
constexpr double kCellPitchY = 360;
constexpr double kCellWidth = 495;
constexpr double kCellHeight = 375;
// Place of a number label inside its cell, before the border offset is added.
constexpr TwipsRect kCellNumber{0, 45, 480, 270};

// Palette squares inside paletteGroup.
constexpr double kPaletteTop = 240;
constexpr double kPalettePitch = 240;
// Side of each mixed-colour square; neighbouring squares sit kPalettePitch apart vertically.
constexpr double kSmallSquare = 255;
// The no-colour and erase squares stand one above the other in the palette's left column.
constexpr TwipsRect kSquareNoColor{120, 240, 495, 375};
constexpr TwipsRect kSquareErase{120, 600, 495, 375};
// The player colours share one column here, one square per player, stacked by kPalettePitch.
constexpr double kPureColumnLeft = 720;
constexpr double kPureHeight = 255;
constexpr double kPureWidth = 495;
// Columns of the mixed colours 4..25: left edge and how many squares stand in it.
struct PaletteColumn {
    double left;
    int squares;
};
// The columns hold 6 x 3 + 2 x 2 = 22 squares, so filling them from kFirstMixSquare ends at square
// 25.
constexpr std::array<PaletteColumn, 8> kMixColumns{
    {{1320, 3}, {1560, 3}, {1800, 3}, {2040, 3}, {2280, 3}, {2520, 3}, {2760, 2}, {3000, 2}}};
constexpr int kFirstMixSquare = 4;

// The nine timing boxes inside attackGroup.
constexpr double kTimingLeft = 480;
constexpr double kTimingPitch = 360;
constexpr double kTimingTop = 480;
constexpr double kTimingWidth = 375;
constexpr double kTimingHeight = 270;

// A plain coloured box with a single border. Like a picture box, a click takes the focus, so
// that a number box being edited loses it and hands its value over.
ClickableFrame* MakeBox(QWidget* parent, const QString& name, const TwipsRect& place) {
    // The frame is a child of parent, which owns it; the returned pointer is only kept for access.
    auto* box = new ClickableFrame(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    // Auto-fill is needed for a palette background colour to be painted across the whole frame.
    box->setAutoFillBackground(true);
    box->setFocusPolicy(Qt::ClickFocus);
    Place(box, place);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const TwipsRect& place,
                  Qt::Alignment horizontal) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Text is always top-aligned; only the horizontal alignment comes from the caller.
    label->setAlignment(horizontal | Qt::AlignTop);
    Place(label, place);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const TwipsRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter on a focused button presses it (BoardEditorDialog does that); no button is the dialog's
    // default, so Enter elsewhere never closes the editor.
    button->setAutoDefault(false);
    Place(button, place);
    return button;
}

QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, const TwipsRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Right-aligned digits with no inner margins fit the narrow design boxes.
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 0, 0);
    // Only typed keys, which the key filter sees, reach a number box: no input method.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The hint asks on-screen keyboards for digits; typed keys are still checked by the dialog's
    // key filter.
    box->setInputMethodHints(Qt::ImhDigitsOnly);
    Place(box, place);
    return box;
}

void BuildCells(QDialog& dialog, EditWidgets& w) {
    const QFont numberFont = DesignFont(ProportionalGothic(), kCellNumberPoints, true);
    for (int cell = 0; cell < kMaxPanels; ++cell) {
        // Cells run row by row: with a map width of 9, cell 10 is row 1, column 1, placed at (600,
        // 480) twips.
        const int row = cell / kMapSize;
        const int column = cell % kMapSize;
        auto* box = MakeBox(&dialog, CountedName("picEdtPanel", cell),
                            {kCellLeft + kCellPitchX * column, kCellTop + kCellPitchY * row,
                             kCellWidth, kCellHeight});
        // Inside a picture box, positions count from within its border.
        auto* number = new QLabel(box);
        number->setObjectName(CountedName("lblEdtNo", cell));
        number->setFont(numberFont);
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Clicks pass through the number to the frame beneath, so clicking a number still reaches
        // the cell.
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        Place(number, kCellNumber);
        number->move(number->pos() + QPoint(box->frameWidth(), box->frameWidth()));
        w.panelFrames[cell] = box;
        w.panelNumberLabels[cell] = number;
    }
}

void BuildPalette(QDialog& dialog, EditWidgets& w) {
    w.paletteGroup = new QGroupBox(QCoreApplication::translate("BoardEditor", "パレット"), &dialog);
    w.paletteGroup->setObjectName(QStringLiteral("fraPalette"));
    Place(w.paletteGroup, {1080, 3480, 3375, 1095});

    // Places are collected first, indexed by palette square; one loop then creates the squares in
    // index order.
    std::array<TwipsRect, kPaletteSquares> places{};
    places[kEmptyCell] = kSquareNoColor;
    places[kEraseSquare] = kSquareErase;
    for (int player = 0; player < kPlayerCount; ++player) {
        // PlayerColor gives the palette square of each player; player 0 sits at the top of the
        // column.
        places[static_cast<std::size_t>(PlayerColor(player))] = {
            kPureColumnLeft, kPaletteTop + kPalettePitch * player, kPureWidth, kPureHeight};
    }
    // Mixed squares are numbered column by column, top to bottom: 4..6 in the first column, 7..9
    // in the second, and 24..25 in the last.
    int square = kFirstMixSquare;
    for (const PaletteColumn& column : kMixColumns) {
        for (int k = 0; k < column.squares; ++k, ++square) {
            places[square] = {column.left, kPaletteTop + kPalettePitch * k, kSmallSquare,
                              kSmallSquare};
        }
    }
    for (int n = 0; n < kPaletteSquares; ++n) {
        // Palette squares are named from 0 with IndexedName, and as children of the group box
        // their places count from inside it.
        w.paletteSquares[n] = MakeBox(w.paletteGroup, IndexedName("picPalette", n),
                                      places[static_cast<std::size_t>(n)]);
    }
}

void BuildTimings(QDialog& dialog, EditWidgets& w) {
    w.attackGroup = new QGroupBox(
        QCoreApplication::translate("BoardEditor", "アタックチャンスのタイミング(&A)"), &dialog);
    w.attackGroup->setObjectName(QStringLiteral("fraAtcQ"));
    Place(w.attackGroup, {4560, 2280, 3855, 855});
    // Caption 4 is the example line above the timing boxes.
    w.captionLabels[4] =
        MakeLabel(w.attackGroup, IndexedName("lblLabel", 4),
                  QCoreApplication::translate("BoardEditor",
                                              "例 : 「5」=残りパネル5枚時点でアタックチャンス"),
                  {120, 240, 3615, 255}, Qt::AlignLeft);
    for (int box = 0; box < kMaxAttacks; ++box) {
        w.attackEdits[box] = MakeNumberBox(
            w.attackGroup, CountedName("txtAtQ", box),
            {kTimingLeft + kTimingPitch * box, kTimingTop, kTimingWidth, kTimingHeight});
    }
}

}  // namespace

QString IndexedName(const char* name, int index) {
    // IndexedName("lblLabel", 4) gives "lblLabel(4)".
    return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QString CountedName(const char* name, int index) {
    return IndexedName(name, index + 1);
}

QString ShownText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

EditWidgets BuildEditWidgets(QDialog& dialog) {
    EditWidgets w;
    // The font is set on the dialog before any child exists, so every control inherits it unless
    // given its own, as the cell numbers are.
    dialog.setFont(DesignFont(ProportionalGothic(), kDefaultFontPoints));
    // The size is fixed from the design's twips, so the window cannot be resized.
    dialog.setFixedSize(TwipsToPixels(kEditWidthTwips), TwipsToPixels(kEditHeightTwips));

    BuildCells(dialog, w);
    BuildPalette(dialog, w);

    w.captionLabels[2] = MakeLabel(&dialog, IndexedName("lblLabel", 2),
                                   QCoreApplication::translate("BoardEditor", "現在色"),
                                   {120, 3480, 855, 255}, Qt::AlignHCenter);
    w.chosenColorFrame = MakeBox(&dialog, QStringLiteral("picColor"), {120, 3720, 855, 615});
    w.chosenColorLabel = MakeLabel(&dialog, QStringLiteral("lblColor"),
                                   QCoreApplication::translate("BoardEditor", "色なし"),
                                   {0, 4440, 1095, 615}, Qt::AlignHCenter);
    // ShowMode rewrites captionLabels[7]; its starting text is the painting-mode hint.
    w.captionLabels[7] =
        MakeLabel(&dialog, IndexedName("lblLabel", 7),
                  QCoreApplication::translate("BoardEditor", "黄数字 = 最初に取るパネル"),
                  {120, 4800, 3255, 255}, Qt::AlignRight);

    BuildTimings(dialog, w);

    w.captionLabels[5] = MakeLabel(&dialog, IndexedName("lblLabel", 5),
                                   QCoreApplication::translate("BoardEditor", "総問題数制限(&L)"),
                                   {4680, 3600, 1455, 255}, Qt::AlignLeft);
    w.limitEdit = MakeNumberBox(&dialog, QStringLiteral("txtLimQ"), {6600, 3600, 495, 270});
    // With the buddy set, the label's &L access key moves the focus to the limit box.
    w.captionLabels[5]->setBuddy(w.limitEdit);
    w.captionLabels[6] =
        MakeLabel(&dialog, IndexedName("lblLabel", 6),
                  QCoreApplication::translate("BoardEditor", "誤答時のペナルティ(&P)"),
                  {4680, 3960, 1815, 255}, Qt::AlignLeft);
    // The penalty items are added by the dialog, not here.
    w.penaltyBox = new QComboBox(&dialog);
    w.penaltyBox->setObjectName(QStringLiteral("cboPty"));
    Place(w.penaltyBox, {6600, 3960, 495, 300});
    w.captionLabels[6]->setBuddy(w.penaltyBox);

    // This caption is the painting-mode one; ShowMode swaps it while a start panel is chosen.
    w.startPanelButton =
        MakeButton(&dialog, QStringLiteral("cmdStartPanel"),
                   QCoreApplication::translate("BoardEditor", "変更(&S)"), {3480, 4680, 975, 375});
    w.okButton =
        MakeButton(&dialog, QStringLiteral("cmdOK"),
                   QCoreApplication::translate("BoardEditor", "OK(&O)"), {5880, 4680, 1215, 375});
    w.cancelButton = MakeButton(&dialog, QStringLiteral("cmdCancel"),
                                QCoreApplication::translate("BoardEditor", "キャンセル(&C)"),
                                {7200, 4680, 1215, 375});

    // Tab order follows the way Enter moves: timings, limit, penalty, OK.
    QWidget* previous = w.attackEdits[1];
    for (QWidget* next : std::initializer_list<QWidget*>{
             w.attackEdits[2], w.attackEdits[3], w.attackEdits[4], w.attackEdits[5],
             w.attackEdits[6], w.attackEdits[7], w.attackEdits[8], w.attackEdits[9], w.limitEdit,
             w.penaltyBox, w.okButton, w.cancelButton, w.startPanelButton}) {
        // Each call places next right after previous, so the focus chain is built pair by pair.
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    // The struct only holds pointers; the widgets stay owned by the dialog.
    return w;
}

}  // namespace velmoc
