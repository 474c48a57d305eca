#include "ui/common/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTranslator>

#include "ui/common/CompanionFile.h"

namespace velmoc {

namespace {

const QString kGroup = QStringLiteral("Interface");
const QString kKey = QStringLiteral("Interface/Language");
const QString kJapanese = QStringLiteral("ja");
const QString kEnglish = QStringLiteral("en");
const QString kFileName = QStringLiteral("velmoc_en.qm");

}  // namespace

InterfaceLanguage ReadLanguageChoice(const QString& confPath) {
    if (confPath.isEmpty() || !QFileInfo::exists(confPath)) return InterfaceLanguage::System;
    const QSettings file(confPath, QSettings::IniFormat);
    const QString value = file.value(kKey).toString();
    if (value == kJapanese) return InterfaceLanguage::Japanese;
    if (value == kEnglish) return InterfaceLanguage::English;
    return InterfaceLanguage::System;
}

bool SaveLanguageChoice(const QString& confPath, InterfaceLanguage choice) {
    CompanionValues values;
    if (choice == InterfaceLanguage::Japanese)
        values.emplace_back(QStringLiteral("Language"), kJapanese);
    if (choice == InterfaceLanguage::English)
        values.emplace_back(QStringLiteral("Language"), kEnglish);
    return SaveCompanionGroup(confPath, kGroup, values);
}

bool WantsEnglish(InterfaceLanguage choice, const QLocale& system) {
    if (choice != InterfaceLanguage::System) return choice == InterfaceLanguage::English;
    return system.language() != QLocale::Japanese && system.language() != QLocale::C;
}

QStringList TranslationFolders(const QString& programDir) {
    QStringList folders;
    const auto add = [&folders](const QString& folder) {
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean)) folders.append(clean);
    };
    if (!programDir.isEmpty()) {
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
        if (file.isFile() && file.isReadable()) return file.absoluteFilePath();
    }
    return {};
}

bool InstallEnglish(const QStringList& folders) {
    const QString file = FindEnglishTranslation(folders);
    if (file.isEmpty()) return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace velmoc
