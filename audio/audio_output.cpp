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
// The device is opened and closed on a thread of its own: a sound server that takes the
// connection but does not answer (stopped, swapped out) holds that thread, never the
// window. An effect that waited longer than this for its device is not played late.
constexpr std::chrono::milliseconds kEffectKeptFor{1000};
// A request that needs the device opened (an effect, music) waits this long for the thread
// to open it; a thread that has been inside SDL longer than this is held by a server that does
// not answer, and requests no longer wait for it. The question whether there is a device at
// all waits longer for its answer (a loaded machine probes its drivers slowly, and a player
// without a sound card is told so); a server that
// has taken the connection but not answered by then is taken as there, and music waits for it.
constexpr std::chrono::milliseconds kRequestWaits{300};
constexpr std::chrono::milliseconds kQuestionWaits{3000};
// Closing the output waits for the device to close; a thread that has been inside SDL this
// long is held by a server that does not answer, and is left to end when it can.
constexpr std::chrono::milliseconds kCloseWithin{700};

// SDL's audio is started, opened, closed and shut down by one thread at a time: the thread
// of an output that was closed while its server did not answer may still be inside SDL
// when the next output starts.
std::mutex sdl_audio;

// The threads of closed outputs that were left inside SDL and have not ended yet.
std::atomic<int> threads_left{0};

}  // namespace

// Locking: `control` guards the state of the device and the requests of the program; the
// voices shared with the callback are changed only under SDL's device lock, taken after
// `control`, while the device is open (a closed or paused device calls back nothing). A
// request made from inside the callback (a music source may start an effect) already holds
// the device lock and does not take `control`. SDL's calls that talk to the sound server
// (start, open, close, shut down) run on the device's thread without `control`.
struct AudioOutput::Device : std::enable_shared_from_this<Device> {
    // untried: the next request opens the device (at the start, or after it went away with
    // no music playing); released: closed after a silence; lost: opening failed at `lost_at`
    // (the first time, or after a release), or the device went away under music at
    // `lost_at`. Untried and lost, SDL's audio is shut down, so that the next try looks for
    // a driver anew (a sound server that starts after the game).
    enum class Status { untried, open, released, lost };

    std::mutex control;
    Status status = Status::untried;  // under control
    Clock::time_point lost_at;        // under control
    SDL_AudioDeviceID id = 0;         // under control; stable while the callback runs
    int period = 0;                   // under control: frames a callback, while open
    bool sdl_up = false;              // under control: SDL's audio subsystem is running
    bool busy = false;                // under control: the thread is inside SDL
    Clock::time_point busy_since;     // under control
    std::atomic<SDL_threadID> audio_thread{0};

    // Requests for the device's thread, under control.
    std::shared_ptr<const std::vector<std::int16_t>> waiting_effect;
    Clock::time_point effect_asked;
    bool try_asked = false;
    unsigned tries = 0;  // tries to open that have ended
    std::condition_variable answered;

    // Shared with the callback.
    std::shared_ptr<const std::vector<std::int16_t>> effect;
    std::size_t effect_position = 0;  // in samples (two a frame)
    std::shared_ptr<MusicSource> music;
    Observer observer = nullptr;
    void* observer_context = nullptr;
    std::atomic<Clock::rep> quiet_since{0};

    // The device's thread: opens the device for the requests, gives it the period of what
    // plays, and closes it after a silence.
    std::thread thread;
    std::condition_variable wake;  // with control
    bool stopping = false;         // under control
    bool finished = false;         // under control: the thread has ended
    bool left = false;             // under control: closed, the thread was not waited for
    std::condition_variable ended;
    std::chrono::milliseconds release_after = kReleaseAfter;

    void start_thread();                                          // under control
    bool retry_due(Clock::time_point now) const;                  // under control
    bool held(Clock::time_point now) const;                       // under control
    bool suits_effects() const;                                   // under control, device open
    void run();                                                   // the device's thread
    void open(std::unique_lock<std::mutex>& lock);                // on the thread
    void shut(std::unique_lock<std::mutex>& lock, bool sdl_too);  // on the thread
    bool quiet();                                                 // under control, device open

    bool on_audio_thread() const { return SDL_ThreadID() == audio_thread.load(); }

    void start_effect(std::shared_ptr<const std::vector<std::int16_t>>& samples);
    void mix(std::int16_t* out, std::size_t frames);
    static void callback(void* self, Uint8* stream, int length);
};

void AudioOutput::Device::start_thread() {
    if (thread.joinable() || stopping) return;
    thread = std::thread([self = shared_from_this()] { self->run(); });
}

// A server that does not answer holds the thread inside SDL: requests do not wait for it.
bool AudioOutput::Device::held(Clock::time_point now) const {
    return busy && now - busy_since >= kRequestWaits;
}

bool AudioOutput::Device::retry_due(Clock::time_point now) const {
    return status != Status::lost || now - lost_at >= kRetryAfter;
}

// Effects alone play through short periods; after music the device is opened anew for them.
bool AudioOutput::Device::suits_effects() const {
    return music || period == kEffectFrames;
}

void AudioOutput::Device::run() {
    std::unique_lock lock(control);
    while (!stopping) {
        const auto now = Clock::now();
        if (status == Status::open) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED) {
                // The device went away while open (unplugged, its server gone): SDL goes on
                // calling back into nothing. Closed, it is opened again at once for the next
                // effect (a server that restarts is back within a second); music that plays
                // waits a second, as after a try that failed, so that a device that goes away
                // as soon as it opens is not opened over and over.
                shut(lock, true);
                if (waiting_effect || !music) {
                    status = Status::untried;
                } else {
                    status = Status::lost;
                    lost_at = Clock::now();
                }
                continue;
            }
            if ((music && period != kMusicFrames) || (waiting_effect && !suits_effects())) {
                // Music wants long periods, effects alone short ones: the device opens anew
                // with the period that suits what plays now. The voices keep their places.
                shut(lock, false);
                continue;
            }
            if (waiting_effect) {
                // Music started while the effect waited: the device suits it as it is.
                SDL_LockAudioDevice(id);
                start_effect(waiting_effect);
                SDL_UnlockAudioDevice(id);
                waiting_effect.reset();
                answered.notify_all();
            }
            if (quiet()) {
                auto since = Clock::time_point(Clock::duration(quiet_since.load()));
                if (now - since >= release_after) {
                    shut(lock, false);
                    continue;
                }
                wake.wait_until(lock, since + release_after);
            } else {
                wake.wait_until(lock, now + std::clamp(release_after, kShortestRecheck, kRecheck));
            }
            continue;
        }
        if (waiting_effect && now - effect_asked > kEffectKeptFor) {
            waiting_effect.reset();
            answered.notify_all();
        }
        if (!music && !waiting_effect && !try_asked) {
            wake.wait(lock);
            continue;
        }
        if (!retry_due(now)) {
            // Too soon after a failed try: the effect is not played, the question is
            // answered, and music waits for the next try.
            waiting_effect.reset();
            answered.notify_all();
            if (try_asked) {
                try_asked = false;
                ++tries;
                answered.notify_all();
            }
            if (music) wake.wait_until(lock, lost_at + kRetryAfter);
            continue;
        }
        open(lock);
    }
    if (status == Status::open) shut(lock, false);
    if (sdl_up) {
        busy = true;
        busy_since = Clock::now();
        lock.unlock();
        {
            std::lock_guard sdl(sdl_audio);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        lock.lock();
        busy = false;
        sdl_up = false;
    }
    finished = true;
    if (left) threads_left.fetch_sub(1);
    ended.notify_all();
}

// Starts SDL's audio when it is down (it then picks the first driver that finds its device
// or server) and opens the device; a failure shuts SDL's audio down again.
void AudioOutput::Device::open(std::unique_lock<std::mutex>& lock) {
    const int frames = music ? kMusicFrames : kEffectFrames;
    bool up = sdl_up;
    busy = true;
    busy_since = Clock::now();
    lock.unlock();
    SDL_AudioDeviceID opened = 0;
    {
        std::lock_guard sdl(sdl_audio);
        if (!up) {
            snd_lib_error_set_handler(quiet_alsa_errors);
            SDL_LogSetOutputFunction(quiet_sdl_log, nullptr);
            SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kelmora");
            up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        if (up) {
            SDL_AudioSpec wanted{};
            wanted.freq = kOutputRate;
            wanted.format = AUDIO_S16SYS;
            wanted.channels = kOutputChannels;
            wanted.samples = static_cast<Uint16>(frames);
            wanted.callback = &Device::callback;
            wanted.userdata = this;
            SDL_AudioSpec obtained{};
            opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
            if (opened == 0) {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                up = false;
            }
        }
        // The device plays silence until it is let play: taken at once.
        lock.lock();
    }
    const auto now = Clock::now();
    if (opened != 0) {
        id = opened;
        period = frames;
        status = Status::open;
        // The device starts paused and stays so while nothing plays; what was asked for while
        // it was being opened plays now (an effect only if it is still fresh), before anything
        // else is done.
        quiet_since.store(now.time_since_epoch().count());
        SDL_LockAudioDevice(id);
        if (waiting_effect && now - effect_asked <= kEffectKeptFor) start_effect(waiting_effect);
        const bool sound = music || (effect && effect_position < effect->size());
        SDL_UnlockAudioDevice(id);
        if (sound) SDL_PauseAudioDevice(id, 0);
    } else {
        status = Status::lost;
        lost_at = now;
    }
    waiting_effect.reset();  // the effect that was cut, or one that came too late
    busy = false;
    sdl_up = up;
    try_asked = false;
    ++tries;
    answered.notify_all();
}

// Closes the open device (and shuts SDL's audio down with `sdl_too`). Paused first, under
// the device lock, it calls back no more, so the voices are free for the requests meanwhile.
void AudioOutput::Device::shut(std::unique_lock<std::mutex>& lock, bool sdl_too) {
    const SDL_AudioDeviceID closing = id;
    SDL_PauseAudioDevice(closing, 1);
    id = 0;
    period = 0;
    audio_thread.store(0);
    status = Status::released;
    busy = true;
    busy_since = Clock::now();
    lock.unlock();
    {
        std::lock_guard sdl(sdl_audio);
        SDL_CloseAudioDevice(closing);
        if (sdl_too) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    lock.lock();
    busy = false;
    if (sdl_too) sdl_up = false;
}

bool AudioOutput::Device::quiet() {
    SDL_LockAudioDevice(id);
    bool nothing = !music && (!effect || effect_position >= effect->size());
    SDL_UnlockAudioDevice(id);
    return nothing;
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

AudioOutput::AudioOutput() : device_(std::make_shared<Device>()) {}

AudioOutput::~AudioOutput() {
    close();
}

bool AudioOutput::available() const {
    Device& d = *device_;
    std::unique_lock lock(d.control);
    if (d.status == Device::Status::open || d.status == Device::Status::released) return true;
    const auto now = Clock::now();
    if (!d.busy && !d.retry_due(now)) return false;
    // The answer of the try in progress, or of a new one, is waited for, kQuestionWaits from
    // the start of the try at most: a server that took the connection and has not answered by
    // then is there.
    const auto deadline = (d.busy ? d.busy_since : now) + kQuestionWaits;
    d.start_thread();
    const unsigned before = d.tries;
    d.try_asked = true;
    d.wake.notify_all();
    if (!d.answered.wait_until(lock, deadline, [&] { return d.tries != before; })) return true;
    return d.status == Device::Status::open || d.status == Device::Status::released;
}

void AudioOutput::play_effect(std::shared_ptr<const std::vector<std::uint8_t>> riff_image) {
    std::shared_ptr<const std::vector<std::int16_t>> samples;
    if (riff_image) {
        if (auto converted = convert_wave(*riff_image))
            samples = std::make_shared<const std::vector<std::int16_t>>(std::move(*converted));
    }
    Device& d = *device_;
    if (d.on_audio_thread()) {
        d.start_effect(samples);
        return;
    }
    std::unique_lock lock(d.control);
    const bool nothing = !samples || samples->empty();
    if (d.status == Device::Status::open &&
        (nothing || (d.suits_effects() && SDL_GetAudioDeviceStatus(d.id) != SDL_AUDIO_STOPPED))) {
        SDL_LockAudioDevice(d.id);
        d.start_effect(samples);
        SDL_UnlockAudioDevice(d.id);
        lock.unlock();
        return;  // the effect that was cut is released here, outside the audio thread
    }
    d.waiting_effect.reset();
    if (nothing || (!d.busy && !d.retry_due(Clock::now()))) return;
    // The device's thread opens the device (or opens it anew with short periods) and plays
    // the effect there; this waits for it as if it did so itself, unless a server that does
    // not answer holds the thread already.
    const bool held = d.held(Clock::now());
    d.waiting_effect = std::move(samples);
    const auto* asked = d.waiting_effect.get();
    d.effect_asked = Clock::now();
    d.start_thread();
    d.wake.notify_all();
    if (!held) {
        d.answered.wait_for(lock, kRequestWaits,
                            [&] { return d.waiting_effect.get() != asked && !d.busy; });
    }
}

void AudioOutput::set_music(std::shared_ptr<MusicSource> source) {
    Device& d = *device_;
    std::unique_lock lock(d.control);
    const bool open = d.status == Device::Status::open;
    const bool suits = open && d.period == kMusicFrames;
    if (open) {
        SDL_LockAudioDevice(d.id);
        std::swap(d.music, source);
        SDL_UnlockAudioDevice(d.id);
        if (d.music && suits) SDL_PauseAudioDevice(d.id, 0);
    } else {
        std::swap(d.music, source);
    }
    if (d.music && !suits) {
        // The device's thread opens the device (anew with long periods, or at once, or, while
        // it cannot be opened, once a second) and starts the music there. This waits for its
        // first try as if it made it itself, unless a server that does not answer holds the
        // thread or a try failed less than a second ago.
        const auto now = Clock::now();
        const unsigned before = d.tries;
        d.start_thread();
        d.wake.notify_all();
        if (!d.held(now) && (d.busy || d.retry_due(now)))
            d.answered.wait_for(lock, kRequestWaits, [&] { return d.tries != before; });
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

// The voices are taken from the device at once; the device's thread then closes it and
// shuts SDL's audio down. A thread that a silent server holds is not waited for: it ends
// by itself when the server answers or goes, and the next use starts a new device.
void AudioOutput::close() {
    Device& d = *device_;
    std::shared_ptr<const std::vector<std::int16_t>> effect, waiting;
    std::shared_ptr<MusicSource> music;
    std::unique_lock lock(d.control);
    const bool open = d.status == Device::Status::open;
    if (open) {
        SDL_LockAudioDevice(d.id);
        SDL_PauseAudioDevice(d.id, 1);
    }
    std::swap(d.effect, effect);
    std::swap(d.music, music);
    d.effect_position = 0;
    d.observer = nullptr;
    d.observer_context = nullptr;
    if (open) SDL_UnlockAudioDevice(d.id);
    std::swap(d.waiting_effect, waiting);
    d.stopping = true;
    d.wake.notify_all();
    const auto release_after = d.release_after;
    if (d.thread.joinable()) {
        const auto long_in_sdl = [&] {
            return d.busy && Clock::now() - d.busy_since >= kCloseWithin;
        };
        while (!d.finished && !long_in_sdl()) d.ended.wait_for(lock, kShortestRecheck);
        const bool done = d.finished;
        if (!done) {
            d.left = true;
            threads_left.fetch_add(1);
        }
        lock.unlock();
        if (done)
            d.thread.join();
        else
            d.thread.detach();
    } else {
        lock.unlock();
    }
    device_ = std::make_shared<Device>();
    device_->release_after = release_after;
}

int AudioOutput::threads_left_running() {
    return threads_left.load();
}

bool AudioOutput::effect_playing() const {
    std::lock_guard lock(device_->control);
    if (device_->waiting_effect) return true;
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
