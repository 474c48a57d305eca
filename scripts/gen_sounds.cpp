// Synthesizes the default set of sound cues as 16-bit mono PCM WAV files.
//   velmoc_gen_sounds <folder>
// Every cue is additive synthesis of sines (chimes, bells, a buzzer, a fanfare, a short jingle);
// the output is the same on every run. The build runs this into its sounds folder. The files are
// named as the player looks for them (sound/SoundCues.h), one for every cue.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "sound/SoundCues.h"

namespace {

using velmoc::SoundCue;

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNoDecay = std::numeric_limits<double>::infinity();
// Partials at or above this fraction of the sample rate are left out rather than aliased.
constexpr double kHighestPartial = 0.45 * kRate;
// Ramps at both ends of every note and of every file, so nothing starts or stops with a click.
constexpr double kNoteRelease = 0.012;
constexpr double kFileFade = 0.004;

struct Partial {
    double ratio;  // of the note's frequency
    double amp;
    double decay;  // seconds to fall to 1/e
};

double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Partial sets of the instruments.
const std::vector<Partial> kChime = {{1.0, 1.0, 0.55}, {2.0, 0.30, 0.25}, {3.0, 0.12, 0.12}};
const std::vector<Partial> kMarimba = {{1.0, 1.0, 0.45}, {3.93, 0.18, 0.06}, {9.2, 0.05, 0.02}};
const std::vector<Partial> kVibes = {{1.0, 1.0, 0.50}, {4.0, 0.25, 0.15}, {10.0, 0.06, 0.05}};
const std::vector<Partial> kHandBell = {{1.0, 1.0, 0.60},   {2.01, 0.55, 0.40}, {2.76, 0.45, 0.30},
                                        {4.07, 0.25, 0.18}, {5.40, 0.18, 0.12}, {0.5, 0.20, 0.80}};
const std::vector<Partial> kTubularBell = {{1.0, 1.0, 0.90},  {2.0, 0.45, 0.60}, {3.0, 0.30, 0.40},
                                           {4.2, 0.20, 0.25}, {5.4, 0.12, 0.15}, {0.5, 0.15, 1.20}};
const std::vector<Partial> kPing = {{1.0, 1.0, 0.08}, {2.0, 0.35, 0.05}, {3.0, 0.15, 0.03}};
const std::vector<Partial> kPip = {{1.0, 1.0, 0.05}, {2.0, 0.25, 0.03}};
const std::vector<Partial> kTick = {{1.0, 1.0, 0.012}, {2.7, 0.4, 0.008}};
const std::vector<Partial> kBass = {{1.0, 1.0, 0.50}, {2.0, 0.25, 0.30}};

// A harmonic series with amplitudes 1/k: a band-limited sawtooth, bright like brass or a buzzer.
std::vector<Partial> Sawtooth(int harmonics, double decay) {
    std::vector<Partial> partials;
    for (int k = 1; k <= harmonics; ++k) partials.push_back({double(k), 1.0 / k, decay});
    return partials;
}

// A mono track of fixed length that notes are mixed into.
class Track {
  public:
    explicit Track(double seconds) : samples_(std::size_t(std::lround(seconds * kRate)), 0.0) {}

    // A note of `freq` Hz from `start` for `length` seconds: the partials decay from a short
    // linear attack and the note is released over its last few milliseconds.
    void Note(double start, double length, double freq, double amp,
              const std::vector<Partial>& partials, double attack = 0.004) {
        Mix(start, length, [&](double t) {
            double sum = 0.0;
            for (const Partial& p : partials) {
                const double f = freq * p.ratio;
                if (f >= kHighestPartial) continue;
                sum += p.amp * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t);
            }
            return amp * std::min(1.0, t / attack) * sum;
        });
    }

    // A sine gliding exponentially from f0 to f1 with one octave above it.
    void Glide(double start, double length, double f0, double f1, double amp, double decay) {
        double phase = 0.0;
        Mix(start, length, [&](double t) {
            const double f = f0 * std::pow(f1 / f0, t / length);
            phase += kTwoPi * f / kRate;
            const double tone = std::sin(phase) + 0.3 * std::sin(2.0 * phase);
            return amp * std::min(1.0, t / 0.003) * std::exp(-t / decay) * tone;
        });
    }

    // Scales the track to `peak` of full scale and writes it as 16-bit samples.
    std::vector<std::int16_t> Render(double peak) const {
        double highest = 0.0;
        for (double s : samples_) highest = std::max(highest, std::abs(s));
        const double scale = highest > 0.0 ? peak / highest : 0.0;
        const std::size_t fade = std::size_t(kFileFade * kRate);
        std::vector<std::int16_t> out(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            double gain = scale;
            const std::size_t fromEnd = samples_.size() - 1 - i;
            if (i < fade) gain *= double(i) / fade;
            if (fromEnd < fade) gain *= double(fromEnd) / fade;
            const double v = std::clamp(samples_[i] * gain, -1.0, 1.0) * 32767.0;
            out[i] = std::int16_t(std::lround(v));
        }
        return out;
    }

  private:
    template <typename Voice>
    void Mix(double start, double length, Voice voice) {
        const std::size_t first = std::size_t(std::lround(start * kRate));
        const std::size_t count = std::size_t(std::lround(length * kRate));
        for (std::size_t n = 0; n < count && first + n < samples_.size(); ++n) {
            const double t = double(n) / kRate;
            const double release = std::min(1.0, (length - t) / kNoteRelease);
            samples_[first + n] += std::max(release, 0.0) * voice(t);
        }
    }

    std::vector<double> samples_;
};

// A short rising chime: the C major arpeggio up to the octave.
std::vector<std::int16_t> StartChime() {
    constexpr double kLength = 1.3;
    Track track(kLength);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.11 * i;
        track.Note(start, kLength - start, MidiHz(notes[i]), i == 3 ? 1.2 : 0.9, kChime);
    }
    return track.Render(0.7);
}

// Cyan: a bright ping.
std::vector<std::int16_t> Push1() {
    Track track(0.25);
    track.Note(0.0, 0.25, MidiHz(84), 1.0, kPing);
    return track.Render(0.7);
}

// Magenta: an upward glide.
std::vector<std::int16_t> Push2() {
    Track track(0.25);
    track.Glide(0.0, 0.25, 520.0, 1240.0, 1.0, 0.09);
    return track.Render(0.7);
}

// Yellow: two quick high pips.
std::vector<std::int16_t> Push3() {
    Track track(0.25);
    track.Note(0.0, 0.11, MidiHz(91), 1.0, kPip);
    track.Note(0.11, 0.14, MidiHz(91), 1.0, kPip);
    return track.Render(0.7);
}

// Two blasts of a detuned low buzzer.
std::vector<std::int16_t> Buzzer() {
    constexpr double kLength = 0.8;
    Track track(kLength);
    const std::vector<Partial> saw = Sawtooth(36, kNoDecay);
    for (const auto& [start, length] : {std::pair{0.0, 0.32}, std::pair{0.42, 0.38}}) {
        track.Note(start, length, 130.0, 1.0, saw, 0.006);
        track.Note(start, length, 132.6, 0.8, saw, 0.006);
    }
    return track.Render(0.5);
}

// A thinking jingle of seven seconds: a marimba tune over a bass, a clock ticking the beat.
std::vector<std::int16_t> Thinking() {
    constexpr double kEighth = 0.25;
    constexpr double kLength = 28 * kEighth;
    Track track(kLength);
    struct Step {
        int note;
        int eighths;
    };
    const Step melody[] = {
        {76, 1}, {79, 1}, {81, 2}, {79, 1}, {76, 1}, {74, 2},  // E G A- G E D-
        {72, 1}, {74, 1}, {76, 2}, {79, 1}, {76, 1}, {74, 2},  // C D E- G E D-
        {76, 1}, {79, 1}, {81, 2}, {84, 1}, {81, 1}, {79, 2},  // E G A- C A G-
        {79, 1}, {74, 1}, {72, 2},                             // G D C--
    };
    double at = 0.0;
    for (const Step& step : melody) {
        const double length = step.eighths * kEighth;
        track.Note(at, std::min(length + 0.15, kLength - at), MidiHz(step.note), 1.0, kMarimba);
        at += length;
    }
    const int bass[] = {48, 45, 41, 43, 48, 41, 48};  // one per half bar: C A F G C F C
    for (int i = 0; i < 7; ++i) {
        track.Note(4 * kEighth * i, 4 * kEighth, MidiHz(bass[i]), 0.6, kBass);
    }
    for (int beat = 0; beat < 14; ++beat) {
        track.Note(2 * kEighth * beat, 0.05, beat % 2 == 0 ? 2000.0 : 1500.0, 0.25, kTick, 0.001);
    }
    return track.Render(0.6);
}

// A two-note warning chime, falling a major third.
std::vector<std::int16_t> AttackWarning() {
    constexpr double kLength = 1.0;
    Track track(kLength);
    track.Note(0.0, 0.45, MidiHz(81), 1.0, kVibes);
    track.Note(0.35, kLength - 0.35, MidiHz(77), 1.0, kVibes);
    return track.Render(0.7);
}

// A hand bell struck three times in quick succession, left to ring.
std::vector<std::int16_t> AttackBell() {
    constexpr double kLength = 1.3;
    Track track(kLength);
    for (double start : {0.0, 0.16, 0.32}) {
        track.Note(start, kLength - start, MidiHz(86), 1.0, kHandBell, 0.002);
    }
    return track.Render(0.7);
}

// A brass fanfare: three short calls, a step up, and a held major chord.
std::vector<std::int16_t> Fanfare() {
    constexpr double kLength = 2.0;
    Track track(kLength);
    const std::vector<Partial> brass = Sawtooth(14, 1.6);
    for (double start : {0.0, 0.15, 0.30}) track.Note(start, 0.13, MidiHz(67), 1.0, brass, 0.02);
    track.Note(0.45, 0.33, MidiHz(72), 1.0, brass, 0.02);
    for (int note : {72, 76, 79, 84}) {
        track.Note(0.8, kLength - 0.8, MidiHz(note), 0.6, brass, 0.03);
    }
    return track.Render(0.6);
}

// The first quarter of the Westminster chimes on a tubular bell, the last note left ringing.
std::vector<std::int16_t> WestminsterBell() {
    constexpr double kLength = 2.0;
    Track track(kLength);
    const int notes[] = {76, 72, 74, 67};  // E C D G
    for (int i = 0; i < 4; ++i) {
        const double start = 0.38 * i;
        track.Note(start, kLength - start, MidiHz(notes[i]), 1.0, kTubularBell, 0.002);
    }
    return track.Render(0.7);
}

// A buzzer's short, bright double beep: the first press has been taken.
std::vector<std::int16_t> BuzzBeep() {
    constexpr double kLength = 0.22;
    Track track(kLength);
    const std::vector<Partial> bright = Sawtooth(8, 0.4);
    track.Note(0.0, 0.08, MidiHz(88), 0.8, bright, 0.002);
    track.Note(0.10, 0.12, MidiHz(88), 0.8, bright, 0.002);
    return track.Render(0.6);
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// A canonical RIFF/WAVE file: a 16-byte PCM "fmt " chunk and one "data" chunk.
bool WriteWav(const fs::path& path, const std::vector<std::int16_t>& samples) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * kBytesPerSample);
    std::string out = "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, kChannels, 2);
    PutLittleEndian(out, kRate, 4);
    PutLittleEndian(out, kRate * kChannels * kBytesPerSample, 4);
    PutLittleEndian(out, kChannels * kBytesPerSample, 2);
    PutLittleEndian(out, 8 * kBytesPerSample, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLittleEndian(out, std::uint16_t(s), 2);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    return bool(file.flush());
}

// The sound of each cue. A cue without one draws a warning (-Wswitch) and fails the run.
std::vector<std::int16_t> Synthesize(SoundCue cue) {
    switch (cue) {
        case SoundCue::Start:
            return StartChime();
        case SoundCue::Push1:
            return Push1();
        case SoundCue::Push2:
            return Push2();
        case SoundCue::Push3:
            return Push3();
        case SoundCue::Miss:
            return Buzzer();
        case SoundCue::Thinking:
            return Thinking();
        case SoundCue::AttackAhead:
            return AttackWarning();
        case SoundCue::AttackBell:
            return AttackBell();
        case SoundCue::AttackChance:
            return Fanfare();
        case SoundCue::LimitBell:
            return WestminsterBell();
        case SoundCue::Buzz:
            return BuzzBeep();
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argc > 0 ? argv[0] : "velmoc_gen_sounds");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);
    for (const velmoc::SoundCueFile& cue : velmoc::kSoundCueFiles) {
        const std::vector<std::int16_t> samples = Synthesize(cue.cue);
        const fs::path path = folder / cue.fileName;
        if (samples.empty() || !WriteWav(path, samples)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
