// Sizes and cell values shared by the whole engine. Every bound in the engine comes from here.
#pragma once

namespace velmoc {

inline constexpr int kMapSize = 9;  // the playable grid is 9 x 9
inline constexpr int kBorder = 1;   // the board's border: cells on every side
inline constexpr int kGridSize = kMapSize + 2 * kBorder;
inline constexpr int kMaxPanels = kMapSize * kMapSize;
inline constexpr int kPlayerCount = 3;  // Cyan, Magenta, Yellow
inline constexpr int kMaxPlayers = 8;   // what the snapshot rows are sized for
inline constexpr int kMaxAttacks = 9;
inline constexpr int kMaxSnapshots = 500;  // rows 1..500 of the history
// Row 1 is the start and every question adds a row, so a game holds at most 499 questions. That
// is also the highest question limit (LimQ) the editor and the rule change accept: no limit.
inline constexpr int kMaxQuestions = kMaxSnapshots - 1;
inline constexpr int kSnapshotRows = kMaxSnapshots + 1;
inline constexpr int kSnapshotSlots = kMaxPanels + kMaxAttacks + 4 * kMaxPlayers + 2;  // 124
inline constexpr int kRecordColumns = 5;
inline constexpr int kDirections = 8;
inline constexpr int kColorCount = 27;  // colour table entries 0..26
inline constexpr int kPointsPerPanel = 12;
inline constexpr int kMaxScore = kMaxPanels * kPointsPerPanel;  // 972: every panel in one colour

// The control characters of the operator's keys that produce no printable character.
inline constexpr char32_t kEnterKey = 13;
inline constexpr char32_t kEscapeKey = 27;

// Cell values of the board.
inline constexpr int kEmptyCell = 0;
inline constexpr int kFirstColor = 1;
inline constexpr int kLastColor = 25;
inline constexpr int kClearedCell = 26;
inline constexpr int kNoPanel = 27;

// Columns of a question record row.
inline constexpr int kRecAttackFlag = 0;
inline constexpr int kRecPlayer = 1;
inline constexpr int kRecPanel = 2;
inline constexpr int kRecAttackPanel = 3;
inline constexpr int kRecBreak = 4;
inline constexpr int kThroughPlayer = 9;
inline constexpr int kWrongPanel = 99;

constexpr bool IsColor(int v) {
    return v >= kFirstColor && v <= kLastColor;
}

// The engine keeps players and panels in arrays that count from 0; the operator counts them from
// 1 (the keys, the screen, the files and the pages). These convert at those edges.
constexpr int PlayerNumber(int index) {
    return index + 1;
}
constexpr int PlayerIndex(int number) {
    return number - 1;
}
constexpr int PanelNumber(int index) {
    return index + 1;
}
constexpr int PanelIndex(int number) {
    return number - 1;
}
inline constexpr int kNoPlayer = -1;  // no player is answering

// The cell value of a player's own colour: Cyan 1, Magenta 2, Yellow 3.
constexpr int PlayerColor(int index) {
    return kFirstColor + index;
}
constexpr bool IsPlayerColor(int v, int players) {
    return v >= kFirstColor && v < kFirstColor + players;
}

}  // namespace velmoc
