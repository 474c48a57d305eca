// The board area and the score boxes in the main window's design units (twips at the standard
// size): the panel grid computed from the board's bounding box and the places of the score
// boxes. The main window and the board painter both lay the board out from here, so the
// audience sees the operator's proportions. Arithmetic only.
#pragma once

namespace velmoc {

// The board area: 6000 x 4800 twips, 150 twips from the window's left edge, at its top.
inline constexpr int kBoardAreaLeft = 150;
inline constexpr int kBoardAreaWidth = 6000;
inline constexpr int kBoardAreaHeight = 4800;

inline constexpr int kScoreBoxLeft = 6240;
inline constexpr int kScoreBoxTop = 0;
inline constexpr int kScoreBoxWidth = 3180;
inline constexpr int kScoreBoxHeight = 1600;  // also the vertical pitch of the boxes

// Pitch and first cell of the panel grid, in twips at factor 1.
struct GridGeometry {
    int CellWidth = 0;
    int CellHeight = 0;
    int BoardOffsetX = 0;
    int BoardOffsetY = 0;
};

// The grid for a bounding box of `boardCols` x `boardRows` cells (each 1..9): square cells of
// the larger side fill the board area, and the narrower direction is centred in that square.
GridGeometry ComputeGrid(int boardCols, int boardRows);

}  // namespace velmoc
