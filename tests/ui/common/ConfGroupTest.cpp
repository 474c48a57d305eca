// The table-driven group of "velmoc.conf": each kind of key read, refused and written, the
// format key, a bad value giving up the group or only its key, missing and unknown keys, a
// damaged file, and the layout written.
#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/CaseNames.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "ui/common/ConfGroup.h"

namespace velmoc::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

enum class Tone { None, Light, Dark };

struct Sample {
    bool On = true;
    int Level = 5;
    QString Label = QStringLiteral("plain");
    Tone Shade = Tone::None;
    int Loose = 7;  // a bad value resets this key alone
    int Even = 0;   // its setter refuses odd numbers; 0 is not written
    bool operator==(const Sample&) const = default;
};

// gtest finds this by argument-dependent lookup because it shares Sample's namespace, so a failed
// comparison prints every field; Shade is printed as its underlying int, and Label goes through
// toStdString.
void PrintTo(const Sample& s, std::ostream* os) {
    *os << "On=" << s.On << " Level=" << s.Level << " Label=" << s.Label.toStdString()
        << " Shade=" << static_cast<int>(s.Shade) << " Loose=" << s.Loose << " Even=" << s.Even;
}

// Built by hand rather than by a helper so the row can have a getter that returns nothing and a
// setter that can refuse.
ConfKey<Sample> EvenKey() {
    ConfKey<Sample> key;
    key.Name = QStringLiteral("Even");
    key.Kind = ConfKind::Number;
    key.Min = -100;
    key.Max = 100;
    key.Get = [](const Sample& s) -> std::optional<ConfValue> {
        // Nothing is returned for 0, so a default Sample writes no Even line, as
        // KeysWithoutAValueAreLeftOut expects.
        if (s.Even == 0) return std::nullopt;
        return s.Even;
    };
    key.Set = [](Sample& s, const ConfValue& v) {
        // In C++, % keeps the sign of the dividend. So -4 % 2 is 0 and -4 is taken (EveryKey),
        // while 3 % 2 is 1 and the setter returns false. SetterRefuses shows that this gives up
        // the whole group.
        if (std::get<int>(v) % 2 != 0) return false;
        s.Even = std::get<int>(v);
        return true;
    };
    return key;
}

// Level is limited to 1..9, so 0 and 10 are refused. Loose, by contrast, carries ConfBad::Key, so
// a bad Loose value drops only that key. The choice texts follow the enum's order, with None
// paired with the empty text. readsDamagedFile decides whether a file QSettings finds damaged is
// still read.
ConfGroup<Sample> SampleGroup(bool readsDamagedFile = false) {
    return {QStringLiteral("Sample"),
            {ConfFormat<Sample>(2), ConfFlag("On", &Sample::On),
             ConfNumber("Level", &Sample::Level, 1, 9), ConfText("Label", &Sample::Label),
             ConfChoice("Shade", &Sample::Shade,
                        {QString(), QStringLiteral("light"), QStringLiteral("dark")}),
             ConfNumber("Loose", &Sample::Loose, 0, 10, ConfBad::Key), EvenKey()},
            readsDamagedFile};
}

QString Q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Applies one change to a default Sample, so an expectation names only the fields that differ;
// captureless lambdas convert to the function pointer.
Sample With(void (*change)(Sample&)) {
    Sample s;
    change(s);
    return s;
}

struct ReadCase {
    const char* name;
    const char* text;  // nullptr: no file
    Sample expected;
    // The fields' defaults are what every case expecting {} reads back, whether the file is
    // missing, the group is given up or its keys are absent; the defaulted == lets EXPECT_EQ
    // compare all six fields at once.
    bool readsDamagedFile = false;
};

class ConfGroupRead : public testing::TestWithParam<ReadCase> {};

// Each case gets a fresh temporary directory and writes its text there, or writes no file at all
// when text is nullptr. It then reads the group and compares the whole Sample.
TEST_P(ConfGroupRead, TakesWhatTheTableAllows) {
    const ReadCase& c = GetParam();
    TempDir dir("velmoc-confgroup");
    const fs::path path = dir / "velmoc.conf";
    if (c.text != nullptr) WriteBytes(path, c.text);
    EXPECT_EQ(ReadConfGroup(Q(path), SampleGroup(c.readsDamagedFile)), c.expected);
}

// Key names are case-sensitive: in UnknownKeysIgnored the lowercase level=6 is a different key, so
// Level stays 4. A choice's text must match exactly. In ChoiceOfAnotherCase, Dark leaves Shade at
// None while Level=3 is still taken, so that row drops only its key.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfGroupRead,
    testing::Values(
        ReadCase{"NoFile", nullptr, {}}, ReadCase{"EmptyFile", "", {}},
        ReadCase{"OtherGroupOnly", "[Other]\nFormat=2\nLevel=3\n", {}},
        ReadCase{"EveryKey",
                 "[Sample]\nFormat=2\nOn=FALSE\nLevel=9\nLabel=会場 1\nShade=dark\nLoose=0\n"
                 "Even=-4\n",
                 {false, 9, QStringLiteral(u"会場 1"), Tone::Dark, 0, -4}},
        ReadCase{"MissingKeysKeepTheirDefaults", "[Sample]\nFormat=2\nLevel=3\n",
                 With([](Sample& s) { s.Level = 3; })},
        ReadCase{"UnknownKeysIgnored", "[Sample]\nFormat=2\nColour=red\nLevel=4\nlevel=6\n",
                 With([](Sample& s) { s.Level = 4; })},
        ReadCase{"OtherGroupsIgnored", "[Other]\nLevel=4\n\n[Sample]\nFormat=2\nOn=false\n",
                 With([](Sample& s) { s.On = false; })},
        // The format key.
        ReadCase{"NoFormat", "[Sample]\nLevel=3\n", {}},
        ReadCase{"OtherFormat", "[Sample]\nFormat=3\nLevel=3\n", {}},
        ReadCase{"FormatNotANumber", "[Sample]\nFormat=two\nLevel=3\n", {}},
        // A bad value gives up the whole group...
        ReadCase{"FlagNotABoolean", "[Sample]\nFormat=2\nLevel=3\nOn=yes\n", {}},
        ReadCase{"FlagEmpty", "[Sample]\nFormat=2\nLevel=3\nOn=\n", {}},
        ReadCase{"NumberNotANumber", "[Sample]\nFormat=2\nOn=false\nLevel=x\n", {}},
        ReadCase{"NumberWithAFraction", "[Sample]\nFormat=2\nOn=false\nLevel=3.5\n", {}},
        ReadCase{"NumberBelowRange", "[Sample]\nFormat=2\nOn=false\nLevel=0\n", {}},
        ReadCase{"NumberAboveRange", "[Sample]\nFormat=2\nOn=false\nLevel=10\n", {}},
        ReadCase{"SetterRefuses", "[Sample]\nFormat=2\nOn=false\nEven=3\n", {}},
        // ... or, where its row says so, only its key.
        ReadCase{"LooseNumberOutOfRange", "[Sample]\nFormat=2\nLevel=3\nLoose=11\n",
                 With([](Sample& s) { s.Level = 3; })},
        ReadCase{"LooseNumberNotANumber", "[Sample]\nFormat=2\nLevel=3\nLoose=many\n",
                 With([](Sample& s) { s.Level = 3; })},
        ReadCase{"ChoiceOfAnotherCase", "[Sample]\nFormat=2\nLevel=3\nShade=Dark\n",
                 With([](Sample& s) { s.Level = 3; })},
        ReadCase{"ChoiceEmptyIsTheFirst", "[Sample]\nFormat=2\nShade=\n", {}},
        ReadCase{"ChoiceLight", "[Sample]\nFormat=2\nShade=light\n",
                 With([](Sample& s) { s.Shade = Tone::Light; })},
        // A file QSettings finds damaged (a group's name without its bracket).
        ReadCase{"DamagedFileIgnored", "[Other\nKeep=1\n[Sample]\nFormat=2\nLevel=3\n", {}},
        ReadCase{"DamagedFileReadWhereAllowed", "[Other\nKeep=1\n[Sample]\nFormat=2\nLevel=3\n",
                 With([](Sample& s) { s.Level = 3; }), true}),
    CaseName());

// QSettings writes a group's keys in the order of their names, whatever the table's order.
TEST(ConfGroup, WritesEveryKindAndReadsItBack) {
    TempDir dir("velmoc-confgroup");
    const fs::path path = dir / "velmoc.conf";
    // Loose=10 sits at the top of its 0..10 range and Even=6 is even, so every key has a value and
    // all of them are written.
    const Sample s{false, 8, QStringLiteral(u"幕 2"), Tone::Light, 10, 6};
    ASSERT_TRUE(WriteConfGroup(Q(path), SampleGroup(), s));
    EXPECT_EQ(ReadBytes(path),
              "[Sample]\nEven=6\nFormat=2\nLabel=幕 2\nLevel=8\nLoose=10\n"
              "On=false\nShade=light\n");
    // Reading the written file back must give the same Sample, which closes the round trip.
    EXPECT_EQ(ReadConfGroup(Q(path), SampleGroup()), s);
}

TEST(ConfGroup, KeysWithoutAValueAreLeftOut) {
    TempDir dir("velmoc-confgroup");
    const fs::path path = dir / "velmoc.conf";
    // The default Sample has Shade None (the empty choice) and Even 0 (whose getter returns
    // nothing), so neither key is written.
    ASSERT_TRUE(WriteConfGroup(Q(path), SampleGroup(), Sample{}));
    EXPECT_EQ(ReadBytes(path), "[Sample]\nFormat=2\nLabel=plain\nLevel=5\nLoose=7\nOn=true\n")
        << "the empty choice and the getter's nothing leave no key";
    EXPECT_EQ(ReadConfGroup(Q(path), SampleGroup()), Sample{});
}

TEST(ConfGroup, WritingReplacesTheGroupAndKeepsTheOthers) {
    TempDir dir("velmoc-confgroup");
    const fs::path path = dir / "velmoc.conf";
    // The existing file holds a second group and a Stray key that the table lacks.
    WriteBytes(path, "[Other]\nKeep=1\n\n[Sample]\nFormat=2\nStray=1\nLevel=2\n");
    ASSERT_TRUE(WriteConfGroup(Q(path), SampleGroup(), With([](Sample& s) { s.Level = 3; })));
    // The result is checked key by key through QSettings rather than by bytes, so the layout
    // QSettings gives the Other group does not matter.
    const QSettings file(Q(path), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Other/Keep")).toString(), QStringLiteral("1"));
    EXPECT_EQ(file.value(QStringLiteral("Sample/Level")).toString(), QStringLiteral("3"));
    EXPECT_FALSE(file.contains(QStringLiteral("Sample/Stray"))) << "a key the table lacks";
}

TEST(ConfGroup, AFileThatCannotBeWrittenIsReported) {
    TempDir dir("velmoc-confgroup");
    // The missing directory is never created, and the test expects false with no file left behind.
    const fs::path path = dir / "missing" / "velmoc.conf";
    EXPECT_FALSE(WriteConfGroup(Q(path), SampleGroup(), Sample{}));
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace velmoc::test
