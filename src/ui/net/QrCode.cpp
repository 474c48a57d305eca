/*
 * Encodes text as UTF-8 into a QR code with libqrencode and paints its dark modules onto a white
 * RGB32 image, scaled and framed by a quiet zone.
 */
#include "ui/net/QrCode.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

namespace velmoc {

namespace {

constexpr int kQuietModules = 4;

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

QImage QrCodeImage(const QString& text, int scale) {
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
    if (!code || scale <= 0) return {};
    const int modules = code->width;
    // A 21-module code at scale 3 gives (21 + 8) × 3 = 87 pixels a side.
    const int side = (modules + 2 * kQuietModules) * scale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // Bit 0 of each byte marks a dark module.
            if (code->data[y * modules + x] & 1) {
                painter.fillRect((x + kQuietModules) * scale, (y + kQuietModules) * scale, scale,
                                 scale, Qt::black);
            }
        }
    }
    return image;
}

}  // namespace velmoc
