// The prompter of the running program: real message boxes with Japanese button captions.
#pragma once

#include "DialogPrompter.h"

namespace velmoc {

class MessageBoxPrompter : public DialogPrompter {
  public:
    bool Confirm(QWidget* parent, const QString& title, const QString& text, PromptIcon icon,
                 bool okIsDefault) override;
    void Message(QWidget* parent, const QString& title, const QString& text,
                 PromptIcon icon) override;
    void Beep() override;
};

}  // namespace velmoc
