#include "render/BoardImage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

#include "render/BoardLook.h"
#include "render/BoardPainter.h"

namespace velmoc {

namespace {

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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return {};
    return bytes;
}

}  // namespace velmoc
