// A prompter that records what the editor asked and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "EditorPrompter.h"

namespace velmoc::editor::test {

struct Prompt {
    bool confirm;  // Confirm, else Message
    std::string title;
    std::string text;
    PromptIcon icon;
    bool defaultCancel;
};

class ScriptedPrompter : public EditorPrompter {
  public:
    std::vector<Prompt> prompts;
    std::deque<bool> answers;  // for Confirm, in order; OK once they run out
    int beeps = 0;

    bool Confirm(const std::string& title, const std::string& text, PromptIcon icon,
                 bool defaultCancel) override {
        prompts.push_back({true, title, text, icon, defaultCancel});
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Message(const std::string& title, const std::string& text, PromptIcon icon) override {
        prompts.push_back({false, title, text, icon, false});
    }
    void Beep() override { ++beeps; }
};

}  // namespace velmoc::editor::test
