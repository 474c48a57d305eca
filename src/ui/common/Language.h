// The interface's language. Japanese is the language the program is written in; English comes
// from the shipped translation (velmoc_en.qm). A choice made in the language dialog is kept in
// "velmoc.conf" ([Interface] Language=ja or en); without one the system's locale decides. The
// files the program writes (replay file, game log) never change with it.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace velmoc {

enum class InterfaceLanguage { System, Japanese, English };

InterfaceLanguage ReadLanguageChoice(const QString& confPath);
// Keeps the choice in its own group of the companion file; false when it could not be written.
bool SaveLanguageChoice(const QString& confPath, InterfaceLanguage choice);

// Whether the interface speaks English: a choice decides; otherwise the system's locale, where
// Japanese and the unset "C" locale keep Japanese and every other language gets English.
bool WantsEnglish(InterfaceLanguage choice, const QLocale& system);

// The folders that may hold the translation, in the order they are searched: the program's own
// folder (the Windows program keeps everything beside it), around an installed program
// (../share/velmoc/translations from its folder, so a moved installation works), the install
// prefix's, and last the build tree's.
QStringList TranslationFolders(const QString& programDir);

// The English translation's file in the first of `folders` that has it; empty when none has.
QString FindEnglishTranslation(const QStringList& folders);

// Loads the English translation from `folders` into the application (which owns it).
// False, and the interface stays Japanese, when no folder has a readable one.
bool InstallEnglish(const QStringList& folders);

}  // namespace velmoc
