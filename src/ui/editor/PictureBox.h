// A plain coloured box with a single border that reports clicks: the editor's cells, palette
// squares and current-colour swatch. Labels placed inside it pass their clicks through to it.
#pragma once

#include <QColor>
#include <QFrame>

namespace velmoc::editor {

class PictureBox : public QFrame {
    Q_OBJECT

  public:
    explicit PictureBox(QWidget* parent);
    void SetBackground(const QColor& color);
    QColor Background() const;

  signals:
    // The left button went down and came up again inside the box.
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace velmoc::editor
