#include "sound/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <system_error>
#include <thread>
#include <utility>

#include "sound/SoundCues.h"

namespace velmoc {

namespace fs = std::filesystem;

namespace {

// Every cue plays on the same mixer channel, so starting one halts the one before.
constexpr int kChannel = 0;
constexpr int kMixChannels = 1;
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: a synchronous cue returns at most this much before its last sample
// is heard.
constexpr int kChunkFrames = 1024;
constexpr auto kPollInterval = std::chrono::milliseconds(5);
// A synchronous cue waits at most its own length plus this, whatever the driver does.
constexpr auto kSyncGrace = std::chrono::seconds(2);
constexpr const char* kSilentDriver = "dummy";

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// The SDL audio subsystem with the mixer's device open on it, for the lifetime of the object.
class AudioDevice {
  public:
    // The configured driver first (SDL_AUDIODRIVER or SDL's own choice), then the silent one,
    // which plays in real time so that synchronous cues still take their length.
    static std::unique_ptr<AudioDevice> Open() {
        SDL_SetMainReady();
        // SDL would otherwise take SIGINT and SIGTERM for an event queue that nobody reads,
        // and the program could no longer be stopped by them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        bool opened = TryOpen();
        if (!opened) {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
            opened = TryOpen();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (!opened) return nullptr;
        return std::unique_ptr<AudioDevice>(new AudioDevice());
    }

    ~AudioDevice() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::string& Driver() const { return driver_; }

    std::chrono::milliseconds Length(const Mix_Chunk& chunk) const {
        const long long bytesPerFrame =
            static_cast<long long>(SDL_AUDIO_BITSIZE(format_)) / 8 * std::max(channels_, 1);
        const long long frames = chunk.alen / std::max(bytesPerFrame, 1LL);
        return std::chrono::milliseconds(frames * 1000 / std::max(frequency_, 1));
    }

  private:
    AudioDevice() {
        if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
        Mix_QuerySpec(&frequency_, &format_, &channels_);
        Mix_AllocateChannels(kMixChannels);
    }

    static bool TryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    std::string driver_;
    int frequency_ = kFrequency;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = kOutputChannels;
};

}  // namespace

struct SoundPlayer::Impl {
    std::vector<fs::path> folders;
    Beep beep;
    bool openTried = false;
    // Declared before the chunks so that they are freed while the device is still open.
    std::unique_ptr<AudioDevice> device;
    // Decoded cues by full path: a cue heard again is not read from disk again.
    std::map<fs::path, ChunkPtr> chunks;

    AudioDevice* Device() {
        if (!openTried) {
            openTried = true;
            device = AudioDevice::Open();
        }
        return device.get();
    }

    Mix_Chunk* Load(const fs::path& path) {
        if (auto it = chunks.find(path); it != chunks.end()) return it->second.get();
        ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
        if (!chunk) return nullptr;
        return chunks.emplace(path, std::move(chunk)).first->second.get();
    }

    void RingBeep() const {
        if (beep) {
            beep();
        } else {
            TerminalBeep();
        }
    }
};

SoundPlayer::SoundPlayer(std::vector<fs::path> folders, Beep beep)
    : impl_(std::make_unique<Impl>()) {
    impl_->folders = std::move(folders);
    impl_->beep = std::move(beep);
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(std::string_view fileName, SoundMode mode) {
    const std::optional<fs::path> path = Find(fileName);
    AudioDevice* device = path ? impl_->Device() : impl_->device.get();
    if (device) Mix_HaltChannel(kChannel);
    if (!path) {
        impl_->RingBeep();
        return;
    }
    // Not even the silent driver could be opened: there is nothing to play on.
    if (!device) return;
    Mix_Chunk* chunk = impl_->Load(*path);
    if (!chunk) {
        impl_->RingBeep();
        return;
    }
    if (Mix_PlayChannel(kChannel, chunk, 0) < 0) return;
    if (mode != SoundMode::Sync) return;

    const auto limit = device->Length(*chunk) + kSyncGrace;
    const auto start = std::chrono::steady_clock::now();
    while (Mix_Playing(kChannel) != 0) {
        if (std::chrono::steady_clock::now() - start > limit) {
            Mix_HaltChannel(kChannel);
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void SoundPlayer::Play(SoundCue cue, SoundMode mode) {
    Play(SoundFileName(cue), mode);
}

void SoundPlayer::Stop() {
    if (impl_->device) Mix_HaltChannel(kChannel);
}

bool SoundPlayer::IsPlaying() const {
    return impl_->device && Mix_Playing(kChannel) != 0;
}

std::optional<fs::path> SoundPlayer::PlayingFile() const {
    if (!IsPlaying()) return std::nullopt;
    const Mix_Chunk* playing = Mix_GetChunk(kChannel);
    for (const auto& [path, chunk] : impl_->chunks) {
        if (chunk.get() == playing) return path;
    }
    return std::nullopt;
}

std::optional<fs::path> SoundPlayer::Find(std::string_view fileName) const {
    if (!IsBareFileName(fileName)) return std::nullopt;
    const fs::path name{std::string(fileName)};
    for (const fs::path& folder : impl_->folders) {
        if (folder.empty()) continue;
        fs::path candidate = folder / name;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

void SoundPlayer::SetBeep(Beep beep) {
    impl_->beep = std::move(beep);
}

std::string SoundPlayer::DriverName() const {
    return impl_->device ? impl_->device->Driver() : std::string();
}

bool SoundPlayer::IsBareFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == ".") return false;
    if (fileName.find("..") != std::string_view::npos) return false;
    return fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<fs::path> SoundPlayer::DefaultFolders() {
    std::vector<fs::path> folders;
    const auto add = [&folders](const fs::path& folder) {
        if (folder.empty()) return;
        fs::path normal = folder.lexically_normal();
        if (std::find(folders.begin(), folders.end(), normal) == folders.end()) {
            folders.push_back(std::move(normal));
        }
    };
    const fs::path program = ProgramFolder();
    add(program);
    if (!program.empty()) add(program / ".." / VELMOC_SOUNDS_INSTALL_SUBDIR);
    add(VELMOC_SOUNDS_INSTALL_DIR);
    add(VELMOC_BUILD_SOUNDS_DIR);
    return folders;
}

fs::path SoundPlayer::ProgramFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

void SoundPlayer::TerminalBeep() {
    // A bell written into a log file helps nobody; only a terminal rings it.
    if (isatty(STDERR_FILENO) == 0) return;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

}  // namespace velmoc
