// Every file the program writes and reads, in a folder and under a name that no ANSI code page
// holds (a club member's name with "ŝ", Korean, an emoji): on Windows such a name reaches the
// disk only through the wide calls, and a narrow call would lose or refuse it. On POSIX systems
// a name is its bytes and these pass as any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "FilesTestSupport.h"
#include "files/AutosaveStore.h"
#include "files/FileBytes.h"
#include "files/GameFiles.h"
#include "files/GameLogWriter.h"
#include "files/PathUtf8.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using test::PlayedGame;

constexpr std::size_t kWideReadLimit = 1 << 20;

struct WideName {
    const char* name;
    const char8_t* text;
};

void PrintTo(const WideName& c, std::ostream* out) {
    *out << c.name;
}

// Outside code page 932 and 1252 alike; Japanese, which 932 holds and 1252 does not; and both
// in one name with a space.
const WideName kWideNames[] = {
    {"EsperantoKoreanEmoji", u8"ŝ한😀"},
    {"Japanese", u8"対戦の記録"},
    {"Mixed", u8"山田 ŝ 😀"},
};

// A file of one kind written under `file` in `folder` and read back; the folder exists.
struct WideFileKind {
    const char* name;
    const char* extension;
    std::function<void(const fs::path& folder, const fs::path& file)> writeAndRead;
};

void PrintTo(const WideFileKind& k, std::ostream* out) {
    *out << k.name;
}

// A game with a player's name in it.
void PlayNamedExample(PlayedGame& g) {
    g.game.SetPlayerName(1, "山田");
    g.PlayExample();
}

void ReplayFileRoundTrip(const fs::path&, const fs::path& file) {
    PlayedGame g;
    PlayNamedExample(g);
    ASSERT_TRUE(GameFiles::SaveReplay(g.game, file).Ok());
    EXPECT_EQ(test::ReadBytes(file), GameFiles::SaveReplayData(g.game).Bytes);
    PlayedGame loaded;
    ASSERT_TRUE(GameFiles::LoadReplay(loaded.game, file).Ok());
    EXPECT_EQ(test::HistoryDump(loaded.s()), test::HistoryDump(g.s()));
}

void GameLogRoundTrip(const fs::path&, const fs::path& file) {
    PlayedGame g;
    PlayNamedExample(g);
    ASSERT_TRUE(GameFiles::WriteLog(g.game, file).Ok());
    EXPECT_EQ(ReadFileBytes(file, kWideReadLimit), GameLogWriter::Write(g.s()).Bytes);
}

// Replacing a file that stands there, which renames the new file over it.
void AtomicFileRoundTrip(const fs::path&, const fs::path& file) {
    test::WriteBytes(file, "old contents\r\n");
    ASSERT_TRUE(WriteFileAtomically(file, "new contents\r\n"));
    EXPECT_EQ(ReadFileBytes(file, kWideReadLimit), "new contents\r\n");
}

// The autosave's own names are fixed; the data folder takes the name: the run's mark, the
// atomic write, setting aside and the confirmed exit all work in it.
void AutosaveRoundTrip(const fs::path& folder, const fs::path&) {
    const fs::path data = folder / folder.filename();
    PlayedGame g;
    PlayNamedExample(g);
    {
        AutosaveStore store(data);
        ASSERT_TRUE(store.MarkRunning());
        ASSERT_TRUE(store.Save(g.game).Ok());
        PlayedGame restored;
        ASSERT_TRUE(store.Load(restored.game).Result.Ok());
        EXPECT_EQ(test::HistoryDump(restored.s()), test::HistoryDump(g.s()));
        const std::optional<fs::path> aside = store.SetAside();
        ASSERT_TRUE(aside.has_value());
        EXPECT_TRUE(fs::exists(*aside));
        ASSERT_TRUE(store.Save(g.game).Ok());
        ASSERT_TRUE(store.MarkCleanExit());
    }
    EXPECT_FALSE(fs::exists(data / kAutosaveFileName));
    EXPECT_FALSE(fs::exists(data / kRunningMarkName));
    PlayedGame last;
    ASSERT_TRUE(GameFiles::LoadReplay(last.game, data / kLastGameFileName).Ok());
    EXPECT_EQ(test::HistoryDump(last.s()), test::HistoryDump(g.s()));
}

const WideFileKind kWideFileKinds[] = {
    {"ReplayFile", ".vrp", ReplayFileRoundTrip},
    {"GameLog", ".log", GameLogRoundTrip},
    {"AtomicFile", ".ini", AtomicFileRoundTrip},
    {"Autosave", "", AutosaveRoundTrip},
};

class WideNameTest : public testing::TestWithParam<std::tuple<WideFileKind, WideName>> {};

TEST_P(WideNameTest, WrittenAndReadBackUnderTheExactName) {
    const auto& [kind, name] = GetParam();
    test::TempDir temp("velmoc-names");
    const fs::path folder = temp / fs::path(name.text);
    ASSERT_TRUE(fs::create_directory(folder));
    fs::path file = folder / fs::path(name.text);
    file += kind.extension;

    kind.writeAndRead(folder, file);

    // The folder holds the names as they were given, and nothing beside them: no new file of
    // an atomic write left behind, no name spelt another way.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(PathUtf8(entry.path().filename()));
    }
    const fs::path expected = kind.extension[0] != '\0' ? file.filename() : folder.filename();
    EXPECT_EQ(names, std::vector<std::string>{PathUtf8(expected)});
}

INSTANTIATE_TEST_SUITE_P(EveryFile, WideNameTest,
                         testing::Combine(testing::ValuesIn(kWideFileKinds),
                                          testing::ValuesIn(kWideNames)),
                         [](const testing::TestParamInfo<WideNameTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace velmoc
