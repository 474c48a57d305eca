// The engine's texts as the screens show them: the status line and the announcements are
// translated at this boundary (the engine, its files and its tests keep the Japanese), part by
// part, so that a line the engine put together ("3問続けてスルーです。　色を指定して下さい。")
// reads as one sentence in the interface's language. Without a translation the text stays as
// the engine wrote it.
#pragma once

#include <QString>
#include <string_view>

namespace velmoc {

QString ScreenText(std::string_view engineText);

}  // namespace velmoc
