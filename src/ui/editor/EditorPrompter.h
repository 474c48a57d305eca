// How the board editor asks and tells the operator: confirmations, messages and the beep of a
// refused key. The program shows real message boxes; tests script the answers.
#pragma once

#include <string>

namespace velmoc::editor {

enum class PromptIcon { Information, Warning, Question, Error };

class EditorPrompter {
  public:
    virtual ~EditorPrompter() = default;
    // OK and Cancel; true for OK. Texts are the system's own, lines joined by "\r".
    virtual bool Confirm(const std::string& title, const std::string& text, PromptIcon icon,
                         bool defaultCancel) = 0;
    // One OK button.
    virtual void Message(const std::string& title, const std::string& text, PromptIcon icon) = 0;
    virtual void Beep() = 0;
};

// Message boxes over whichever window is modal at the moment, and the system beep.
class EditorMessageBoxPrompter : public EditorPrompter {
  public:
    bool Confirm(const std::string& title, const std::string& text, PromptIcon icon,
                 bool defaultCancel) override;
    void Message(const std::string& title, const std::string& text, PromptIcon icon) override;
    void Beep() override;
};

}  // namespace velmoc::editor
