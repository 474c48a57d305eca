/*
 * Keeps the interface language choice in a one-key ConfGroup table, decides from that choice and
 * the locale whether English is wanted, and finds and loads the English translation file.
 * InstallEnglish searches the folders TranslationFolders lists, in order, and parents its
 * translator to the application object, so it needs that object to exist.
 */
#include "ui/common/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include "ui/common/ConfGroup.h"

namespace velmoc {

namespace {

const QString kFileName = QStringLiteral("velmoc_en.qm");

struct LanguageSetting {
    InterfaceLanguage Choice = InterfaceLanguage::System;
};

// [Interface] Language=ja or en; "as the system is set" leaves the key out. The choice is read
// even from a file that QSettings found damaged elsewhere.
const ConfGroup<LanguageSetting>& Group() {
    // A function-local static built on the first call, so the returned reference stays valid. The
    // final true sets ReadsDamagedFile.
    static const ConfGroup<LanguageSetting> group{
        QStringLiteral("Interface"),
        {ConfChoice("Language", &LanguageSetting::Choice,
                    // In the order of InterfaceLanguage.
                    {QString(), QStringLiteral("ja"), QStringLiteral("en")})},
        true};
    return group;
}

}  // namespace

InterfaceLanguage ReadLanguageChoice(const QString& confPath) {
    // A missing file, a missing key, or any text other than the listed choices all give System,
    // the record's default. A bad choice keeps only its key's default, as ConfChoice rows do
    // unless told otherwise.
    return ReadConfGroup(confPath, Group()).Choice;
}

bool SaveLanguageChoice(const QString& confPath, InterfaceLanguage choice) {
    // Saving System leaves the Interface group without keys, since its empty choice text is not
    // written.
    return WriteConfGroup(confPath, Group(), LanguageSetting{choice});
}

bool WantsEnglish(InterfaceLanguage choice, const QLocale& system) {
    if (choice != InterfaceLanguage::System) return choice == InterfaceLanguage::English;
    // Without a choice, every locale but Japanese and C gives English; a French locale, for
    // example, gives true.
    return system.language() != QLocale::Japanese && system.language() != QLocale::C;
}

QStringList TranslationFolders(const QString& programDir) {
    QStringList folders;
    const auto add = [&folders](const QString& folder) {
        // Cleaning makes "dir/bin/../share" and "dir/share" one entry, so a folder reached two
        // ways is searched once.
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean)) folders.append(clean);
    };
    if (!programDir.isEmpty()) {
        // Beside the program (the Windows folder), then in the installed tree around it.
        add(programDir);
        add(programDir + QStringLiteral("/../") +
            QStringLiteral(VELMOC_TRANSLATIONS_INSTALL_SUBDIR));
    }
    add(QStringLiteral(VELMOC_TRANSLATIONS_INSTALL_DIR));
    add(QStringLiteral(VELMOC_TRANSLATIONS_BUILD_DIR));
    return folders;
}

QString FindEnglishTranslation(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder).filePath(kFileName));
        // A folder whose file is absent or unreadable is skipped, and the search goes on to the
        // next one.
        if (file.isFile() && file.isReadable()) return file.absoluteFilePath();
    }
    return {};
}

bool InstallEnglish(const QStringList& folders) {
    const QString file = FindEnglishTranslation(folders);
    if (file.isEmpty()) return false;
    // Parented to the application, which then deletes it; a failed load deletes it here instead.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace velmoc
