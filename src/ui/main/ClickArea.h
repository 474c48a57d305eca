// A picture box that reports clicks and double clicks of the left button. A click is a press
// and a release inside it; the release that ends a double click is not a second click.
#pragma once

#include <QFrame>

namespace velmoc {

class ClickArea : public QFrame {
    Q_OBJECT

  public:
    explicit ClickArea(QWidget* parent = nullptr);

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
