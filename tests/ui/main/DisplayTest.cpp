// What panels and score boxes show, and the blinking, on a board state set up by hand.
#include <QWidget>

#include "MainWindowFixture.h"
#include "ui/main/MainControls.h"
#include "ui/main/MainDisplay.h"

namespace velmoc::test {
namespace {

// The colour table used to work out expected colours: player k's colour is entry k + 1, and entry
// 0 is the grey used for a resting or off-phase box.
const auto& kTable = ColorTable();

// Three panels in a row: empty, cyan, cleared by an attack chance.
class DisplayTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, not in the order of this list. host_ exists before
    // the controls are parented to it, and display_ is built last, after c_, state_ and layout_,
    // which it is handed. Moving the field declarations would hand display_ objects that are not
    // yet built.
    DisplayTest() : c_(CreateMainControls(&host_, &host_)), display_(c_, state_, layout_) {
        layout_.Grid = ComputeGrid(5, 5);
        // Panels 0, 1 and 2 sit in row 1 at columns 1, 2 and 3. That matches the Board cells set
        // below, so panel i shows the value at Board[1][i + 1].
        state_.PanelCount = 3;
        for (int i = 0; i < 3; ++i) {
            state_.PanelCol[i] = i + 1;
            state_.PanelRow[i] = 1;
        }
        state_.Board[1][1] = kEmptyCell;
        state_.Board[1][2] = 1;
        state_.Board[1][3] = kClearedCell;
        // Each panel is painted once here, after the board is filled, because PanelLook paints
        // from the value it is passed. Later changes to state_.Board do not reach the labels
        // unless PanelLook is called again.
        for (int i = 0; i < 3; ++i) display_.PanelLook(i, state_.Cell(i));
    }

    QWidget host_;
    GameState state_;
    LayoutState layout_;
    MainControls c_;
    MainDisplay display_;
};

TEST_F(DisplayTest, PanelLooks) {
    // Empty: its number low, black on grey 0x7F7F7F.
    EXPECT_EQ(BackgroundOf(c_.panelFrames[0]), 0x7F7F7Fu);
    // The label shows the panel's number, i + 1, so panel 0 reads "1". A coloured panel shows a
    // letter code instead and moves the label up from y 18 to y 8, to make room for the colour
    // name below it.
    EXPECT_EQ(Text(c_.panelNumberLabels[0]), "1");
    EXPECT_EQ(c_.panelNumberLabels[0]->y(), 18);
    EXPECT_EQ(TextOf(c_.panelNumberLabels[0]), 0x000000u);
    EXPECT_EQ(Text(c_.panelColorLabels[0]), "");
    // Cyan: "C" high, "シアン" below, on cyan.
    EXPECT_EQ(BackgroundOf(c_.panelFrames[1]), 0xFFFF00u);
    EXPECT_EQ(Text(c_.panelNumberLabels[1]), "C");
    EXPECT_EQ(c_.panelNumberLabels[1]->y(), 8);
    EXPECT_EQ(Text(c_.panelColorLabels[1]), "シアン");
    // Cleared: its number again, low, on light grey 0xDFDFDF.
    EXPECT_EQ(BackgroundOf(c_.panelFrames[2]), 0xDFDFDFu);
    EXPECT_EQ(Text(c_.panelNumberLabels[2]), "3");
    EXPECT_EQ(c_.panelNumberLabels[2]->y(), 18);
}

TEST_F(DisplayTest, TwoWordNamesShowOnTwoLines) {
    // The value is passed straight in, bypassing Board. Value 7 gives the three-letter code, and
    // its two-word name is split onto two lines at the space.
    display_.PanelLook(1, 7);
    EXPECT_EQ(Text(c_.panelNumberLabels[1]), "CCM");
    EXPECT_EQ(Text(c_.panelColorLabels[1]), "コバルト\nブルー");
    EXPECT_EQ(TextOf(c_.panelColorLabels[1]), 0xFFFFFFu) << "white text on cobalt blue";
    EXPECT_EQ(c_.panelColorLabels[1]->textFormat(), Qt::PlainText) << "an & would show as it is";
}

TEST_F(DisplayTest, RestMarks) {
    // Zero and negative counts show nothing. One or two show that many dots. Three or more show
    // one dot and the count, so 10 gives "● 10" and not ten dots.
    const std::pair<int, const char*> cases[] = {{-1, ""},  {0, ""},    {1, "●"},
                                                 {2, "●●"}, {3, "● 3"}, {10, "● 10"}};
    for (const auto& [count, marks] : cases) {
        EXPECT_EQ(RestMarks(count).toStdString(), marks) << count;
    }
    // One count per player, indexed like the rest-mark labels. ShowRestMarks formats each through
    // RestMarks: 0 → "", 3 → "● 3", 1 → "●".
    state_.RestCount = {0, 3, 1};
    display_.ShowRestMarks();
    EXPECT_EQ(Text(c_.restMarkLabels[0]), "");
    EXPECT_EQ(Text(c_.restMarkLabels[1]), "● 3");
    EXPECT_EQ(Text(c_.restMarkLabels[2]), "●");
}

TEST_F(DisplayTest, ScoresAndFramesByRestState) {
    state_.Score = {12, 7, 105};
    // The loop runs one step past each end to show that out-of-range player numbers leave every
    // score label alone rather than indexing outside the arrays.
    for (int k = -1; k <= 3; ++k) display_.ShowScore(k);  // -1 and 3 are no players: ignored
    EXPECT_EQ(Text(c_.scoreLabels[0]), "12");
    EXPECT_EQ(Text(c_.scoreLabels[2]), "105");
    state_.RestCount = {0, 2, 0};
    // Each box takes its player's colour, entry k + 1, unless that player's RestCount is above
    // zero. Player 1 has 2 rests here, so it gets entry 0, while players 0 and 2 get entries 1 and
    // 3.
    display_.PaintScoreBoxes();
    EXPECT_EQ(BackgroundOf(c_.scoreBoxes[0]), kTable[1].ColorRgb);
    EXPECT_EQ(BackgroundOf(c_.scoreBoxes[1]), kTable[0].ColorRgb) << "a resting player is grey";
    EXPECT_EQ(BackgroundOf(c_.scoreBoxes[2]), kTable[3].ColorRgb);
}

TEST_F(DisplayTest, AnsweringBoxBlinksAndCandidatesOnRequest) {
    state_.AnswerPlayer = 1;  // Magenta
    state_.CandidateLevel.fill(-1);
    state_.BestCandidateLevel = 1;
    state_.CandidateLevel[0] = 1;  // empty: a candidate
    state_.CandidateLevel[1] = 3;  // coloured: never blinks
    state_.CandidateLevel[2] = 1;  // cleared: blinks like an empty panel
    const std::uint32_t magenta = kTable[2].ColorRgb;
    const std::uint32_t grey = kTable[0].ColorRgb;

    // The first tick moves to phase 1 and shows the answering player's box in colour.
    // ShowCandidates is still false, so no panel text changes yet.
    display_.FlashTick();
    EXPECT_EQ(display_.FlashPhase(), 1);
    EXPECT_EQ(BackgroundOf(c_.scoreBoxes[1]), magenta);
    EXPECT_EQ(TextOf(c_.panelNumberLabels[0]), 0x000000u) << "candidates blink only when asked";

    state_.ShowCandidates = true;
    // Each later tick swaps the phase. The box goes grey and the candidate text stays black, and
    // on the next tick both take the answering player's colour.
    display_.FlashTick();
    EXPECT_EQ(BackgroundOf(c_.scoreBoxes[1]), grey);
    EXPECT_EQ(TextOf(c_.panelNumberLabels[0]), 0x000000u) << "off phase";
    display_.FlashTick();
    EXPECT_EQ(BackgroundOf(c_.scoreBoxes[1]), magenta);
    EXPECT_EQ(TextOf(c_.panelNumberLabels[0]), magenta);
    // Panel 1 is coloured, so its number keeps the text colour of its own table entry (entry 1 for
    // cyan). Panels 0 and 2 have CandidateLevel equal to BestCandidateLevel, and both take
    // magenta.
    EXPECT_EQ(TextOf(c_.panelNumberLabels[1]), kTable[1].TextRgb);
    EXPECT_EQ(TextOf(c_.panelNumberLabels[2]), magenta);
    EXPECT_EQ(TextOf(c_.panelColorLabels[0]), 0x000000u) << "the colour label is not touched";

    display_.RestorePanelText();
    // After RestorePanelText, every number label is black again, whatever phase the blinking
    // stopped in.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TextOf(c_.panelNumberLabels[i]), 0x000000u) << i;
}

TEST_F(DisplayTest, AttackBlinkShowsOldColourOrGrey) {
    // The second argument picks the frame's background entry and the third the text entry. Passing
    // 0 as the second shows a grey frame while the text keeps entry 4's text colour.
    display_.AttackBlink(1, 4, 4);
    EXPECT_EQ(BackgroundOf(c_.panelFrames[1]), kTable[4].ColorRgb);
    EXPECT_EQ(TextOf(c_.panelNumberLabels[1]), kTable[4].TextRgb);
    display_.AttackBlink(1, 0, 4);
    EXPECT_EQ(BackgroundOf(c_.panelFrames[1]), kTable[0].ColorRgb);
    EXPECT_EQ(TextOf(c_.panelColorLabels[1]), kTable[4].TextRgb);
}

TEST_F(DisplayTest, ControlsCarryTheirNames) {
    for (int i = 0; i < kMaxPanels; ++i) {
        // Object names use PanelNumber(i) and PlayerNumber(k), not the 0-based index. The number 0
        // is taken by the hidden templates checked below.
        const std::string n = std::to_string(PanelNumber(i));
        EXPECT_EQ(c_.panelFrames[i]->objectName().toStdString(), "picPanel" + n);
        EXPECT_EQ(c_.panelNumberLabels[i]->objectName().toStdString(), "lblNo" + n);
        EXPECT_EQ(c_.panelColorLabels[i]->objectName().toStdString(), "lblColor" + n);
        EXPECT_EQ(c_.panelNumberLabels[i]->parentWidget(), c_.panelFrames[i]);
    }
    for (int k = 0; k < kPlayerCount; ++k) {
        const std::string n = std::to_string(PlayerNumber(k));
        // The colour, name and rest-mark labels and the score frame are children of the score box.
        // The score label sits one level deeper, inside the score frame.
        for (QWidget* w :
             std::initializer_list<QWidget*>{c_.playerColorLabels[k], c_.playerNameLabels[k],
                                             c_.restMarkLabels[k], c_.scoreFrames[k]}) {
            EXPECT_EQ(w->parentWidget(), c_.scoreBoxes[k]);
        }
        EXPECT_EQ(c_.scoreLabels[k]->parentWidget(), c_.scoreFrames[k]);
        EXPECT_EQ(c_.scoreLabels[k]->objectName().toStdString(), "lblSc" + n);
        EXPECT_EQ(c_.scoreBoxes[k]->objectName().toStdString(), "picBox" + n);
    }
    const MainControls::Templates& t = c_.templates;
    EXPECT_EQ(t.panelFrame->objectName().toStdString(), "picPanel0");
    EXPECT_EQ(t.panelNumberLabel->objectName().toStdString(), "lblNo0");
    EXPECT_EQ(t.scoreBox->objectName().toStdString(), "picBox0");
    EXPECT_EQ(t.scoreLabel->objectName().toStdString(), "lblSc0");
    EXPECT_FALSE(t.panelFrame->isVisibleTo(&host_)) << "templates stay hidden";
    EXPECT_FALSE(t.scoreBox->isVisibleTo(&host_)) << "templates stay hidden";
    EXPECT_EQ(c_.throughButton->text().toStdString(), "スルー(&T)");
    EXPECT_EQ(c_.jingleButton->text().toStdString(), "ジングル(&J)");
    EXPECT_EQ(c_.jingleButton->toolTip().toStdString(), "シンキング用ジングル(約7秒)");
    EXPECT_EQ(c_.cancelButton->text().toStdString(), "取消(&X)");
    EXPECT_EQ(c_.wrongButton->text().toStdString(), "誤答(&M)");
    EXPECT_EQ(c_.backButton->text().toStdString(), "戻し(&U)");
    EXPECT_EQ(c_.forwardButton->text().toStdString(), "送り(&F)");
    EXPECT_EQ(Text(c_.typedPanelCaption), "番号 :");
    // The flash timer ticks every 250 ms and the attack timer every 200 ms.
    EXPECT_EQ(c_.flashTimer->interval(), 250);
    EXPECT_EQ(c_.attackTimer->interval(), 200);
    EXPECT_EQ(c_.throughButton->font().family().toStdString(), "ＭＳ Ｐゴシック");
    // QFontInfo reports the font actually resolved on this machine, while font().family() on the
    // button above only reports the family that was asked for.
    EXPECT_EQ(QFontInfo(c_.panelNumberLabels[0]->font()).family().toStdString(), "IPAGothic");
    EXPECT_EQ(QFontInfo(c_.playerNameLabels[0]->font()).family().toStdString(), "IPAGothic");
    EXPECT_EQ(QFontInfo(c_.statusLabel->font()).family().toStdString(), "IPAPGothic");
}

}  // namespace
}  // namespace velmoc::test
