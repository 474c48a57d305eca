// How the dialogs ask and tell the operator: message boxes and the beep. The program uses
// MessageBoxPrompter; tests answer through a scripted one.
#pragma once

#include <QString>

class QWidget;

namespace velmoc {

enum class PromptIcon { Information, Warning, Question, Error };

class DialogPrompter {
  public:
    virtual ~DialogPrompter() = default;

    // A message box with OK and Cancel; true when the operator chose OK. Esc is Cancel.
    virtual bool Confirm(QWidget* parent, const QString& title, const QString& text,
                         PromptIcon icon, bool okIsDefault) = 0;
    // A message box with one OK button.
    virtual void Message(QWidget* parent, const QString& title, const QString& text,
                         PromptIcon icon) = 0;
    // The platform's default beep.
    virtual void Beep() = 0;
};

}  // namespace velmoc
