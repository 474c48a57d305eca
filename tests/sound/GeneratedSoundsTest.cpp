/*
 * Checks the WAV files the build generated for every sound cue, reading them back with the WavFile
 * helpers. A parameterized test checks each cue's PCM format, its length range, its peak level and
 * its first and last samples. Other tests check three things. The build folder holds exactly the
 * names in kSoundCueFiles. The three push tones are not identical. Running the generator again
 * into a fresh folder reproduces every file byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "WavFile.h"
#include "sound/SoundCues.h"
#include "sound/SoundPlayer.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ReadWav;
using testing::Wav;

// Folder the build wrote the cues into, taken from a compile definition, so every test reads the
// build's own output.
const fs::path kGenerated = VELMOC_BUILD_SOUNDS_DIR;
// Largest positive 16-bit sample; the peak limits below are integer fractions of it.
constexpr int kFullScale = 32767;

// Returns the largest absolute sample, computed in int so that -32768 counts as 32768.
int Peak(const Wav& wav) {
    int peak = 0;
    for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// One cue with its inclusive range of lengths in seconds.
struct CueCase {
    SoundCue cue;
    double minSeconds;
    double maxSeconds;
};
// Lets gtest print a case as its file name rather than as raw bytes.
void PrintTo(const CueCase& c, std::ostream* os) {
    *os << SoundFileName(c.cue);
}

class GeneratedCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(GeneratedCueTest, IsAValidMonoPcmWavOfItsLength) {
    const CueCase& c = GetParam();
    const fs::path path = kGenerated / SoundFileName(c.cue);
    const std::optional<Wav> wav = ReadWav(path);
    ASSERT_TRUE(wav) << path;

    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->blockAlign, 2);
    EXPECT_EQ(wav->byteRate, 44100 * 2);
    // The RIFF size counts everything after its own 8-byte header, so the file must be exactly
    // that size plus 8.
    EXPECT_EQ(wav->riffSize + 8, fs::file_size(path));
    EXPECT_GE(wav->Seconds(), c.minSeconds);
    EXPECT_LE(wav->Seconds(), c.maxSeconds);

    // Clearly audible, never clipped, and no click where it starts or stops.
    const int peak = Peak(*wav);
    // Integer bounds: 32767 * 3 / 10 = 9830 and 32767 * 95 / 100 = 31128.
    EXPECT_GT(peak, kFullScale * 3 / 10);
    EXPECT_LT(peak, kFullScale * 95 / 100);
    // A first or last sample far from zero would start or stop with an audible step.
    EXPECT_LT(std::abs(wav->samples.front()), 300);
    EXPECT_LT(std::abs(wav->samples.back()), 300);
}

// The push tones fit the 400 ms pause after each captured panel.
INSTANTIATE_TEST_SUITE_P(
    Cues, GeneratedCueTest,
    ::testing::Values(CueCase{SoundCue::Start, 0.8, 2.0}, CueCase{SoundCue::Push1, 0.2, 0.3},
                      CueCase{SoundCue::Push2, 0.2, 0.3}, CueCase{SoundCue::Push3, 0.2, 0.3},
                      CueCase{SoundCue::Miss, 0.4, 1.2}, CueCase{SoundCue::Thinking, 6.5, 7.5},
                      CueCase{SoundCue::AttackAhead, 0.5, 1.5},
                      CueCase{SoundCue::AttackBell, 1.0, 1.5},
                      CueCase{SoundCue::AttackChance, 1.7, 2.3},
                      CueCase{SoundCue::LimitBell, 1.7, 2.3}, CueCase{SoundCue::Buzz, 0.15, 0.3}),
    [](const auto& info) {
        // Test names come from the file name up to its first dot, so "Push1.wav" gives "Push1"; a
        // name without a dot is used whole.
        const std::string name(SoundFileName(info.param.cue));
        return name.substr(0, name.find('.'));
    });

// The build's folder holds one file for every cue, under the name the player asks for, and
// nothing else; the names are distinct bare WAV file names.
TEST(GeneratedCues, OneFilePerCue) {
    std::set<std::string> expected;
    for (const SoundCueFile& entry : kSoundCueFiles) {
        const std::string name(entry.fileName);
        EXPECT_TRUE(SoundPlayer::IsBareFileName(name)) << name;
        EXPECT_TRUE(name.ends_with(".wav")) << name;
        // insert reports false for a name already present, so two cues sharing a file name fail
        // here.
        EXPECT_TRUE(expected.insert(name).second) << name << " names two cues";
    }
    std::set<std::string> generated;
    // Every file in the folder is collected, so a stray or missing file makes the sets differ.
    for (const auto& entry : fs::directory_iterator(kGenerated)) {
        generated.insert(entry.path().filename().string());
    }
    EXPECT_EQ(generated, expected);
}

// Only checks that no two push tones have identical sample vectors.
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
    // Both paths are quoted so that spaces survive the shell.
    const std::string command =
        std::string("\"") + VELMOC_GEN_SOUNDS + "\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Iterates the build folder, so every built file must exist in the new folder with the same
    // bytes.
    for (const auto& entry : fs::directory_iterator(kGenerated)) {
        const fs::path fileName = entry.path().filename();
        EXPECT_EQ(ReadBytes(folder / fileName), ReadBytes(entry.path())) << fileName;
    }
    // The count rules out extra files in the new folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              kSoundCueCount);
}

}  // namespace
}  // namespace velmoc
