// The English interface for the length of a test: loads the translation the build compiled
// (the same lookup as the program's, which ends in the build tree) and removes it again.
#pragma once

#include <QCoreApplication>
#include <QTranslator>

#include "ui/common/Language.h"

namespace velmoc::test {

class EnglishInterface {
  public:
    EnglishInterface() {
        loaded_ = translator_.load(FindEnglishTranslation(TranslationFolders({})));
        if (loaded_) QCoreApplication::installTranslator(&translator_);
    }
    ~EnglishInterface() { QCoreApplication::removeTranslator(&translator_); }
    EnglishInterface(const EnglishInterface&) = delete;
    EnglishInterface& operator=(const EnglishInterface&) = delete;

    bool Loaded() const { return loaded_; }

  private:
    QTranslator translator_;
    bool loaded_ = false;
};

// Whether `text` holds kana, kanji or Japanese punctuation: a Japanese text left untranslated.
// The program's name "Velmo色" and the full-width Latin letters of the design (the score boxes'
// "ＣＭＹ") read the same in English.
inline bool HasJapanese(QString text) {
    text.remove(QStringLiteral(u"Velmo色"));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool fullWidthLatin = u >= 0xFF01 && u <= 0xFF5E;
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF && !fullWidthLatin)) {
            return true;
        }
    }
    return false;
}

}  // namespace velmoc::test
