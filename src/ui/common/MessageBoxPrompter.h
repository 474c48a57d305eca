// The prompter of the running program: QMessageBox with Japanese button captions and
// QFileDialog (Qt's own dialog, the same on every platform), each over the modal window of
// the moment or else over the window given.
#pragma once

#include <QStringList>

#include "ui/common/Prompter.h"

class QWidget;

namespace velmoc {

class MessageBoxPrompter : public Prompter {
  public:
    // `fallbackParent` owns the boxes when no modal window is open; it may be null.
    explicit MessageBoxPrompter(QWidget* fallbackParent = nullptr) : parent_(fallbackParent) {}

    bool Confirm(const QString& title, const QString& text, PromptIcon icon,
                 PromptDefault defaultButton) override;
    void Message(const QString& title, const QString& text, PromptIcon icon) override;
    void Beep() override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    std::optional<SaveTarget> SaveFileNameAndChoice(const FileDialogRequest& request,
                                                    const ChoiceBox& box) override;

    // The name filters of QFileDialog for a filter of description|pattern pairs. Each filter
    // shows its description as written; "*.*" matches every file, as it does on the platform
    // the filters were written for, files without an extension included.
    static QStringList NameFilters(const QString& filter);
    // Text with "\r" or "\r\n" line ends as a message box shows it.
    static QString ShownText(const QString& text);

  private:
    QWidget* Owner() const;
    // With `box`, the dialog shows it and `choice` receives the entry chosen there.
    std::optional<QString> AskFileName(const FileDialogRequest& request, bool save,
                                       const ChoiceBox* box = nullptr, int* choice = nullptr);

    QWidget* parent_;
    QString lastFolder_;
};

}  // namespace velmoc
