/*
 * Translates an engine text piece by piece while walking its UTF-8 bytes: first a digit run
 * followed by the through-streak phrase, then the longest known status part or colour name, and
 * otherwise one character copied unchanged. Matched pieces go through QCoreApplication::translate
 * in the "Game" or "Color" context, so a piece without a translation stays as the engine wrote it.
 */
#include "render/ScreenTexts.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/ColorTable.h"
#include "game/GameTexts.h"

namespace velmoc {

namespace {

struct Part {
    std::string_view Text;
    const char* Context;
};

// The parts to look for, longest first, so that "アタックチャンス !!　" wins over
// "アタックチャンス".
std::vector<Part> Parts() {
    std::vector<Part> parts;
    for (const char* text : texts::kStatusParts) parts.push_back({text, "Game"});
    for (const ColorEntry& entry : ColorTable()) {
        if (entry.ColorCode.empty()) continue;  // the two entries without a colour show "-"
        parts.push_back({entry.ColorName, "Color"});
    }
    // The sort compares byte lengths, and being stable it keeps the list order among parts of
    // equal length, so the earlier one wins a tie.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.Text.size() > b.Text.size(); });
    return parts;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

QString ScreenText(std::string_view text) {
    // The part list is built once, on the first call; the translations themselves are looked up
    // again on each call.
    static const std::vector<Part> parts = Parts();
    const std::string streak = std::string(texts::kThruMany) + texts::kThru;
    QString shown;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        // A streak of throughs: "<count>問続けてスルーです。　".
        std::size_t digits = 0;
        while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
        // The digits go into the translated sentence as %1, so "3" followed by the streak phrase
        // becomes that sentence with 3 in it.
        if (digits > 0 && rest.substr(digits).starts_with(streak)) {
            const QString count = QString::fromUtf8(rest.data(), static_cast<qsizetype>(digits));
            shown += QCoreApplication::translate("Game", "%1問続けてスルーです。　").arg(count);
            pos += digits + streak.size();
            continue;
        }
        const auto part = std::find_if(parts.begin(), parts.end(),
                                       [rest](const Part& p) { return rest.starts_with(p.Text); });
        if (part != parts.end()) {
            shown += QCoreApplication::translate(part->Context, std::string(part->Text).c_str());
            pos += part->Text.size();
            continue;
        }
        // A byte that starts no known part is copied with the rest of its UTF-8 character, clamped
        // so a cut-off character at the end never reads past the text.
        const std::size_t length =
            std::min(CharLength(static_cast<unsigned char>(rest[0])), rest.size());
        shown += QString::fromUtf8(rest.data(), static_cast<qsizetype>(length));
        pos += length;
    }
    return shown;
}

}  // namespace velmoc
