#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "WavFile.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ReadWav;
using testing::Wav;

const fs::path kGenerated = VELMOC_BUILD_SOUNDS_DIR;
constexpr int kFullScale = 32767;

int Peak(const Wav& wav) {
    int peak = 0;
    for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

struct CueCase {
    const char* fileName;
    double minSeconds;
    double maxSeconds;
};
void PrintTo(const CueCase& c, std::ostream* os) {
    *os << c.fileName;
}

class GeneratedCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(GeneratedCueTest, IsAValidMonoPcmWavOfItsLength) {
    const CueCase& c = GetParam();
    const fs::path path = kGenerated / c.fileName;
    const std::optional<Wav> wav = ReadWav(path);
    ASSERT_TRUE(wav) << path;

    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->blockAlign, 2);
    EXPECT_EQ(wav->byteRate, 44100 * 2);
    EXPECT_EQ(wav->riffSize + 8, fs::file_size(path));
    EXPECT_GE(wav->Seconds(), c.minSeconds);
    EXPECT_LE(wav->Seconds(), c.maxSeconds);

    // Clearly audible, never clipped, and no click where it starts or stops.
    const int peak = Peak(*wav);
    EXPECT_GT(peak, kFullScale * 3 / 10);
    EXPECT_LT(peak, kFullScale * 95 / 100);
    EXPECT_LT(std::abs(wav->samples.front()), 300);
    EXPECT_LT(std::abs(wav->samples.back()), 300);
}

// The push tones fit the 400 ms pause after each captured panel.
INSTANTIATE_TEST_SUITE_P(
    Cues, GeneratedCueTest,
    ::testing::Values(CueCase{"Velmostart.wav", 0.8, 2.0}, CueCase{"Push1.wav", 0.2, 0.3},
                      CueCase{"Push2.wav", 0.2, 0.3}, CueCase{"Push3.wav", 0.2, 0.3},
                      CueCase{"miss.wav", 0.4, 1.2}, CueCase{"Thinking.wav", 6.5, 7.5},
                      CueCase{"Acpre.wav", 0.5, 1.5}, CueCase{"Acbell.wav", 1.0, 1.5},
                      CueCase{"Atchance.wav", 1.7, 2.3}, CueCase{"Westbell.wav", 1.7, 2.3}),
    [](const auto& info) {
        std::string name = info.param.fileName;
        return name.substr(0, name.find('.'));
    });

TEST(GeneratedCues, ThePlayersPushTonesDiffer) {
    const auto push1 = ReadWav(kGenerated / "Push1.wav");
    const auto push2 = ReadWav(kGenerated / "Push2.wav");
    const auto push3 = ReadWav(kGenerated / "Push3.wav");
    ASSERT_TRUE(push1 && push2 && push3);
    EXPECT_NE(push1->samples, push2->samples);
    EXPECT_NE(push2->samples, push3->samples);
    EXPECT_NE(push1->samples, push3->samples);
}

// A fresh run into a new folder creates it and writes the same bytes as the build did.
TEST(GeneratedCues, GeneratorIsRepeatable) {
    const test::TempDir temp("velmoc-gen");
    const fs::path folder = temp / "new";
    const std::string command =
        std::string("\"") + VELMOC_GEN_SOUNDS + "\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const auto& entry : fs::directory_iterator(kGenerated)) {
        const fs::path fileName = entry.path().filename();
        EXPECT_EQ(ReadBytes(folder / fileName), ReadBytes(entry.path())) << fileName;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 10);
}

}  // namespace
}  // namespace velmoc
