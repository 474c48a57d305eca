#include "sound/SoundPlayer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include "sdl/SdlLibrary.h"
#include "sound/SdlMixer.h"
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
// ... and at most this for the device to come up first.
constexpr auto kDeviceWait = std::chrono::seconds(2);
constexpr const char* kSilentDriver = "dummy";

// The library's calls, once a device has been opened with them (every call below comes after
// that, on a chunk or a device that exists only then).
const sdl::Api& Sdl() {
    return *sdl::Load();
}

// SDL's audio subsystem and the mixer are one per process: two players never open or close
// them at the same time.
std::mutex& DeviceMutex() {
    static std::mutex mutex;
    return mutex;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Sdl().FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

ChunkPtr Decode(const fs::path& path) {
    // SDL takes file names in UTF-8 on every system.
    const std::u8string name = path.u8string();
    return ChunkPtr(Sdl().LoadWAV(reinterpret_cast<const char*>(name.c_str())));
}

// The SDL audio subsystem with the mixer's device open on it, for the lifetime of the object.
class AudioDevice {
  public:
    // The configured driver first (SDL_AUDIODRIVER or SDL's own choice), then the silent one,
    // which plays in real time so that synchronous cues still take their length.
    static std::unique_ptr<AudioDevice> Open() {
        // Without the libraries there is no device, not even the silent one.
        if (sdl::Load() == nullptr) return nullptr;
        const std::lock_guard lock(DeviceMutex());
        const std::lock_guard init(sdl::InitLock());
        Sdl().SetMainReady();
        // SDL would otherwise take SIGINT and SIGTERM for an event queue that nobody reads,
        // and the program could no longer be stopped by them.
        Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        bool opened = TryOpen();
        if (!opened) {
            Sdl().SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
            opened = TryOpen();
            Sdl().ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (!opened) return nullptr;
        return std::unique_ptr<AudioDevice>(new AudioDevice());
    }

    ~AudioDevice() {
        const std::lock_guard lock(DeviceMutex());
        Sdl().HaltChannel(-1);
        Sdl().CloseAudio();
        const std::lock_guard init(sdl::InitLock());
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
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
        if (const char* name = Sdl().GetCurrentAudioDriver()) driver_ = name;
        Sdl().QuerySpec(&frequency_, &format_, &channels_);
        Sdl().AllocateChannels(kMixChannels);
    }

    static bool TryOpen() {
        if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Sdl().OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
            Sdl().QuitSubSystem(SDL_INIT_AUDIO);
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

// Who does what: callers (the window's thread) find files, decode a file that is not decoded
// yet once the device is up, and leave requests; the player's thread opens the device, decodes
// the cues and makes every Mix_* call that starts or stops a sound. Everything both touch is
// behind `mutex`; nobody calls into SDL_mixer while holding it, so the mixer's own lock (which
// SDL's audio thread holds while it mixes) is never taken under it.
struct SoundPlayer::Impl {
    // Released: the device was closed after a silence; the next cue opens it again.
    enum class Phase { Idle, Opening, Released, Ready, NoDevice };

    struct Request {
        bool play = false;  // false: stop
        SoundMode mode = SoundMode::Async;
        std::string name;
        // Found by the caller; empty for a cue known to be decoded, which the player's thread
        // finds again (the file may have gone or been shadowed since).
        std::optional<fs::path> path;
        // Decoded by the caller, or null.
        Mix_Chunk* chunk = nullptr;
        std::uint64_t serial = 0;
    };

    static Request PlayRequest(std::string name, SoundMode mode,
                               std::optional<fs::path> path = std::nullopt,
                               Mix_Chunk* chunk = nullptr) {
        Request request;
        request.play = true;
        request.mode = mode;
        request.name = std::move(name);
        request.path = std::move(path);
        request.chunk = chunk;
        return request;
    }

    struct Wanted {
        std::string name;
        fs::path path;
    };

    const std::vector<fs::path> folders;
    const SoundPlayerOptions options;

    mutable std::mutex mutex;
    std::condition_variable changed;
    Beep beep;
    Phase phase = Phase::Idle;
    bool quit = false;
    // The newest request not carried out yet: it stays here while it is being carried out,
    // so that IsPlaying and PlayingFile see it at once.
    std::optional<Request> pending;
    // Callers inside an SDL_mixer call on the open device (with `mutex` released): the device
    // is released only when there are none, and none start once it is.
    int mixCalls = 0;
    // A synchronous cue waits for the released device to open again.
    bool deviceWanted = false;
    std::uint64_t lastSerial = 0;
    std::uint64_t doneSerial = 0;
    // Files asked for before the device was up: decoded with the cues when it comes up.
    std::vector<Wanted> wanted;
    // Decoded cues by full path: a cue heard again is not read from disk again. Entries are
    // never removed before the player's thread ends, so their chunks stay valid.
    std::map<fs::path, ChunkPtr> chunks;
    // Cue names whose file has been found and decoded, with that file.
    std::map<std::string, fs::path, std::less<>> known;
    // The file the player's thread last started.
    std::optional<fs::path> started;
    std::string driver;
    // Set by the player's thread before Ready and kept until it ends.
    std::unique_ptr<AudioDevice> device;
    std::jthread worker;

    Impl(std::vector<fs::path> f, Beep b, SoundPlayerOptions o)
        : folders(std::move(f)), options(std::move(o)), beep(std::move(b)) {}

    std::optional<fs::path> Find(std::string_view fileName) const {
        if (!IsBareFileName(fileName)) return std::nullopt;
        const fs::path name{std::string(fileName)};
        for (const fs::path& folder : folders) {
            if (folder.empty()) continue;
            fs::path candidate = folder / name;
            std::error_code error;
            if (fs::is_regular_file(candidate, error)) return candidate;
        }
        return std::nullopt;
    }

    // --- Either side, with `mutex` held.

    void StartLocked() {
        if (phase != Phase::Idle) return;
        phase = Phase::Opening;
        worker = std::jthread([this](std::stop_token stop) { Run(stop); });
    }

    std::uint64_t QueueLocked(Request request) {
        request.serial = ++lastSerial;
        pending = std::move(request);
        changed.notify_all();
        return lastSerial;
    }

    void QueueStopLocked() { QueueLocked(Request{}); }

    Mix_Chunk* CachedLocked(const fs::path& path) const {
        const auto it = chunks.find(path);
        return it == chunks.end() ? nullptr : it->second.get();
    }

    // Keeps the first of two decodings of the same file; the other is freed (an SDL_mixer
    // call) with `lock` released.
    Mix_Chunk* Add(std::unique_lock<std::mutex>& lock, const std::string& name,
                   const fs::path& path, ChunkPtr decoded) {
        const auto [it, added] = chunks.try_emplace(path, std::move(decoded));
        known[name] = path;
        if (!added) {
            lock.unlock();
            decoded.reset();
            lock.lock();
        }
        return it->second.get();
    }

    // The decoded file, decoding it with `lock` released if it is not yet; null if it cannot
    // be decoded. Only once the device is up.
    Mix_Chunk* Load(std::unique_lock<std::mutex>& lock, const std::string& name,
                    const fs::path& path) {
        if (Mix_Chunk* chunk = CachedLocked(path)) {
            known[name] = path;
            return chunk;
        }
        if (phase != Phase::Ready) return nullptr;
        ++mixCalls;
        lock.unlock();
        ChunkPtr decoded = Decode(path);
        lock.lock();
        Mix_Chunk* chunk = decoded ? Add(lock, name, path, std::move(decoded)) : nullptr;
        EndMixCall();
        return chunk;
    }

    Beep BeepLocked() const { return beep; }

    // The end of a caller's SDL_mixer call, with `mutex` held.
    void EndMixCall() {
        if (--mixCalls == 0) changed.notify_all();
    }

    static void Ring(const Beep& ring) {
        if (ring) {
            ring();
        } else {
            TerminalBeep();
        }
    }

    // --- The player's thread.

    void Run(std::stop_token stop) {
        if (options.beforeOpen) options.beforeOpen(stop);
        const bool triedDevice = !Quitting();
        // Opened, served, and after a long silence released until a cue wants it again. When
        // it opens again, the cue that asked is played at once and the others are decoded as
        // they are asked for.
        for (bool first = true; triedDevice; first = false) {
            std::unique_ptr<AudioDevice> opened = AudioDevice::Open();
            {
                std::unique_lock lock(mutex);
                if (opened) DecodeCues(lock, first);
                wanted.clear();
                deviceWanted = false;
                device = std::move(opened);
                phase = device ? Phase::Ready : Phase::NoDevice;
                if (device) driver = device->Driver();
                changed.notify_all();
            }
            if (!Serve()) break;
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return quit || pending.has_value() || deviceWanted; });
            if (quit) break;
        }
        // Free the chunks while the device is still open, then close it.
        std::map<fs::path, ChunkPtr> decoded;
        std::unique_ptr<AudioDevice> closing;
        {
            std::lock_guard lock(mutex);
            decoded.swap(chunks);
            known.clear();
            started.reset();
            closing = std::move(device);
        }
        if (closing) Sdl().HaltChannel(-1);
        decoded.clear();
        closing.reset();
        // SDL frees its per-thread data (its error message) only for threads it started.
        if (triedDevice) {
            if (const sdl::Api* api = sdl::Load()) api->TLSCleanup();
        }
    }

    Beep CurrentBeep() const {
        std::lock_guard lock(mutex);
        return beep;
    }

    bool Quitting() const {
        std::lock_guard lock(mutex);
        return quit;
    }

    // The files asked for so far first (the start-up cue is waiting), then, with `allCues`, all
    // the cues. Returns, with `lock` held, once every file asked for meanwhile has been tried
    // too.
    void DecodeCues(std::unique_lock<std::mutex>& lock, bool allCues) {
        std::vector<Wanted> todo;
        bool cuesDone = !allCues;
        while (!quit) {
            todo.swap(wanted);
            if (todo.empty()) {
                if (cuesDone) return;
                cuesDone = true;
                lock.unlock();
                for (const SoundCueFile& cue : kSoundCueFiles) {
                    std::string name(cue.fileName);
                    if (std::optional<fs::path> path = Find(name)) {
                        todo.push_back({std::move(name), std::move(*path)});
                    }
                }
                lock.lock();
            }
            for (const Wanted& file : todo) {
                if (CachedLocked(file.path) != nullptr) continue;
                lock.unlock();
                ChunkPtr decoded = Decode(file.path);
                lock.lock();
                if (decoded) Add(lock, file.name, file.path, std::move(decoded));
            }
            todo.clear();
        }
    }

    // Carries out requests until the player ends (false) or the device was released after a
    // silence (true).
    bool Serve() {
        std::unique_lock lock(mutex);
        const auto silence = options.releaseAfterSilence;
        while (true) {
            const auto woken = [this] { return quit || pending.has_value(); };
            if (silence.count() > 0 && device) {
                if (!changed.wait_for(lock, silence, woken) && ReleaseIfSilent(lock)) return true;
                if (!woken()) continue;
            } else {
                changed.wait(lock, woken);
            }
            if (quit) return false;
            const Request request = *pending;
            lock.unlock();
            const bool playing = CarryOut(request);
            if (playing && request.mode == SoundMode::Sync)
                AwaitEnd(*request.chunk, request.serial);
            lock.lock();
            doneSerial = std::max(doneSerial, request.serial);
            changed.notify_all();
        }
    }

    // After a silence with nothing asked for: the cues are freed and the device closed, so that
    // no audio thread runs while the program idles. With `lock` held on entry and return.
    bool ReleaseIfSilent(std::unique_lock<std::mutex>& lock) {
        if (pending || mixCalls > 0 || !device) return false;
        lock.unlock();
        const bool audible = Sdl().Playing(kChannel) != 0;
        lock.lock();
        if (audible || pending || mixCalls > 0) return false;
        phase = Phase::Released;
        std::map<fs::path, ChunkPtr> decoded;
        decoded.swap(chunks);
        known.clear();
        started.reset();
        std::unique_ptr<AudioDevice> closing = std::move(device);
        lock.unlock();
        Sdl().HaltChannel(-1);
        decoded.clear();  // while the device is still open
        closing.reset();
        lock.lock();
        return true;
    }

    // Halts the sound, then starts the request's cue if it is one; true if a sound started.
    bool CarryOut(Request request) {
        bool played = false;
        bool failed = false;
        if (device) Sdl().HaltChannel(kChannel);
        if (request.play && device) {
            if (!request.path) request.path = Find(request.name);
            if (!request.chunk && request.path) request.chunk = LoadHere(request);
            failed = request.chunk == nullptr;
            if (!failed) played = Sdl().PlayChannel(kChannel, request.chunk, 0) >= 0;
        }
        // Rung before the request is done with, so that whoever sees it done has heard the beep.
        if (failed) Ring(CurrentBeep());
        std::lock_guard lock(mutex);
        if (pending && pending->serial == request.serial) pending.reset();
        started = played ? request.path : std::nullopt;
        return played;
    }

    Mix_Chunk* LoadHere(const Request& request) {
        std::unique_lock lock(mutex);
        return Load(lock, request.name, *request.path);
    }

    // Polls for the end of a synchronous cue; a newer request or the player's end cuts it short.
    void AwaitEnd(const Mix_Chunk& chunk, std::uint64_t serial) {
        const auto limit = std::chrono::steady_clock::now() + device->Length(chunk) + kSyncGrace;
        while (Sdl().Playing(kChannel) != 0) {
            if (std::chrono::steady_clock::now() > limit) {
                Sdl().HaltChannel(kChannel);
                return;
            }
            std::unique_lock lock(mutex);
            const bool cut = changed.wait_for(lock, kPollInterval, [this, serial] {
                return quit || (pending && pending->serial != serial);
            });
            if (cut) return;
        }
    }
};

SoundPlayer::SoundPlayer(std::vector<fs::path> folders, Beep beep, SoundPlayerOptions options)
    : impl_(std::make_unique<Impl>(std::move(folders), std::move(beep), std::move(options))) {}

SoundPlayer::~SoundPlayer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->quit = true;
        impl_->pending.reset();
        impl_->changed.notify_all();
    }
    // Also tells a test's hold on the device opening to let go.
    impl_->worker.request_stop();
    if (impl_->worker.joinable()) impl_->worker.join();
}

void SoundPlayer::Start() {
    std::lock_guard lock(impl_->mutex);
    impl_->StartLocked();
}

bool SoundPlayer::WaitUntilReady(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    impl_->StartLocked();
    if (impl_->phase == Impl::Phase::Released) {
        impl_->deviceWanted = true;
        impl_->changed.notify_all();
    }
    impl_->changed.wait_for(lock, timeout, [this] { return impl_->phase >= Impl::Phase::Ready; });
    return impl_->phase == Impl::Phase::Ready;
}

void SoundPlayer::Play(std::string_view fileName, SoundMode mode) {
    Impl& m = *impl_;
    const std::string name(fileName);
    std::unique_lock lock(m.mutex);
    // The usual case: a cue heard before. The player's thread finds its file again.
    if (mode == SoundMode::Async && m.phase == Impl::Phase::Ready && m.known.contains(name)) {
        m.QueueLocked(Impl::PlayRequest(name, mode));
        return;
    }
    lock.unlock();
    const std::optional<fs::path> path = Find(fileName);
    lock.lock();
    if (!path) {
        m.QueueStopLocked();
        const Beep ring = m.BeepLocked();
        lock.unlock();
        Impl::Ring(ring);
        return;
    }
    if (mode == SoundMode::Async && m.phase < Impl::Phase::Ready) {
        m.wanted.push_back({name, *path});
        m.QueueLocked(Impl::PlayRequest(name, mode, path));
        if (m.options.openOnFirstCue) m.StartLocked();
        return;
    }
    if (mode == SoundMode::Sync) {
        m.StartLocked();
        if (m.phase == Impl::Phase::Released) {
            m.deviceWanted = true;
            m.changed.notify_all();
        }
        if (!m.changed.wait_for(lock, kDeviceWait,
                                [&m] { return m.phase >= Impl::Phase::Ready; })) {
            // The device is late: this cue is dropped, and so is any cue still waiting for it.
            m.QueueStopLocked();
            return;
        }
    }
    // Not even the silent driver could be opened: there is nothing to play on.
    if (m.phase == Impl::Phase::NoDevice) return;
    Mix_Chunk* chunk = m.Load(lock, name, *path);
    if (!chunk) {
        m.QueueStopLocked();
        const Beep ring = m.BeepLocked();
        lock.unlock();
        Impl::Ring(ring);
        return;
    }
    const std::uint64_t serial = m.QueueLocked(Impl::PlayRequest(name, mode, path, chunk));
    if (mode != SoundMode::Sync) return;
    // The player's thread ends the cue after its length and the grace; this bound only keeps a
    // stuck driver from holding the window for ever.
    const auto bound = m.device->Length(*chunk) + 2 * kSyncGrace;
    m.changed.wait_for(lock, bound, [&m, serial] { return m.quit || m.doneSerial >= serial; });
}

void SoundPlayer::Play(SoundCue cue, SoundMode mode) {
    Play(SoundFileName(cue), mode);
}

void SoundPlayer::Stop() {
    std::lock_guard lock(impl_->mutex);
    impl_->QueueStopLocked();
}

bool SoundPlayer::IsPlaying() const {
    std::unique_lock lock(impl_->mutex);
    if (impl_->pending) return impl_->pending->play;
    if (impl_->phase != Impl::Phase::Ready) return false;
    ++impl_->mixCalls;
    lock.unlock();
    const bool playing = Sdl().Playing(kChannel) != 0;
    lock.lock();
    impl_->EndMixCall();
    return playing;
}

std::optional<fs::path> SoundPlayer::PlayingFile() const {
    std::unique_lock lock(impl_->mutex);
    if (const auto& pending = impl_->pending) {
        if (!pending->play) return std::nullopt;
        if (pending->path) return pending->path;
        const auto it = impl_->known.find(pending->name);
        return it == impl_->known.end() ? std::nullopt : std::optional(it->second);
    }
    if (impl_->phase != Impl::Phase::Ready) return std::nullopt;
    std::optional<fs::path> started = impl_->started;
    ++impl_->mixCalls;
    lock.unlock();
    const bool playing = Sdl().Playing(kChannel) != 0;
    lock.lock();
    impl_->EndMixCall();
    return playing ? started : std::nullopt;
}

std::optional<fs::path> SoundPlayer::Find(std::string_view fileName) const {
    return impl_->Find(fileName);
}

void SoundPlayer::SetBeep(Beep beep) {
    std::lock_guard lock(impl_->mutex);
    impl_->beep = std::move(beep);
}

bool SoundPlayer::DeviceOpen() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->phase == Impl::Phase::Ready;
}

std::string SoundPlayer::DriverName() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->driver;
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

}  // namespace velmoc
