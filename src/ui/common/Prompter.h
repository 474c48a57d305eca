// How the windows ask and tell the operator: confirmations with OK and Cancel, messages with
// one OK, the system beep, and the file dialogs. The program shows real message boxes and
// file dialogs (MessageBoxPrompter); tests answer from a script and record what was asked.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velmoc {

enum class PromptIcon { Information, Warning, Question, Error };
enum class PromptDefault { Ok, Cancel };

// What a file dialog is set up with before it is shown.
struct FileDialogRequest {
    QString Title;
    // Pairs of description and pattern joined by "|":
    // "再現ファイル (*.vrp)|*.vrp|すべてのファイル(*.*)|*.*".
    QString Filter;
    QString DefaultExt;  // with its dot: ".vrp"; added to a name typed without one
    QString FileName;    // the name proposed when the dialog opens
};

// A companion box of choices under a save dialog's file name (the size of a picture): its
// label, its entries and the one chosen when the dialog opens.
struct ChoiceBox {
    QString Label;
    QStringList Entries;
    int Initial = 0;
};

// A file to save to and the entry chosen in the companion box.
struct SaveTarget {
    QString Path;
    int Choice = 0;
};

class Prompter {
  public:
    virtual ~Prompter() = default;

    // A modal box with OK and Cancel; true for OK. Esc and the close box count as Cancel.
    // Lines of `text` may end with "\r", as the system's own texts do.
    virtual bool Confirm(const QString& title, const QString& text, PromptIcon icon,
                         PromptDefault defaultButton) = 0;
    // A modal box with one OK button; returns when it is closed.
    virtual void Message(const QString& title, const QString& text, PromptIcon icon) = 0;
    // The platform's default beep.
    virtual void Beep() = 0;
    // The file the operator chose to open (an existing one), or nothing when cancelled.
    virtual std::optional<QString> OpenFileName(const FileDialogRequest& request) = 0;
    // The file the operator chose to save to, or nothing when cancelled. The dialog itself
    // never asks about overwriting; the command does.
    virtual std::optional<QString> SaveFileName(const FileDialogRequest& request) = 0;
    // The same with a companion box; by default the box is not shown and the entry it would
    // have opened with is taken.
    virtual std::optional<SaveTarget> SaveFileNameAndChoice(const FileDialogRequest& request,
                                                            const ChoiceBox& box) {
        const std::optional<QString> path = SaveFileName(request);
        if (!path) return std::nullopt;
        return SaveTarget{*path, box.Initial};
    }
};

}  // namespace velmoc
