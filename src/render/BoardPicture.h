// A plain snapshot of what the audience sees: every panel's look and labels, the score boxes,
// the status line, and how the picture is framed. The board painter draws nothing else, so the
// same snapshot gives the same picture in a window, in a PNG and in a test.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>

#include "game/Constants.h"

namespace velmoc {

struct PanelPicture {
    int Col = 0;  // cells from the bounding box's left column
    int Row = 0;  // cells from the bounding box's top row
    QColor Background;
    QColor Text;            // the number's (or code's) colour
    QColor NameText;        // the colour name's colour
    QString Number;         // the panel number, or the colour code of a coloured panel
    QString Name;           // the colour's name, lines split by "\n"; empty for a panel without one
    bool Coloured = false;  // a coloured panel shows its code higher up
    bool operator==(const PanelPicture&) const = default;
};

struct PlayerPicture {
    QColor Box;  // the box's background: the player's colour, grey while resting or blinking
    QString Letter;
    QString Name;
    QString Rest;  // the rest marks
    QString Score;
    bool operator==(const PlayerPicture&) const = default;
};

struct BoardPicture {
    int BoardCols = 1;  // the bounding box of the board, in cells
    int BoardRows = 1;
    int PanelCount = 0;
    std::array<PanelPicture, kMaxPanels> Panels{};  // the first PanelCount are the board's
    int PlayerCount = 0;
    std::array<PlayerPicture, kPlayerCount> Players{};  // the first PlayerCount play
    QString Status;
    QString Buzz;  // the question's buzz order, at the right end of the status line
    bool operator==(const BoardPicture&) const = default;
};

// How the picture is framed, from the audience screen's own settings.
struct PictureFrame {
    QColor Background = QColor(0, 0, 0);
    bool ShowStatus = true;
    // The curtain: the background and the title (or the picture, when it has one) alone.
    bool Curtain = false;
    QString CurtainTitle = QStringLiteral(u"Velmo色");
    QImage CurtainPicture;
};

}  // namespace velmoc
