// How the main window asks and tells the operator: confirmations with OK and Cancel, and
// information boxes with one OK. The program shows message boxes; tests answer from a script.
#pragma once

#include <QString>

class QWidget;

namespace velmoc {

enum class PromptIcon { Information, Warning, Question, Error };
enum class PromptDefault { Ok, Cancel };

class Prompter {
  public:
    virtual ~Prompter() = default;
    // A modal box with one OK button; returns when it is closed.
    virtual void Inform(const QString& title, const QString& text, PromptIcon icon) = 0;
    // A modal box with OK and Cancel; true for OK. Closing the box counts as Cancel.
    virtual bool Confirm(const QString& title, const QString& text, PromptIcon icon,
                         PromptDefault defaultButton) = 0;
};

// Asks with QMessageBox, centred on `parent`.
class MessageBoxPrompter : public Prompter {
  public:
    explicit MessageBoxPrompter(QWidget* parent) : parent_(parent) {}
    void Inform(const QString& title, const QString& text, PromptIcon icon) override;
    bool Confirm(const QString& title, const QString& text, PromptIcon icon,
                 PromptDefault defaultButton) override;

  private:
    QWidget* parent_;
};

}  // namespace velmoc
