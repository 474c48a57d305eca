// Comparing two paintings of the same picture. Qt may fill a large glyph's outline with
// slightly different edge shading from one paint to the next, so pixels may differ by a few
// levels; anything the picture shows differently (a colour, a text, a box left unpainted)
// differs by far more.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace velmoc::test {

inline constexpr int kShadingTolerance = 24;

// Empty when `a` and `b` show the same; otherwise where they differ.
inline std::string PictureDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    int first = -1;
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        // Most rows are the same to the byte: nothing in them to look at.
        if (std::memcmp(p, q, static_cast<std::size_t>(x.width()) * sizeof(QRgb)) == 0) continue;
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                    std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (d <= kShadingTolerance) continue;
            if (count++ == 0) first = row * x.width() + col;
            worst = std::max(worst, d);
        }
    }
    if (count == 0) return {};
    std::ostringstream out;
    out << count << " pixels differ by up to " << worst << ", the first at (" << first % x.width()
        << ", " << first / x.width() << ")";
    return out.str();
}

}  // namespace velmoc::test
