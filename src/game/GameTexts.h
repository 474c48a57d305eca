// The texts the engine shows in the status line and in its announcements. They stay Japanese
// here, as the game has always shown them; the window translates them (ui/common/Translation),
// and `kStatusParts` lets it find them inside a status line that the engine put together.
#pragma once

#include <array>

#include "game/TextMark.h"

namespace velmoc::texts {

inline constexpr const char* kPromptColor = QT_TRANSLATE_NOOP("Game", "色を指定して下さい。");
// Follows a player's colour name.
inline constexpr const char* kPromptPanel =
    QT_TRANSLATE_NOOP("Game", "　何番のパネルを取りますか？");
// A streak of throughs: the count, kThruMany, then kThru ("3問続けてスルーです。　").
inline constexpr const char* kThruMany = "問続けて";
inline constexpr const char* kThru = QT_TRANSLATE_NOOP("Game", "スルーです。　");
inline constexpr const char* kAttackNext =
    QT_TRANSLATE_NOOP("Game", "アタックチャンスまであと1枚です。　");
inline constexpr const char* kAttackOn = QT_TRANSLATE_NOOP("Game", "アタックチャンス !!　");
inline constexpr const char* kAttackTarget =
    QT_TRANSLATE_NOOP("Game", "アタックチャンスの狙い目は？");
inline constexpr const char* kGameSet = QT_TRANSLATE_NOOP("Game", "ゲームセットです。　");
inline constexpr const char* kBellAgain = QT_TRANSLATE_NOOP("Game", "鐘がすでに鳴っています。");
inline constexpr const char* kBellNow = QT_TRANSLATE_NOOP("Game", "鐘が鳴りました。");

// Titles of the announcements.
inline constexpr const char* kAheadTitle = "Information";
inline constexpr const char* kAttackTitle = QT_TRANSLATE_NOOP("Game", "アタックチャンス");
inline constexpr const char* kGameSetTitle = QT_TRANSLATE_NOOP("Game", "ゲームセット");
inline constexpr const char* kTimeOverTitle = QT_TRANSLATE_NOOP("Game", "タイムオーバー");

// Every whole text above that a status line or an announcement is made of.
inline constexpr std::array kStatusParts{
    kPromptColor, kPromptPanel, kThru,    kAttackNext,  kAttackOn,     kAttackTarget,
    kGameSet,     kBellAgain,   kBellNow, kAttackTitle, kGameSetTitle, kTimeOverTitle};

}  // namespace velmoc::texts
