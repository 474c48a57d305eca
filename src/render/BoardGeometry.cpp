/*
 * Sizes square cells by the larger side of the board's bounding box and centres the narrower
 * direction inside the board area.
 */
#include "render/BoardGeometry.h"

#include <algorithm>

namespace velmoc {

namespace {

// Cell pitch numerators: Int(200 / N) x 30 across and Int(160 / N) x 30 down.
constexpr int kPitchUnitsX = 200;
constexpr int kPitchUnitsY = 160;
constexpr int kPitchStep = 30;

}  // namespace

GridGeometry ComputeGrid(int boardCols, int boardRows) {
    const int n = std::max({boardCols, boardRows, 1});
    GridGeometry g;
    // The division comes first. For n = 7, 200 / 7 = 28, so cells are 840 twips wide, and 6000 -
    // 5880 leaves gapX = 60.
    g.CellWidth = kPitchUnitsX / n * kPitchStep;
    g.CellHeight = kPitchUnitsY / n * kPitchStep;
    const int gapX = (kBoardAreaWidth - g.CellWidth * n) / 2;
    const int gapY = (kBoardAreaHeight - g.CellHeight * n) / 2;
    if (boardCols < boardRows) {
        g.BoardOffsetX = g.CellWidth * (boardRows - boardCols) / 2 + kBoardAreaLeft + gapX;
        g.BoardOffsetY = gapY;
    } else {
        g.BoardOffsetX = kBoardAreaLeft + gapX;
        // A 5 x 3 board is two rows short of square, so it moves down 960 x 2 / 2 = 960 twips.
        g.BoardOffsetY = g.CellHeight * (boardCols - boardRows) / 2 + gapY;
    }
    return g;
}

}  // namespace velmoc
