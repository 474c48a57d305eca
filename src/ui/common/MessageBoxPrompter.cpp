/*
 * Shows the program's prompts with Qt widgets: message and confirmation boxes, and open and save
 * file dialogs that may carry an extra choice list. Every prompt is modal and owned by Owner, so
 * it opens over whatever modal dialog is active. Its captions go through the Prompter translation
 * context. The three file dialog entry points share AskFileName, which converts the pipe-separated
 * filter text and sets the dialog's captions. It remembers the folder of the last chosen file in
 * lastFolder_, and for SaveFileNameAndChoice it reports the selected entry of the added list.
 */
#include "ui/common/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>

namespace velmoc {

namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::Error:
            return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumeration; such a box shows no icon.
    return QMessageBox::NoIcon;
}

// Qt's own captions follow whatever translation is installed; the operator always sees these.
void CaptionButtons(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(QCoreApplication::translate("Prompter", "OK"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QCoreApplication::translate("Prompter", "キャンセル"));
    }
}

void CaptionFileDialog(QFileDialog& dialog, bool save) {
    // The &N, &S and &O marks give the name field and the accept button their Alt shortcuts.
    dialog.setLabelText(QFileDialog::LookIn,
                        QCoreApplication::translate("Prompter", "ファイルの場所:"));
    dialog.setLabelText(QFileDialog::FileName,
                        QCoreApplication::translate("Prompter", "ファイル名(&N):"));
    dialog.setLabelText(QFileDialog::FileType,
                        QCoreApplication::translate("Prompter", "ファイルの種類:"));
    dialog.setLabelText(QFileDialog::Accept,
                        save ? QCoreApplication::translate("Prompter", "保存(&S)")
                             : QCoreApplication::translate("Prompter", "開く(&O)"));
    dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("Prompter", "キャンセル"));
}

}  // namespace

QWidget* MessageBoxPrompter::Owner() const {
    // The active modal widget comes first, so a prompt raised from inside a dialog sits above that
    // dialog and not behind it under the main window.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent_;
}

QString MessageBoxPrompter::ShownText(const QString& text) {
    QString shown = text;
    // Windows line ends are replaced first, so "a\r\nb" gives one break and not two. Lone carriage
    // returns then become breaks too.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

bool MessageBoxPrompter::Confirm(const QString& title, const QString& text, PromptIcon icon,
                                 PromptDefault defaultButton) {
    QMessageBox box(BoxIcon(icon), title, ShownText(text), QMessageBox::Ok | QMessageBox::Cancel,
                    Owner());
    // Plain text, so a message holding characters such as < shows as written instead of being read
    // as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton == PromptDefault::Ok ? QMessageBox::Ok
                                                            : QMessageBox::Cancel);
    // Escape returns Cancel, so Confirm is false for it as for the Cancel button.
    box.setEscapeButton(QMessageBox::Cancel);
    CaptionButtons(box);
    return box.exec() == QMessageBox::Ok;
}

void MessageBoxPrompter::Message(const QString& title, const QString& text, PromptIcon icon) {
    QMessageBox box(BoxIcon(icon), title, ShownText(text), QMessageBox::Ok, Owner());
    box.setTextFormat(Qt::PlainText);
    CaptionButtons(box);
    box.exec();
}

void MessageBoxPrompter::Beep() {
    QApplication::beep();
}

QStringList MessageBoxPrompter::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts alternate between description and patterns: "Replays|*.rep;*.txt|All|*.*" gives
    // "Replays (*.rep *.txt)" and "All (*)". A trailing description without patterns is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // In Qt's matching "*.*" needs a dot in the name, so files without an extension would
            // be hidden; "*" matches every file.
            if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
        }
        // With the details hidden the dialog shows what stands before the last parentheses,
        // which is the description exactly as written.
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

std::optional<QString> MessageBoxPrompter::AskFileName(const FileDialogRequest& request, bool save,
                                                       const ChoiceBox* box, int* choice) {
    QFileDialog dialog(Owner(), request.Title);
    // Qt's own dialog is used because the captions and the added choice row need its widgets and
    // its grid layout.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(request.Filter));
    QString suffix = request.DefaultExt;
    // The default suffix is given without its dot: ".rep" becomes "rep", and the dialog appends it
    // to a name typed without one.
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    CaptionFileDialog(dialog, save);
    // Empty until a first dialog is accepted; until then the dialog's own starting folder is used.
    if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
    dialog.selectFile(request.FileName);
    QComboBox* choices = nullptr;
    if (box != nullptr && !box->Entries.isEmpty()) {
        // Under the file type, in the dialog's own grid, as a platform's dialog extends.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            choices = new QComboBox(&dialog);
            choices->setObjectName(QStringLiteral("cboChoice"));
            choices->addItems(box->Entries);
            choices->setCurrentIndex(
                std::clamp(box->Initial, 0, static_cast<int>(box->Entries.size()) - 1));
            auto* label = new QLabel(box->Label, &dialog);
            label->setBuddy(choices);
            // The new row goes below every existing row of the grid, which puts it under the file
            // type row.
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(choices, row, 1);
        }
    }
    // A cancelled dialog returns nothing and leaves *choice as the caller set it.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (choice != nullptr && box != nullptr) {
        *choice = choices != nullptr ? choices->currentIndex() : box->Initial;
    }
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog that reports no path counts as cancelled, and lastFolder_ is kept.
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    // The next dialog opens where this one ended, as the platform's dialogs do.
    lastFolder_ = QFileInfo(chosen.front()).absolutePath();
    return chosen.front();
}

std::optional<QString> MessageBoxPrompter::OpenFileName(const FileDialogRequest& request) {
    return AskFileName(request, false);
}

std::optional<QString> MessageBoxPrompter::SaveFileName(const FileDialogRequest& request) {
    return AskFileName(request, true);
}

std::optional<SaveTarget> MessageBoxPrompter::SaveFileNameAndChoice(
    const FileDialogRequest& request, const ChoiceBox& box) {
    int choice = box.Initial;
    const std::optional<QString> path = AskFileName(request, true, &box, &choice);
    if (!path) return std::nullopt;
    // The choice is the list's selected index when the list was shown, and box.Initial otherwise.
    return SaveTarget{*path, choice};
}

}  // namespace velmoc
