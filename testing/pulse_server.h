// A private PulseAudio server for the sound tests and benchmarks, and a recorder of its sink.
// The server lives in a scratch folder of its own (runtime folder, home, socket, log) with one
// null sink "s"; it shares nothing with the system's sound and leaves nothing behind. The
// recorder reads the sink's monitor with parec, as a listener would hear it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelmora::audio::test {

class PulseServer {
  public:
    // Makes the scratch folder (nothing runs yet).
    PulseServer();
    // Stops the server and removes the folder.
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Starts the server and waits (5 s at most) until it answers; false with error() when
    // it does not.
    bool start();
    // Ends the server at once, as a crash would (SIGKILL), and waits for it.
    void kill();
    // Stops the server where it stands (SIGSTOP) and lets it go on (SIGCONT): its socket still
    // takes connections, but nothing answers on them meanwhile.
    void freeze();
    void thaw();
    bool running() const { return pid_ > 0; }
    const std::string& error() const { return error_; }

    // Points this process's sound at the server: SDL's default driver and libpulse find it
    // through PULSE_SERVER, and the client never starts a server of its own.
    void use_in_this_process() const;

    // For programs run against the server.
    std::vector<std::string> environment() const;
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
    pid_t pid_ = -1;
    std::string error_;
};

// What reaches the sink: raw interleaved stereo at 44100 Hz, signed 16-bit, with the time at
// which each piece arrived.
class SinkRecorder {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts recording (parec on the sink's monitor); ok() tells whether it runs.
    explicit SinkRecorder(const PulseServer& server);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    bool ok() const { return pid_ > 0; }
    // Samples received so far.
    std::size_t size() const;
    std::vector<std::int16_t> samples() const;
    // The first sample at or after `from` louder than `level`: its index and when it
    // arrived; nothing when there is none yet.
    struct Heard {
        std::size_t index;
        Clock::time_point arrived;
    };
    std::optional<Heard> first_sound(std::size_t from, int level) const;
    // Waits (up to `limit`) until a sample at or after `from` is louder than `level`.
    std::optional<Heard> wait_for_sound(std::size_t from, int level,
                                        std::chrono::milliseconds limit) const;
    // CPU seconds of the thread that reads the recording in this process, so that a
    // measurement of the process can leave it out.
    double reader_cpu_seconds() const { return reader_cpu_.load(); }
    // Waits (up to `limit`) until `count` samples have been received.
    bool wait_for_size(std::size_t count, std::chrono::milliseconds limit) const;

  private:
    void read_all();

    pid_t pid_ = -1;
    int pipe_ = -1;
    std::thread reader_;
    std::atomic<double> reader_cpu_{0};
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    // (samples received so far, when) after each read.
    std::vector<std::pair<std::size_t, Clock::time_point>> arrivals_;
};

// Root mean square of the samples [first, first + count).
double rms(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count);

}  // namespace kelmora::audio::test
