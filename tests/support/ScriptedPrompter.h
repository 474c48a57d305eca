// A prompter for the window tests: it records every question, message, beep and file dialog,
// answers confirmations from a script and file dialogs from a list of chosen names.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/common/Prompter.h"

namespace velmoc::test {

class ScriptedPrompter : public Prompter {
  public:
    struct Call {
        bool confirm = false;  // a confirmation, else a message
        std::string title;     // UTF-8
        std::string text;
        PromptIcon icon = PromptIcon::Information;
        PromptDefault defaultButton = PromptDefault::Ok;
    };
    struct FileCall {
        bool save = false;
        std::string title;
        std::string filter;
        std::string defaultExt;
        std::string fileName;
    };

    std::vector<Call> calls;
    std::deque<bool> answers;    // what Confirm answers, in order
    bool answerWhenOut = false;  // the answer once the script has run out (false: Cancel)
    int beeps = 0;
    std::vector<FileCall> fileCalls;
    // What the file dialogs return, in order; nothing (a cancelled dialog) once they run out.
    std::deque<std::optional<QString>> files;
    // What companion boxes return, in order; the entry they open with once these run out.
    std::deque<int> choices;
    QStringList lastChoices;  // the entries of the last companion box

    bool Confirm(const QString& title, const QString& text, PromptIcon icon,
                 PromptDefault defaultButton) override {
        calls.push_back({true, title.toStdString(), text.toStdString(), icon, defaultButton});
        if (answers.empty()) return answerWhenOut;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Message(const QString& title, const QString& text, PromptIcon icon) override {
        calls.push_back({false, title.toStdString(), text.toStdString(), icon, PromptDefault::Ok});
    }
    void Beep() override { ++beeps; }
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override {
        return File(request, false);
    }
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override {
        return File(request, true);
    }
    std::optional<SaveTarget> SaveFileNameAndChoice(const FileDialogRequest& request,
                                                    const ChoiceBox& box) override {
        lastChoices = box.Entries;
        const std::optional<QString> path = File(request, true);
        if (!path) return std::nullopt;
        int chosen = box.Initial;
        if (!choices.empty()) {
            chosen = choices.front();
            choices.pop_front();
        }
        return SaveTarget{*path, chosen};
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const Call& c : calls) titles.push_back(c.title);
        return titles;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Call& c : calls) texts.push_back(c.text);
        return texts;
    }

  private:
    std::optional<QString> File(const FileDialogRequest& request, bool save) {
        fileCalls.push_back({save, request.Title.toStdString(), request.Filter.toStdString(),
                             request.DefaultExt.toStdString(), request.FileName.toStdString()});
        if (files.empty() || !files.front()) {
            if (!files.empty()) files.pop_front();
            return std::nullopt;
        }
        const QString chosen = *files.front();
        files.pop_front();
        return chosen;
    }
};

}  // namespace velmoc::test
