// The board editor's state and rules, free of any widget: filling it from a rule string, painting
// cells, choosing the start panel, taking over typed values, the checks and corrections of OK,
// the summary the operator confirms and the rule string the editor writes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/Constants.h"

namespace velmoc {

inline constexpr int kPaletteSquares = 27;  // squares 0..26
inline constexpr int kEraseSquare = 26;     // the square that paints "no panel"
inline constexpr int kLimQMargin = 10;      // a limit is at least the panel count plus this
inline constexpr int kMaxPty = 9;
inline constexpr int kClearedTiming = -1;  // a timing box that OK emptied
inline constexpr int kNoCell = -1;         // no start panel chosen
// Typed numbers saturate here instead of overflowing; any value this large is out of range
// for every field the editor reads.
inline constexpr int kBoxNumberCap = 32767;

// What a key typed into one of the number boxes does.
enum class BoxKey {
    Pass,       // the box handles it
    Drop,       // refused, with a beep
    NextField,  // Enter: the focus moves on
};

// The key filter of the timing and limit boxes, by the character the key produces.
BoxKey FilterNumberKey(char32_t ch);

// The decimal number at the start of a box's text; an empty box, or one that starts with no
// digit, reads as 0. Saturates at kBoxNumberCap.
int ReadBoxNumber(std::string_view text);

// A palette square's tool tip, in the system's own form (lines joined by "\r").
std::string PaletteTip(int square);

struct EditModel {
    // By cell, 0..80 row by row; EdtNo holds the panel numbers, 0 for a cell without a panel.
    std::array<int, kMaxPanels> EdtColor{};
    std::array<int, kMaxPanels> EdtNo{};
    int EdtCount = 0;
    int CurColor = kEmptyCell;
    int StartCell = kNoCell;
    bool PaintMode = true;
    std::array<int, kMaxAttacks> EdtAtQ{};  // by timing box
    int EdtAttackCount = 0;
    int TakeableCount = 0;
    int EdtPlayerCount = 0;
    int EdtLimQ = 0;
    int EdtPty = 0;
    bool EdtDirty = false;

    // Fills all state afresh from a rule string of kRuleStringLength characters. Returns the
    // attack count A read from it: the first A boxes show their timings, the others start empty.
    int Load(std::string_view rules);

    void MarkDirty() { EdtDirty = true; }
    void RenumberPanels();

    // A click on cell i (0..80): paints it, or in start-panel mode chooses it if uncoloured.
    void ClickCell(int cell);
    // A click on palette square n (0..26): only the current colour changes.
    void ChoosePaletteSquare(int square);
    // The two halves of the start-panel button.
    void BeginStartChoice();
    void EndStartChoice();

    // Taking over a box's value when it loses the focus.
    void TakeOverTiming(int box, std::string_view text);
    // Returns whether the limit changed, so that the box must show EdtLimQ.
    bool TakeOverLimit(std::string_view text);
    void TakeOverPenalty(int pty);

    // The steps of OK, in order.
    int CountTakeable();           // sets and returns TakeableCount
    bool DropUnusableStartCell();  // whether the start panel was dropped
    // boxes: the texts of the nine timing boxes.
    void SettleTimings(const std::array<std::string, kMaxAttacks>& boxes);
    void RaiseLimit();
    std::string Summary() const;  // lines joined by "\r"
    std::string BuildRuleString() const;

    // What timing box j shows: the timing, or nothing once cleared.
    std::string TimingText(int box) const;
    bool IsPanel(int cell) const { return EdtColor[cell] <= kLastColor; }
    // The start panel's number, 0 when none is chosen (as the rule string holds it).
    int StartNumber() const { return StartCell == kNoCell ? 0 : EdtNo[StartCell]; }
};

}  // namespace velmoc
