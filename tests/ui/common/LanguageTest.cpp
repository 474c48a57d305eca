// The interface's language: the choice and the locale, the kept setting, the translation file
// being complete, and the engine's texts as the English interface shows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QXmlStreamReader>
#include <random>
#include <set>
#include <string>

#include "game/Game.h"
#include "game/GameTexts.h"
#include "render/ColorTexts.h"
#include "render/ScreenTexts.h"
#include "support/CaseNames.h"
#include "support/EnglishInterface.h"
#include "support/RandomGame.h"
#include "support/TempDir.h"
#include "ui/common/CompanionFile.h"
#include "ui/common/Language.h"

namespace velmoc {
namespace {

using test::HasJapanese;
using test::PrintTo;

// Pairs a language choice and a locale name with whether the English interface is expected.
struct LocaleCase {
    const char* name;
    InterfaceLanguage choice;
    const char* locale;
    bool english;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, ChoosesTheLanguage) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(WantsEnglish(c.choice, QLocale(QString::fromLatin1(c.locale))), c.english);
}

// With System, the locale decides: ja_JP and the C locale give Japanese, while en_US and de_DE
// give English. An explicit choice wins over the locale either way.
INSTANTIATE_TEST_SUITE_P(
    Language, LocaleTest,
    ::testing::Values(LocaleCase{"SystemJapanese", InterfaceLanguage::System, "ja_JP", false},
                      LocaleCase{"SystemEnglish", InterfaceLanguage::System, "en_US", true},
                      LocaleCase{"SystemC", InterfaceLanguage::System, "C", false},
                      LocaleCase{"SystemGerman", InterfaceLanguage::System, "de_DE", true},
                      LocaleCase{"JapaneseOverEnglish", InterfaceLanguage::Japanese, "en_US",
                                 false},
                      LocaleCase{"EnglishOverJapanese", InterfaceLanguage::English, "ja_JP", true}),
    test::CaseName());

// The choice has a group of its own in velmoc.conf: the audience screen's stays as it was, and
// "as the system is set" leaves no value behind.
TEST(LanguageChoice, IsKeptBesideTheOtherGroups) {
    test::TempDir dir;
    const QString conf = QString::fromStdString((dir.path() / "velmoc.conf").string());
    // With no file present yet, the choice reads as System.
    EXPECT_EQ(ReadLanguageChoice(conf), InterfaceLanguage::System);
    // The Audience group is saved first, so each later language save must leave it as it was.
    ASSERT_TRUE(SaveCompanionGroup(conf, QStringLiteral("Audience"),
                                   {{QStringLiteral("ShowStatus"), false}}));
    // System comes last, so the file checked below is the one left by choosing System.
    for (InterfaceLanguage choice :
         {InterfaceLanguage::English, InterfaceLanguage::Japanese, InterfaceLanguage::System}) {
        ASSERT_TRUE(SaveLanguageChoice(conf, choice));
        EXPECT_EQ(ReadLanguageChoice(conf), choice);
    }
    const QSettings file(conf, QSettings::IniFormat);
    EXPECT_FALSE(file.contains(QStringLiteral("Interface/Language")));
    // A bool saved through the companion group comes back as the text false.
    EXPECT_EQ(file.value(QStringLiteral("Audience/ShowStatus")).toString(),
              QStringLiteral("false"));
}

// lupdate over the sources as they are now, into a copy of the committed file: every text the
// interface shows must have a finished English translation, so a text added without one fails
// here (scripts/update-translations.sh brings it into the file for translating).
TEST(Translations, EveryTextHasAFinishedEnglishTranslation) {
    test::TempDir dir;
    const QString ts = QString::fromStdString((dir.path() / "velmoc_en.ts").string());
    // The macros come from the build. Working on a copy keeps lupdate from changing the committed
    // file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOC_TS_FILE), ts));
    // Owner read and write are set so lupdate can rewrite the copy even if the committed file is
    // read-only.
    QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    // With -locations none, no source references are written, and -extensions limits the scan to
    // .cpp and .h files. The -ts option names the copy to update.
    lupdate.start(QStringLiteral(VELMOC_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                   QStringLiteral(VELMOC_SOURCE_DIR), QStringLiteral("-ts"), ts});
    // lupdate is given at most 120000 ms, which is two minutes, before the test fails.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QFile file(ts);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // In a TS file, a context's name comes before its messages, and each message's source comes
    // before its translation. So at a translation element, these two hold the message it belongs
    // to.
    QString context;
    QString source;
    int messages = 0;
    std::vector<std::string> missing;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        if (xml.name() == QLatin1String("source")) {
            // IncludeChildElements returns the text of a source that has child elements instead of
            // stopping with an error.
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Vanished and obsolete messages are no longer in the sources, so they are neither
            // counted nor required.
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete")) continue;
            ++messages;
            // A message counts as missing when it is still marked unfinished, is empty, or still
            // contains Japanese.
            if (type == QLatin1String("unfinished") || text.isEmpty() || HasJapanese(text)) {
                missing.push_back((context + QStringLiteral(": ") + source).toStdString());
            }
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // More than 100 messages must be seen, so a run that scanned nothing cannot pass just because
    // it found nothing missing.
    EXPECT_GT(messages, 100);
    // Each missing text is reported as its own failure, so one run lists all of them as context:
    // source.
    for (const std::string& text : missing) ADD_FAILURE() << "no English translation: " << text;
}

// The fixture loads the English interface for each test. An ASSERT in SetUp stops the test body
// from running when loading failed.
class EngineTextTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(english_.Loaded()); }
    test::EnglishInterface english_;
};

// engine is a line the engine puts together from the texts constants, and shown is the exact
// English expected for it.
struct EngineTextCase {
    const char* name;
    std::string engine;
    const char* shown;
};

class ComposedTextTest : public EngineTextTest,
                         public ::testing::WithParamInterface<EngineTextCase> {};

// Lines the engine puts together read as English sentences, numbers and names included.
TEST_P(ComposedTextTest, ReadsInEnglish) {
    EXPECT_EQ(ScreenText(GetParam().engine).toStdString(), GetParam().shown);
}

// The Japanese player name マゼンタ is translated too. In ThroughStreak the count 12 comes before
// kThruMany. Player 1 is not engine text and passes through unchanged. Every expectation is
// compared exactly, spacing included.
INSTANTIATE_TEST_SUITE_P(
    Status, ComposedTextTest,
    ::testing::Values(
        EngineTextCase{"Prompt", texts::kPromptColor, "Choose a colour."},
        EngineTextCase{"PanelOfAPlayer", std::string("マゼンタ") + texts::kPromptPanel,
                       "Magenta: which panel will you take?"},
        EngineTextCase{"OneThrough", std::string(texts::kThru) + texts::kPromptColor,
                       "No answer.  Choose a colour."},
        EngineTextCase{"ThroughStreak",
                       std::string("12") + texts::kThruMany + texts::kThru + texts::kAttackNext +
                           texts::kPromptColor,
                       "No answer, 12 questions in a row.  One more panel to the attack chance.  "
                       "Choose a colour."},
        EngineTextCase{"AttackAndBell",
                       std::string(texts::kAttackOn) + texts::kBellNow + texts::kPromptColor,
                       "Attack chance!!  The bell has rung.Choose a colour."},
        EngineTextCase{"GameSet", std::string(texts::kGameSet) + texts::kBellAgain,
                       "Game set.  The bell has already rung."},
        EngineTextCase{"AnnouncementTitle", texts::kTimeOverTitle, "Time Over"},
        EngineTextCase{"NotTheEngines", "Player 1", "Player 1"}),
    test::CaseName());

// Whatever a game shows, nothing of it stays Japanese: a text added to the engine later
// without a translation is caught here.
TEST_F(EngineTextTest, NothingAGameShowsStaysJapanese) {
    // Collects every status line, plus both the title and the text of each announcement; the set
    // keeps a repeated text only once.
    struct TextView : NullView {
        std::set<std::string> texts;
        void ShowStatus(const std::string& text) override { texts.insert(text); }
        void Announce(std::string_view title, std::string_view text) override {
            texts.emplace(title);
            texts.emplace(text);
        }
    } view;
    // A fixed seed makes the random play, and so the texts collected, the same on every run.
    std::mt19937 rng(17);
    for (const std::string& rules : test::SampleRuleStrings()) {
        // Each sample rule string is played in a fresh game that shares the one collecting view.
        Game game(view);
        PlayOptions options;
        options.Dialog = true;
        options.Speed = 3;
        game.SetOptions(options);
        game.StartUp();
        game.AcceptRuleString(rules);
        test::PlayRandomly(game, rng, 400);
    }
    // More than ten distinct texts must be seen, so a game that showed almost nothing cannot pass.
    EXPECT_GT(view.texts.size(), 10u);
    for (const std::string& text : view.texts) {
        EXPECT_FALSE(HasJapanese(ScreenText(text))) << text;
    }
}

// Every colour of the table has an English name, two-word names keeping their line break.
TEST_F(EngineTextTest, ColourNamesAreEnglish) {
    // Every colour value from 1 through kLastColor must have a non-empty name with no Japanese in
    // it.
    for (int value = 1; value <= kLastColor; ++value) {
        const QString name = ColorNameText(ColorEntryOf(value));
        EXPECT_FALSE(HasJapanese(name)) << value;
        EXPECT_FALSE(name.isEmpty()) << value;
    }
    // Entry 7 is expected to keep the line break between the two words of its name.
    EXPECT_EQ(ColorNameText(ColorEntryOf(7)), QStringLiteral("Cobalt\nBlue"));
}

}  // namespace
}  // namespace velmoc
