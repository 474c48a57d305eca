// The game as a CSV table (RFC 4180): UTF-8 with a byte order mark, so that a spreadsheet shows
// Japanese names right, CR LF line ends, one header row and one row per question played:
//
//   question, player, player_colour, result, panel, changed_panels,
//   score_1, rest_1, score_2, rest_2, score_3, rest_3, attack_chance, attack_target, bell
//
// `player` is the answering player's name and `player_colour` the colour's name on the board
// (both empty for a through); `result` is correct, wrong or through; `panel` and
// `attack_target` are empty when there is none; `attack_chance` and `bell` are 1 on the
// question of the attack chance and on the question that reached the limit, else 0. Scores and
// rests are those after the question; a game of fewer players leaves the missing ones empty.
#pragma once

#include <string>

#include "game/Game.h"

namespace velmoc {

std::string GameCsv(const GameState& s);

}  // namespace velmoc
