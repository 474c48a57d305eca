#include "render/BoardImage.h"

#include <zlib.h>

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/BoardLook.h"
#include "render/BoardPainter.h"

namespace velmoc {

namespace {

constexpr unsigned char kPngFilterUp = 2;
constexpr int kZlibWindowBits = 15;  // the zlib format PNG asks for
constexpr int kZlibMemoryLevel = 8;
constexpr std::size_t kDeflateChunk = 64 * 1024;

void AppendBigEndian(QByteArray& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// The engine's status line, as the window would show it.
struct StatusView : NullView {
    std::string Status;
    void ShowStatus(const std::string& text) override { Status = text; }
};

QImage Paint(BoardPainter& painter, const GameState& s, const std::string& status, QSize size) {
    BoardLook look(s);
    look.Rebuild();
    look.ShowStatus(status);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    painter.Paint(p, size, look.Picture(), PictureFrame{});
    return image;
}

}  // namespace

QImage BoardImage(const GameState& s, const std::string& status, QSize size) {
    BoardPainter painter;
    return Paint(painter, s, status, size);
}

void BoardImagesAfter(const Game& game, const std::vector<int>& questions, QSize size,
                      const std::function<void(int, const QImage&)>& take) {
    if (questions.empty()) return;
    StatusView view;
    Game copy(view);
    if (copy.Load(game.Save()) != SavedGameError::Ok) return;
    const int last = copy.State().QuestionNo();
    // Back to the earliest question asked for, then forward through the others: the game's
    // own history steps, so every board is exactly the one that was played.
    const int first = std::clamp(*std::min_element(questions.begin(), questions.end()), 0, last);
    while (copy.State().QuestionNo() > first) copy.Undo();
    BoardPainter painter;
    std::vector<int> wanted = questions;
    std::sort(wanted.begin(), wanted.end());
    for (int q : wanted) {
        if (q < 0 || q > last) continue;
        while (copy.State().QuestionNo() < q) copy.Redo();
        take(q, Paint(painter, copy.State(), view.Status, size));
    }
}

QByteArray PngBytes(const QImage& image) {
    if (image.isNull()) return {};
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(width);

    // Row by row, each filtered "Up" (its difference to the row above): the board's panels and
    // boxes repeat from row to row, so most rows become zeros, which zlib's fastest level packs
    // to almost nothing (libpng's choice of filter for every row costs several times more).
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, kZlibWindowBits, kZlibMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    QByteArray packed;
    std::vector<unsigned char> row(rowBytes + 1);
    std::vector<unsigned char> above(rowBytes, 0);
    std::vector<unsigned char> current(rowBytes);
    std::vector<unsigned char> buffer(kDeflateChunk);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t{3} * static_cast<std::size_t>(x);
            current[at] = static_cast<unsigned char>(qRed(line[x]));
            current[at + 1] = static_cast<unsigned char>(qGreen(line[x]));
            current[at + 2] = static_cast<unsigned char>(qBlue(line[x]));
        }
        row[0] = kPngFilterUp;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            row[i + 1] = static_cast<unsigned char>(current[i] - above[i]);
        }
        above.swap(current);
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            packed.append(reinterpret_cast<const char*>(buffer.data()),
                          static_cast<qsizetype>(buffer.size() - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }
    deflateEnd(&z);
    if (!ok) return {};

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const char* type, const QByteArray& data) {
        AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
        const qsizetype start = png.size();
        png.append(type, 4);
        png.append(data);
        const auto* typed = reinterpret_cast<const Bytef*>(png.constData() + start);
        AppendBigEndian(png, static_cast<std::uint32_t>(
                                 crc32(0, typed, static_cast<uInt>(png.size() - start))));
    };
    QByteArray header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header.append(char{8});  // bits per sample
    header.append(char{2});  // colour type: RGB
    header.append(char{0});  // compression: deflate
    header.append(char{0});  // filtering: the five standard filters
    header.append(char{0});  // no interlace
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", QByteArray());
    return png;
}

}  // namespace velmoc
