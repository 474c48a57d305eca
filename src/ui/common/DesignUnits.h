// The units every window is designed in: twips (15 to a pixel at 96 dots per inch) and the two
// Japanese gothic fonts the design names.
#pragma once

#include <QString>

namespace velmoc {

inline constexpr int kTwipsPerPixel = 15;

// The design's font names; InstallFontSubstitutes maps them to the IPA gothics.
QString ProportionalGothic();  // "ＭＳ Ｐゴシック"
QString FixedGothic();         // "ＭＳ ゴシック"

// Maps the design's font names to IPAPGothic and IPAGothic, so Japanese text never shows as
// boxes on a system without the original fonts. Call once after the application exists.
void InstallFontSubstitutes();

}  // namespace velmoc
