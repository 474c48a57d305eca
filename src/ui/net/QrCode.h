// A text as a QR code picture (libqrencode), black modules on white with the quiet zone, each
// module `scale` pixels; a null image when the text cannot be encoded.
#pragma once

#include <QImage>
#include <QString>

namespace velmoc {

QImage QrCodeImage(const QString& text, int scale);

}  // namespace velmoc
