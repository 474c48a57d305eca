// A frame that reports clicks and double clicks of the left button: the main window's panels
// and score boxes, the board editor's cells, palette squares and colour swatch. A click is a
// press and a release inside it; the second press of a double click makes a double click, not a
// second click. Labels inside it that let the mouse through count as the frame itself.
#pragma once

#include <QFrame>

namespace velmoc {

class ClickableFrame : public QFrame {
    Q_OBJECT

  public:
    explicit ClickableFrame(QWidget* parent = nullptr);

  signals:
    void clicked();
    void doubleClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace velmoc
