// Where everything stands in the main window, in twips, at a window-size factor: the panel
// grid computed from the board's bounding box, the score boxes, the status line, the number
// entry and the two arrangements of the operator buttons. Arithmetic on
// design units, no widgets.
#pragma once

#include "render/BoardGeometry.h"
#include "settings/ScreenFit.h"
#include "ui/common/DesignUnits.h"

namespace velmoc {

// Factors at or above the standard size keep the buttons in one row.
inline constexpr float kOneRowFactor = kStandardWindowSize;

// The grid snapped to whole pixels at factor f: pitches and offsets in pixels, rounded down,
// so every panel of a row has the same width and the grid does not drift.
struct PixelGrid {
    int PitchX = 0;
    int PitchY = 0;
    int OffsetX = 0;
    int OffsetY = 0;
};
PixelGrid SnapGrid(const GridGeometry& grid, float f);

// Panel at `col`, `row` cells from the bounding box's corner: one pixel wider and taller than
// the pitch, so the borders of neighbours overlap.
TwipsRect PanelRect(const PixelGrid& grid, int col, int row);

// The labels inside a panel: the number (or code) high for a coloured panel, low otherwise,
// and the colour name below it.
TwipsRect NumberLabelRect(const GridGeometry& grid, float f, bool coloured);
TwipsRect ColorLabelRect(const GridGeometry& grid, float f);
inline constexpr double kNumberFontPoints = 18;
inline constexpr double kColorFontPoints = 9;

// The parts of score box `player` (1..3); the parts are relative to their parents.
struct ScoreBoxRects {
    TwipsRect Box;        // scoreBoxes, in the window
    TwipsRect Letter;     // playerColorLabels
    TwipsRect Name;       // playerNameLabels
    TwipsRect Rest;       // restMarkLabels
    TwipsRect ScoreArea;  // scoreFrames
    TwipsRect Score;      // scoreLabels, in scoreFrames
    double LabelFontPoints = 0;
    double ScoreFontPoints = 0;
    bool ScoreBold = true;
};
ScoreBoxRects ScoreBoxGeometry(int player, float f);

// The window's client area: the outer size the design asks for (9510·f + 90 by
// 5040·f + 1470, plus 510 below factor 1) less the frame, caption and menu bar it was
// designed with (90 by 375), which is the design client area 9510 x 6135 at factor 1.
TwipsRect ClientArea(float f);

TwipsRect StatusRect(float f);
TwipsRect CallCaptionRect(float f);
TwipsRect CallNumberRect(float f);

enum class OperatorButton { Thru, Jingle, Cancel, Miss, Undo, Fwd };
inline constexpr int kOperatorButtonCount = 6;
TwipsRect ButtonRect(OperatorButton button, float f);

}  // namespace velmoc
