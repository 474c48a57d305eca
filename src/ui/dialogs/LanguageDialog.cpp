/*
 * A dialog of three radio buttons, one per interface language, over a note and an OK and Cancel
 * row. Run reads the kept choice and shows the dialog modally. It writes the new choice only when
 * OK accepts it, and tells the operator through the prompter when writing fails.
 */
#include "ui/dialogs/LanguageDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/common/OkCancelButtons.h"
#include "ui/common/Prompter.h"

namespace velmoc {

LanguageDialog::LanguageDialog(InterfaceLanguage current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLanguage"));
    setWindowTitle(tr("言語"));

    // Each language names itself, so that it can be found whichever one is showing.
    systemLanguageOption_ = new QRadioButton(tr("システムの設定に従う(&S)"), this);
    // The index in each object name follows the buttons' order, so a button can be found by name
    // whatever its caption's language.
    systemLanguageOption_->setObjectName(QStringLiteral("optLanguage(0)"));
    japaneseOption_ = new QRadioButton(QStringLiteral(u"日本語(&J)"), this);
    japaneseOption_->setObjectName(QStringLiteral("optLanguage(1)"));
    englishOption_ = new QRadioButton(QStringLiteral("English(&E)"), this);
    englishOption_->setObjectName(QStringLiteral("optLanguage(2)"));
    // The three buttons share a parent, so Qt makes them exclusive and checking one here clears
    // the others.
    switch (current) {
        case InterfaceLanguage::System:
            systemLanguageOption_->setChecked(true);
            break;
        case InterfaceLanguage::Japanese:
            japaneseOption_->setChecked(true);
            break;
        case InterfaceLanguage::English:
            englishOption_->setChecked(true);
            break;
    }
    auto* note = new QLabel(tr("次回の起動から切り替わります。"), this);
    note->setObjectName(QStringLiteral("lblNote"));

    QDialogButtonBox* buttons = AddOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(systemLanguageOption_);
    layout->addWidget(japaneseOption_);
    layout->addWidget(englishOption_);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

InterfaceLanguage LanguageDialog::Choice() const {
    if (japaneseOption_->isChecked()) return InterfaceLanguage::Japanese;
    if (englishOption_->isChecked()) return InterfaceLanguage::English;
    // With neither Japanese nor English checked, the answer is System.
    return InterfaceLanguage::System;
}

void LanguageDialog::Run(QWidget* parent, const QString& confPath, Prompter& prompter) {
    LanguageDialog dialog(ReadLanguageChoice(confPath), parent);
    // Cancel, Esc or the close box leave the file untouched.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!SaveLanguageChoice(confPath, dialog.Choice())) {
        prompter.Message(tr("言語"), tr("設定ファイルに書き込めませんでした。"), PromptIcon::Error);
    }
}

}  // namespace velmoc
