/*
 * Turns design constants and a window-size factor f into twips rectangles for the main window's
 * parts. Positions mostly scale with f, while several heights, offsets and button sizes stay
 * fixed. SnapGrid rounds the board grid down to whole pixels, and PanelRect multiplies those
 * pixels back into twips, so panels line up exactly. Below kOneRowFactor the buttons split into
 * two rows at fixed lefts, and the client area grows by kMiniExtraHeight to make room.
 */
#include "ui/main/MainGeometry.h"

#include <algorithm>
#include <array>

namespace velmoc {

namespace {

constexpr int kStatusTop = 5040;       // times f
constexpr int kButtonRowGap = 360;     // first row below the status line
constexpr int kSecondRowGap = 840;     // second row at the mini size
constexpr int kMiniExtraHeight = 510;  // room for the second row
constexpr int kClientWidth = 9510;
constexpr int kClientExtraHeight = 1095;

// Widths and offsets are in unscaled twips. FromRight is used only in the one-row arrangement, and
// MiniLeft and MiniSecondRow only in the two-row one.
struct ButtonDesign {
    int Width;
    int FromRight;  // one row: left = 9600·f − FromRight
    int MiniLeft;   // two rows
    bool MiniSecondRow;
};

// The entries must stay in the order of OperatorButton, because ButtonRect indexes this array with
// the enum's integer value.
constexpr std::array<ButtonDesign, kOperatorButtonCount> kButtons{{
    {975, 6000, 1920, false},  // Thru
    {1095, 4800, 1920, true},  // Jingle
    {735, 3480, 3000, false},  // Cancel
    {855, 2640, 3840, false},  // Miss
    {735, 1680, 3240, true},   // Undo
    {735, 960, 3960, true},    // Fwd
}};
constexpr int kButtonHeight = 375;

}  // namespace

PixelGrid SnapGrid(const GridGeometry& grid, float f) {
    return {ScaledPixelsDown(grid.CellWidth, f), ScaledPixelsDown(grid.CellHeight, f),
            ScaledPixelsDown(grid.BoardOffsetX, f), ScaledPixelsDown(grid.BoardOffsetY, f)};
}

// Pixel values are converted with kTwipsPerPixel (t). For example, OffsetX 10, PitchX 40 and col 2
// give left = t·(10 + 80) = 90t and width = 41t, one pixel over the pitch.
TwipsRect PanelRect(const PixelGrid& grid, int col, int row) {
    constexpr int t = kTwipsPerPixel;
    return {static_cast<double>(t * grid.OffsetX + t * grid.PitchX * col),
            static_cast<double>(t * grid.OffsetY + t * grid.PitchY * row),
            static_cast<double>(t * grid.PitchX + t), static_cast<double>(t * grid.PitchY + t)};
}

// For CellHeight 1200 at f = 1, a coloured number starts at (1200 − 720) / 2 = 240 twips and a
// plain one at (1200 − 420) / 2 = 390. Both are 480 high and span the cell's width.
TwipsRect NumberLabelRect(const GridGeometry& grid, float f, bool coloured) {
    const double factor = f;
    const int lift = coloured ? 720 : 420;
    return {0, (grid.CellHeight - lift) * factor / 2, grid.CellWidth * factor, 480 * factor};
}

// For CellHeight 1200 at f = 1, the name starts at (1200 + 180) / 2 = 690, below either number
// position.
TwipsRect ColorLabelRect(const GridGeometry& grid, float f) {
    const double factor = f;
    return {0, (grid.CellHeight + 180) * factor / 2, grid.CellWidth * factor, 480 * factor};
}

ScoreBoxRects ScoreBoxGeometry(int player, float f) {
    const double k = f;
    ScoreBoxRects r;
    // Boxes stack downwards by player index, each one pixel taller than kScoreBoxHeight·f, so
    // neighbouring borders overlap.
    r.Box = {kScoreBoxLeft * k, (player * kScoreBoxHeight + kScoreBoxTop) * k, kScoreBoxWidth * k,
             kScoreBoxHeight * k + kTwipsPerPixel};
    r.Letter = {60 * k, 60 * k, 435 * k, 435 * k};
    r.Name = {495 * k, 60 * k, 2530 * k, 435 * k};
    r.Rest = {600 * k, 540 * k, 840 * k, 435 * k};
    r.ScoreArea = {1470 * k, (kScoreBoxHeight - 1060) * k, 1590 * k, 950 * k};
    // The score's offset of −30, −45 is not scaled by f. The label sits slightly up and left
    // inside its frame.
    r.Score = {-30, -45, 1590 * k, 885 * k};
    r.LabelFontPoints = 18 * k;
    r.ScoreFontPoints = 48 * k;
    r.ScoreBold = f >= kOneRowFactor;
    return r;
}

TwipsRect ClientArea(float f) {
    const double k = f;
    // The extra room and kClientExtraHeight are unscaled. Only the status top scales, giving
    // 5040·f + 1095 + 510 below kOneRowFactor.
    const double extra = f < kOneRowFactor ? kMiniExtraHeight : 0;
    return {0, 0, kClientWidth * k, kStatusTop * k + kClientExtraHeight + extra};
}

TwipsRect StatusRect(float f) {
    const double k = f;
    // The status line's height stays 255 at every factor.
    return {120 * k, kStatusTop * k, 9330 * k, 255};
}

TwipsRect CallCaptionRect(float f) {
    // Only the top follows f. The caption's left, width and height are fixed.
    return {120, kStatusTop * static_cast<double>(f) + kButtonRowGap, 855, 375};
}

TwipsRect CallNumberRect(float f) {
    return {1080, kStatusTop * static_cast<double>(f) + kButtonRowGap, 495, 375};
}

TwipsRect ButtonRect(OperatorButton button, float f) {
    const ButtonDesign& d = kButtons[static_cast<int>(button)];
    const double k = f;
    const double firstRow = kStatusTop * k + kButtonRowGap;
    // In one row, each button keeps its distance from the main area's right edge, for example Thru
    // at kMainAreaWidth·f − 6000. In two rows, Jingle, Undo and Fwd go 840 below the status top,
    // and the rest go 360 below it, at fixed lefts.
    if (f >= kOneRowFactor) {
        return {kMainAreaWidth * k - d.FromRight, firstRow, static_cast<double>(d.Width),
                kButtonHeight};
    }
    const double top = d.MiniSecondRow ? kStatusTop * k + kSecondRowGap : firstRow;
    return {static_cast<double>(d.MiniLeft), top, static_cast<double>(d.Width), kButtonHeight};
}

}  // namespace velmoc
