// Pictures of the board as the audience screen shows it (the same painter), for any question of
// a game and any size, without a window: the export's pictures and the window's picture command.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "game/Game.h"

namespace velmoc {

inline constexpr QSize kDefaultImageSize(1920, 1080);

// The board of `s` as it stands, with `status` on the status line, in a picture of `size`.
QImage BoardImage(const GameState& s, const std::string& status, QSize size);

// The board after each of `questions` (0 is the board before the first question; each at most
// the game's current position), in increasing order, handed to `take` with its number. The game
// is stepped back and forth on a copy.
void BoardImagesAfter(const Game& game, const std::vector<int>& questions, QSize size,
                      const std::function<void(int question, const QImage& image)>& take);

// A picture in the PNG format (8-bit RGB, every row filtered "Up", deflated at zlib's fastest
// level); empty when it could not be encoded.
QByteArray PngBytes(const QImage& image);

}  // namespace velmoc
