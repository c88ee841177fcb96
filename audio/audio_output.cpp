// The program's one sound output.
#include "audio/audio_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace kelmora::audio {

namespace {

// ALSA reports failed probes on stderr; the game stays silent instead.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

// SDL's own messages (its disk driver announces itself as "critical") are not for the player.
void quiet_sdl_log(void*, int, SDL_LogPriority, const char*) {}

constexpr int kBufferFrames = 512;

}  // namespace

struct AudioOutput::Device {
    enum class Status { untried, open, failed };
    Status status = Status::untried;
    SDL_AudioDeviceID id = 0;

    // Shared with the callback; changed only while the device is locked.
    std::shared_ptr<const std::vector<std::int16_t>> effect;
    std::size_t effect_position = 0;  // in samples (two a frame)
    std::shared_ptr<MusicSource> music;

    bool open();
    void shut();
    void mix(std::int16_t* out, std::size_t frames);
    static void callback(void* self, Uint8* stream, int length);
};

bool AudioOutput::Device::open() {
    if (status == Status::open) return true;
    if (status == Status::failed) return false;
    status = Status::failed;
    snd_lib_error_set_handler(quiet_alsa_errors);
    SDL_LogSetOutputFunction(quiet_sdl_log, nullptr);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kelmora");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &Device::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device starts paused and stays so while nothing plays.
    status = Status::open;
    return true;
}

void AudioOutput::Device::shut() {
    if (status == Status::open) {
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    id = 0;
    status = Status::untried;
    effect.reset();
    effect_position = 0;
    music.reset();
}

void AudioOutput::Device::callback(void* self, Uint8* stream, int length) {
    static_cast<Device*>(self)->mix(reinterpret_cast<std::int16_t*>(stream),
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
    // Nothing left to play: pause until the next play request (we hold the device lock).
    if (!music && (!effect || effect_position >= effect->size())) SDL_PauseAudioDevice(id, 1);
}

AudioOutput::AudioOutput() : device_(std::make_unique<Device>()) {}

AudioOutput::~AudioOutput() {
    device_->shut();
}

AudioOutput& AudioOutput::instance() {
    static AudioOutput output;
    return output;
}

bool AudioOutput::available() const {
    return device_->open();
}

void AudioOutput::play_effect(std::shared_ptr<const std::vector<std::uint8_t>> riff_image) {
    if (!device_->open()) return;
    std::shared_ptr<const std::vector<std::int16_t>> samples;
    if (riff_image) {
        if (auto converted = convert_wave(*riff_image))
            samples = std::make_shared<const std::vector<std::int16_t>>(std::move(*converted));
    }
    SDL_LockAudioDevice(device_->id);
    std::swap(device_->effect, samples);
    device_->effect_position = 0;
    if (device_->effect && !device_->effect->empty()) SDL_PauseAudioDevice(device_->id, 0);
    SDL_UnlockAudioDevice(device_->id);
    // The effect that was cut is released here, outside the audio thread.
}

void AudioOutput::set_music(std::shared_ptr<MusicSource> source) {
    if (!device_->open()) return;
    SDL_LockAudioDevice(device_->id);
    std::swap(device_->music, source);
    if (device_->music) SDL_PauseAudioDevice(device_->id, 0);
    SDL_UnlockAudioDevice(device_->id);
}

void AudioOutput::close() {
    device_->shut();
}

bool AudioOutput::effect_playing() const {
    if (device_->status != Device::Status::open) return false;
    SDL_LockAudioDevice(device_->id);
    bool playing = device_->effect && device_->effect_position < device_->effect->size();
    SDL_UnlockAudioDevice(device_->id);
    return playing;
}

std::optional<std::vector<std::int16_t>> AudioOutput::convert_wave(
    std::span<const std::uint8_t> riff) {
    if (riff.empty() || riff.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    SDL_RWops* io = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
    if (!io) return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(io, 1, &spec, &data, &length)) return std::nullopt;

    std::optional<std::vector<std::int16_t>> result;
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          kOutputChannels, kOutputRate) >= 0) {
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
