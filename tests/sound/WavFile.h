// Test helpers: writes tiny PCM WAV files and reads one back, independently of the generator.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "support/FileText.h"

namespace velmoc::testing {

struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
    int byteRate = 0;
    std::uint32_t riffSize = 0;
    std::vector<std::int16_t> samples;  // interleaved

    // Frames divided by rate: 13230 mono samples at 44100 Hz give 0.3 s; zero channels or rate
    // yields 0 rather than a division by zero.
    double Seconds() const {
        return channels > 0 && rate > 0 ? double(samples.size()) / channels / rate : 0.0;
    }
};

using test::ReadBytes;
using test::WriteBytes;

// Builds the value from the highest byte down, so bytes 0x10 0x00 give 16; at + count must not
// exceed bytes.size().
inline std::uint32_t GetLittleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

// Appends the lowest byte first.
inline void PutLittleEndian(std::string& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Raw signed 16-bit little-endian samples, as SDL's disk driver writes them.
inline std::vector<std::int16_t> ReadRawSamples(const std::filesystem::path& path) {
    const std::string bytes = ReadBytes(path);
    // An odd trailing byte is dropped by the integer division.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast wraps, so 0xFFFF becomes -1.
        samples[i] = std::int16_t(GetLittleEndian(bytes, 2 * i, 2));
    }
    return samples;
}

// Walks the RIFF chunks; nullopt unless it finds a well-formed "fmt " and a complete "data".
inline std::optional<Wav> ReadWav(const std::filesystem::path& path) {
    const std::string bytes = ReadBytes(path);
    // Twelve bytes cover "RIFF", the size and "WAVE".
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Wav wav;
    wav.riffSize = GetLittleEndian(bytes, 4, 4);
    bool haveFormat = false;
    // Each chunk needs an 8-byte header of id and size; the walk stops when fewer bytes remain.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = GetLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds makes the whole file invalid.
        if (body + size > bytes.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wav.format = int(GetLittleEndian(bytes, body, 2));
            wav.channels = int(GetLittleEndian(bytes, body + 2, 2));
            wav.rate = int(GetLittleEndian(bytes, body + 4, 4));
            wav.byteRate = int(GetLittleEndian(bytes, body + 8, 4));
            wav.blockAlign = int(GetLittleEndian(bytes, body + 12, 2));
            wav.bits = int(GetLittleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat && wav.bits == 16) {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(std::int16_t(GetLittleEndian(bytes, body + i, 2)));
            }
            return wav;
        }
        // Chunks are padded to even length: a 3-byte body puts the next chunk at body + 4.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// A mono 16-bit sine of `amplitude` (0..1 of full scale).
inline void WriteTone(const std::filesystem::path& path, double seconds, double amplitude,
                      int rate = 44100, double frequency = 440.0) {
    // 0.3 s at 44100 Hz gives 13230 frames; 0.05 s at 22050 Hz rounds 1102.5 up to 1103.
    const auto frames = std::uint32_t(std::lround(seconds * rate));
    std::string out = "RIFF";
    // 36 = 4 for "WAVE" + 24 for the fmt chunk + 8 for the data header; 13230 frames give 26496.
    PutLittleEndian(out, 36 + 2 * frames, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    // Format 1 (PCM), one channel.
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, std::uint32_t(rate), 4);
    PutLittleEndian(out, std::uint32_t(rate) * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out += "data";
    PutLittleEndian(out, 2 * frames, 4);
    for (std::uint32_t n = 0; n < frames; ++n) {
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * frequency * n / rate);
        // Going through int16 keeps the two's-complement bits of negative values, so -1 is written
        // as 0xFFFF.
        PutLittleEndian(out, std::uint16_t(std::int16_t(std::lround(v * 32767.0))), 2);
    }
    // The temporary stream is written and closed within this statement.
    std::ofstream(path, std::ios::binary).write(out.data(), std::streamsize(out.size()));
}

}  // namespace velmoc::testing
