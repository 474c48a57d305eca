// How the main window asks and tells the operator: confirmations with OK and Cancel, and
// information boxes with one OK. The program shows message boxes; tests answer from a script.
#pragma once

#include <QString>

class QWidget;

namespace velmoc {

class MainPrompter {
  public:
    enum class Icon { Information, Warning, Question, Error };
    enum class Default { Ok, Cancel };

    virtual ~MainPrompter() = default;
    // A modal box with one OK button; returns when it is closed.
    virtual void Inform(const QString& title, const QString& text, Icon icon) = 0;
    // A modal box with OK and Cancel; true for OK. Closing the box counts as Cancel.
    virtual bool Confirm(const QString& title, const QString& text, Icon icon,
                         Default defaultButton) = 0;
};

// Asks with QMessageBox over `parent`.
class MainMessageBoxPrompter : public MainPrompter {
  public:
    explicit MainMessageBoxPrompter(QWidget* parent) : parent_(parent) {}
    void Inform(const QString& title, const QString& text, Icon icon) override;
    bool Confirm(const QString& title, const QString& text, Icon icon,
                 Default defaultButton) override;

  private:
    QWidget* parent_;
};

}  // namespace velmoc
