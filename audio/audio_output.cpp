// The sound output: one SDL device, its release after a silence, and the mixing of effect
// and music.
#include "audio/audio_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

namespace kelmora::audio {

namespace {

using Clock = std::chrono::steady_clock;

// ALSA reports failed probes on stderr; the game stays silent instead.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

// SDL's own messages (its disk driver announces itself as "critical") are not for the player.
void quiet_sdl_log(void*, int, SDL_LogPriority, const char*) {}

// Effects alone play through small periods, so that a key is heard at once. Music plays
// through long ones: the synthesizer renders a block of its own size at each call, and a
// sound server wakes the audio thread once a period, whether it plays or not.
constexpr int kEffectFrames = 1024;
constexpr int kMusicFrames = 4096;
// An open device costs a wake-up of the audio thread at each period, playing or not; a
// closed one costs nothing, and opening it again takes a few milliseconds.
constexpr std::chrono::milliseconds kReleaseAfter{150};
// While something plays, the releaser looks again after this (or the release time if shorter).
constexpr std::chrono::milliseconds kRecheck{1000};
constexpr std::chrono::milliseconds kShortestRecheck{20};
// A device that could not be opened (no sound server yet, busy, a headset unplugged) is
// tried again at a later request, but not more often than this.
constexpr std::chrono::milliseconds kRetryAfter{1000};

}  // namespace

// Locking: `control` guards the device's opening, release and closing and the requests of the
// program; the fields shared with the callback are changed only under SDL's device lock,
// taken after `control`. A request made from inside the callback (a music source may start
// an effect) already holds the device lock and does not take `control`: the device cannot be
// released while its callback runs.
struct AudioOutput::Device {
    // released: closed after a silence; lost: opening failed at `lost_at` (the first time,
    // or after a release, or after the device went away while open), and SDL's audio is
    // shut down, so that the next try looks for a driver anew (a sound server that starts
    // after the game).
    enum class Status { untried, open, released, lost };

    std::mutex control;
    Status status = Status::untried;  // under control
    Clock::time_point lost_at;        // under control
    SDL_AudioDeviceID id = 0;         // under control; stable while the callback runs
    int period = 0;                   // under control: frames a callback, while open
    bool sdl_up = false;              // under control: SDL's audio subsystem is running
    std::atomic<SDL_threadID> audio_thread{0};

    // Shared with the callback.
    std::shared_ptr<const std::vector<std::int16_t>> effect;
    std::size_t effect_position = 0;  // in samples (two a frame)
    std::shared_ptr<MusicSource> music;
    Observer observer = nullptr;
    void* observer_context = nullptr;
    std::atomic<Clock::rep> quiet_since{0};

    // The releaser: a thread that closes the device after a silence.
    std::thread releaser;
    std::condition_variable wake;  // with control
    bool stopping = false;         // under control
    std::chrono::milliseconds release_after = kReleaseAfter;

    bool ensure_open();            // under control
    bool open_device(int frames);  // under control
    bool try_open();               // under control
    void release();                // under control
    void suit_period();            // under control, device open
    bool quiet();                  // under control, device open
    void release_when_quiet();
    void close();

    bool on_audio_thread() const { return SDL_ThreadID() == audio_thread.load(); }

    void start_effect(std::shared_ptr<const std::vector<std::int16_t>>& samples);
    void mix(std::int16_t* out, std::size_t frames);
    static void callback(void* self, Uint8* stream, int length);
};

bool AudioOutput::Device::open_device(int frames) {
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = static_cast<Uint16>(frames);
    wanted.callback = &Device::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) return false;
    period = frames;
    // The device starts paused and stays so while nothing plays; music that was asked for
    // while the device could not be opened plays now.
    quiet_since.store(Clock::now().time_since_epoch().count());
    status = Status::open;
    if (music) SDL_PauseAudioDevice(id, 0);
    wake.notify_all();
    return true;
}

bool AudioOutput::Device::ensure_open() {
    switch (status) {
        case Status::open:
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return true;
            // The device went away while it was open and quiet (its server ended): it is
            // opened anew for this request.
            release();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdl_up = false;
            break;
        case Status::lost:
            if (Clock::now() - lost_at < kRetryAfter) return false;
            break;
        case Status::released:
        case Status::untried:
            break;
    }
    if (!releaser.joinable()) releaser = std::thread([this] { release_when_quiet(); });
    if (try_open()) return true;
    status = Status::lost;
    lost_at = Clock::now();
    return false;
}

// Starts SDL's audio when it is down (it then picks the first driver that finds its
// device or server) and opens the device; a failure shuts SDL's audio down again.
bool AudioOutput::Device::try_open() {
    if (!sdl_up) {
        snd_lib_error_set_handler(quiet_alsa_errors);
        SDL_LogSetOutputFunction(quiet_sdl_log, nullptr);
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kelmora");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        sdl_up = true;
    }
    if (open_device(music ? kMusicFrames : kEffectFrames)) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdl_up = false;
    return false;
}

// Music wants long periods, effects alone short ones: the device opens anew with the period
// that suits what plays now. The voices keep their places.
void AudioOutput::Device::suit_period() {
    const int wanted = music ? kMusicFrames : kEffectFrames;
    if (period == wanted) return;
    release();
    if (open_device(wanted)) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdl_up = false;
    status = Status::lost;
    lost_at = Clock::now();
}

void AudioOutput::Device::release() {
    SDL_CloseAudioDevice(id);
    id = 0;
    period = 0;
    audio_thread.store(0);
    status = Status::released;
}

bool AudioOutput::Device::quiet() {
    SDL_LockAudioDevice(id);
    bool nothing = !music && (!effect || effect_position >= effect->size());
    SDL_UnlockAudioDevice(id);
    return nothing;
}

void AudioOutput::Device::release_when_quiet() {
    std::unique_lock lock(control);
    while (!stopping) {
        if (status == Status::lost && music) {
            // Music waits for the device: it is tried again here, as often as requests may.
            if (Clock::now() - lost_at < kRetryAfter) {
                wake.wait_until(lock, lost_at + kRetryAfter);
            } else {
                ensure_open();
            }
            continue;
        }
        if (status != Status::open) {
            wake.wait(lock);
            continue;
        }
        auto now = Clock::now();
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED) {
            // The device went away while open (unplugged, its server gone): SDL goes on calling
            // back into nothing. Closed, it is opened again as one that failed to reopen.
            release();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdl_up = false;
            status = Status::lost;
            lost_at = now;
            continue;
        }
        if (quiet()) {
            auto since = Clock::time_point(Clock::duration(quiet_since.load()));
            if (now - since >= release_after) {
                release();
                continue;
            }
            wake.wait_until(lock, since + release_after);
        } else {
            wake.wait_until(lock, now + std::clamp(release_after, kShortestRecheck, kRecheck));
        }
    }
}

void AudioOutput::Device::close() {
    {
        std::lock_guard lock(control);
        stopping = true;
    }
    wake.notify_all();
    if (releaser.joinable()) releaser.join();
    std::lock_guard lock(control);
    stopping = false;
    if (status == Status::open) release();
    if (sdl_up) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdl_up = false;
    status = Status::untried;
    effect.reset();
    effect_position = 0;
    music.reset();
    observer = nullptr;
    observer_context = nullptr;
}

// Under the device lock: the new effect takes the voice from its start.
void AudioOutput::Device::start_effect(std::shared_ptr<const std::vector<std::int16_t>>& samples) {
    std::swap(effect, samples);
    effect_position = 0;
    if (effect && !effect->empty()) SDL_PauseAudioDevice(id, 0);
}

void AudioOutput::Device::callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<Device*>(self);
    device->audio_thread.store(SDL_ThreadID(), std::memory_order_relaxed);
    device->mix(reinterpret_cast<std::int16_t*>(stream),
                static_cast<std::size_t>(length) / (2 * kOutputChannels));
}

void AudioOutput::Device::mix(std::int16_t* out, std::size_t frames) {
    const std::size_t samples = frames * kOutputChannels;
    std::size_t written = music ? std::min(music->render(out, frames), frames) : 0;
    std::fill(out + written * kOutputChannels, out + samples, std::int16_t{0});

    if (effect && effect_position < effect->size()) {
        const std::int16_t* from = effect->data() + effect_position;
        std::size_t count = std::min(samples, effect->size() - effect_position);
        for (std::size_t i = 0; i < count; ++i) {
            int sum = out[i] + from[i];
            out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
        }
        effect_position += count;
    }
    if (observer) observer(out, frames, observer_context);
    // Nothing left to play: pause until the next request (we hold the device lock).
    if (!music && (!effect || effect_position >= effect->size())) {
        quiet_since.store(Clock::now().time_since_epoch().count());
        SDL_PauseAudioDevice(id, 1);
    }
}

AudioOutput::AudioOutput() : device_(std::make_unique<Device>()) {}

AudioOutput::~AudioOutput() {
    device_->close();
}

bool AudioOutput::available() const {
    std::lock_guard lock(device_->control);
    if (device_->status == Device::Status::released) return true;
    return device_->ensure_open();
}

void AudioOutput::play_effect(std::shared_ptr<const std::vector<std::uint8_t>> riff_image) {
    auto convert = [&] {
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        if (riff_image) {
            if (auto converted = convert_wave(*riff_image))
                samples = std::make_shared<const std::vector<std::int16_t>>(std::move(*converted));
        }
        return samples;
    };
    if (device_->on_audio_thread()) {
        auto samples = convert();
        device_->start_effect(samples);
        return;
    }
    std::unique_lock lock(device_->control);
    if (!device_->ensure_open()) return;
    if (!device_->music) device_->suit_period();
    if (device_->status != Device::Status::open) return;
    auto samples = convert();
    SDL_LockAudioDevice(device_->id);
    device_->start_effect(samples);
    SDL_UnlockAudioDevice(device_->id);
    lock.unlock();
    // The effect that was cut is released here, outside the audio thread.
}

void AudioOutput::set_music(std::shared_ptr<MusicSource> source) {
    std::unique_lock lock(device_->control);
    Device& d = *device_;
    if (d.status == Device::Status::open) {
        SDL_LockAudioDevice(d.id);
        std::swap(d.music, source);
        SDL_UnlockAudioDevice(d.id);
        if (d.music) d.suit_period();
        if (d.music && d.status == Device::Status::open) SDL_PauseAudioDevice(d.id, 0);
    } else {
        std::swap(d.music, source);
        // A device that cannot be opened now plays the music once it can: the releaser
        // tries it again once a second while music waits.
        if (d.music) d.ensure_open();
    }
    lock.unlock();
    d.wake.notify_all();
    // The music that was replaced is released here, outside the audio thread.
}

void AudioOutput::end_music(const MusicSource* source) {
    std::shared_ptr<MusicSource> ended;
    {
        std::lock_guard lock(device_->control);
        const bool open = device_->status == Device::Status::open;
        if (open) SDL_LockAudioDevice(device_->id);
        if (device_->music.get() == source) std::swap(device_->music, ended);
        if (open) SDL_UnlockAudioDevice(device_->id);
    }
    // The music that ended is released here, outside the audio thread.
}

void AudioOutput::set_observer(Observer observer, void* context) {
    std::lock_guard lock(device_->control);
    if (device_->status == Device::Status::open) SDL_LockAudioDevice(device_->id);
    device_->observer = observer;
    device_->observer_context = context;
    if (device_->status == Device::Status::open) SDL_UnlockAudioDevice(device_->id);
}

void AudioOutput::close() {
    device_->close();
}

bool AudioOutput::effect_playing() const {
    std::lock_guard lock(device_->control);
    if (device_->status != Device::Status::open) return false;
    SDL_LockAudioDevice(device_->id);
    bool playing = device_->effect && device_->effect_position < device_->effect->size();
    SDL_UnlockAudioDevice(device_->id);
    return playing;
}

bool AudioOutput::device_open() const {
    std::lock_guard lock(device_->control);
    return device_->status == Device::Status::open;
}

void AudioOutput::set_release_after(std::chrono::milliseconds quiet_time) {
    {
        std::lock_guard lock(device_->control);
        device_->release_after = quiet_time;
    }
    device_->wake.notify_all();
}

std::optional<std::vector<std::int16_t>> AudioOutput::convert_wave(
    std::span<const std::uint8_t> riff) {
    if (riff.empty() || riff.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    SDL_RWops* io = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
    if (!io) return std::nullopt;
    SDL_AudioSpec wav_format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(io, 1, &wav_format, &data, &length)) return std::nullopt;

    std::optional<std::vector<std::int16_t>> result;
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq,
                          AUDIO_S16SYS, kOutputChannels, kOutputRate) >= 0) {
        std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
        std::memcpy(work.data(), data, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
            std::vector<std::int16_t> samples(bytes / sizeof(std::int16_t));
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
            result = std::move(samples);
        }
    }
    SDL_FreeWAV(data);
    return result;
}

}  // namespace kelmora::audio
