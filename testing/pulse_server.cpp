// The private sound server of the tests: pulseaudio with a null sink in a scratch folder, and
// parec on the sink's monitor.
#include "testing/pulse_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kelmora::audio::test {

namespace {

// Starts `args` with `environment` (and the caller's PATH); the child's output goes to
// `output` (a file or a pipe's end), its errors to `errors`. The child dies with this
// process, so that no server outlives a test that crashed.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            int output, int errors) {
    // The child gets only the given variables plus the caller's PATH, so the user's sound settings
    // (HOME, XDG folders, PULSE_*) never leak in.
    std::vector<std::string> env = environment;
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    // argv and envp are built before the fork, so the child needs no allocation between fork and
    // exec.
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Taken before the fork: if the parent dies before prctl takes effect, no death signal would
    // ever come, and the child sees a different parent and ends itself.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only calls that are safe after a fork, up to exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // The child reads /dev/null on stdin. dup2 leaves the new descriptors 0 to 2 without
    // close-on-exec, so they survive exec while the O_CLOEXEC originals do not.
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
    dup2(output, 1);
    dup2(errors, 2);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

// True when something accepts a connection on the socket. A socket file with no listener fails to
// connect. A path too long for sun_path is cut off, and the zeroed address keeps it terminated.
bool answers(const std::string& socket_path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

}  // namespace

PulseServer::PulseServer() {
    // mkdtemp fills in the Xs. When it fails, folder_ stays empty, and start() then reports the
    // failure.
    char name[] = "/tmp/kelmora-pulse-XXXXXX";
    if (mkdtemp(name)) folder_ = name;
    std::filesystem::create_directories(folder_ + "/run");
    std::filesystem::permissions(folder_ + "/run", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder_ + "/home");
    // The client never starts a server of its own, whatever the user's settings say.
    std::ofstream(folder_ + "/client.conf") << "autospawn = no\n";
}

PulseServer::~PulseServer() {
    kill();
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing when removal fails.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> PulseServer::environment() const {
    return {"HOME=" + folder_ + "/home", "XDG_RUNTIME_DIR=" + folder_ + "/run",
            "XDG_CONFIG_HOME=" + folder_ + "/home/.config",
            "PULSE_SERVER=unix:" + folder_ + "/native",
            "PULSE_CLIENTCONFIG=" + folder_ + "/client.conf"};
}

// Unsetting SDL_AUDIODRIVER and AUDIODEV lets SDL fall back to its default choice and libpulse's
// default device, instead of a driver or device a test set earlier.
void PulseServer::use_in_this_process() const {
    setenv("PULSE_SERVER", ("unix:" + folder_ + "/native").c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", (folder_ + "/client.conf").c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
}

bool PulseServer::start() {
    error_.clear();
    if (folder_.empty()) {
        error_ = "no scratch folder could be made under /tmp";
        return false;
    }
    // A server this object already started is reused, with error() cleared.
    if (running()) return true;
    const std::string socket_path = folder_ + "/native";
    // A socket file left from an earlier run is removed before the new server binds its own.
    std::filesystem::remove(socket_path);
    const std::string log_path = folder_ + "/server.log";
    // One log file takes both the server's output and its errors. It is appended to, so a restart
    // keeps what the earlier run wrote.
    const int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0) {
        error_ = "the server's log cannot be made in " + folder_;
        return false;
    }
    // No configuration scripts, no D-Bus, no real-time scheduling, and no exit while idle:
    // one null sink and the socket the tests name.
    pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--system=no", "--exit-idle-time=-1",
                  "--disallow-exit", "--realtime=no", "--high-priority=no", "--use-pid-file=no",
                  "--log-target=stderr", "-L", "module-null-sink sink_name=s", "-L",
                  "module-native-protocol-unix auth-anonymous=1 socket=" + socket_path},
                 environment(), log, log);
    close(log);
    if (pid_ < 0) {
        error_ = "pulseaudio could not be started";
        return false;
    }
    // The loop polls every 10 ms. A child that has already ended is reaped, and its log becomes
    // the error text.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            std::ifstream in(log_path);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            error_ = "pulseaudio ended at its start (is it installed?): " + text;
            return false;
        }
        if (answers(socket_path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On timeout the server is killed and reaped, so running() is false again.
    kill();
    error_ = "pulseaudio did not answer on " + socket_path + " within 5 s";
    return false;
}

void PulseServer::freeze() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void PulseServer::thaw() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

// After the kill, the wait reaps the child so no zombie is left. Resetting pid_ makes a second
// kill(), freeze() or thaw() do nothing.
void PulseServer::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// If pipe2 fails, nothing is started and ok() is false.
SinkRecorder::SinkRecorder(const PulseServer& server) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = spawn({"parec", "-d", "s.monitor", "--raw", "--format=s16le", "--rate=44100",
                  "--channels=2", "--latency-msec=5"},
                 server.environment(), ends[1], null);
    close(null);
    // The parent closes its copy of the write end, so read() returns 0 once parec ends. Without
    // this, the reader thread would never finish.
    close(ends[1]);
    pipe_ = ends[0];
    if (pid_ < 0) {
        close(pipe_);
        pipe_ = -1;
        return;
    }
    // The thread starts last, after pipe_ and pid_ are final.
    reader_ = std::thread([this] { read_all(); });
}

// The order matters. Ending parec closes the pipe's write end, which ends read_all; joining first
// would block forever.
SinkRecorder::~SinkRecorder() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (pipe_ >= 0) close(pipe_);
}

void SinkRecorder::read_all() {
    std::vector<char> buffer(4096);
    // Samples are little-endian. With an empty `odd` and 4097 bytes read, 2048 samples are taken
    // and 1 byte is kept for the next read.
    std::vector<char> odd;  // a sample cut between two reads
    for (;;) {
        const ssize_t got = read(pipe_, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        // The time is taken right after the read returns, before waiting for the lock.
        const auto now = Clock::now();
        odd.insert(odd.end(), buffer.begin(), buffer.begin() + got);
        const std::size_t whole = odd.size() / 2;
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < whole; ++i)
            samples_.push_back(
                static_cast<std::int16_t>(static_cast<std::uint8_t>(odd[2 * i]) |
                                          (static_cast<std::uint8_t>(odd[2 * i + 1]) << 8)));
        odd.erase(odd.begin(), odd.begin() + static_cast<std::ptrdiff_t>(whole * 2));
        // Each entry holds the running sample count and is pushed under the same lock as the
        // samples. So the last entry always equals samples_.size(), and first_sound always finds
        // an entry for any index it has.
        arrivals_.emplace_back(samples_.size(), now);
        rusage usage{};
        // RUSAGE_THREAD counts only this reader thread. User and system time are summed in
        // seconds.
        getrusage(RUSAGE_THREAD, &usage);
        reader_cpu_.store(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) /
                              1e6);
    }
}

std::size_t SinkRecorder::size() const {
    std::lock_guard lock(mutex_);
    return samples_.size();
}

std::vector<std::int16_t> SinkRecorder::samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
}

// Indexes count interleaved samples, not frames, and a sample exactly at `level` counts as quiet.
// The time returned is that of the first read whose running count passes the index. With arrivals
// (1024, t1) and (2048, t2), index 1500 gives t2.
std::optional<SinkRecorder::Heard> SinkRecorder::first_sound(std::size_t from, int level) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = from; i < samples_.size(); ++i) {
        if (std::abs(static_cast<int>(samples_[i])) <= level) continue;
        for (const auto& [received, when] : arrivals_)
            if (received > i) return Heard{i, when};
    }
    return std::nullopt;
}

// The check comes before the deadline test, so a limit of 0 still checks once. Polling runs every
// 1 ms.
std::optional<SinkRecorder::Heard> SinkRecorder::wait_for_sound(
    std::size_t from, int level, std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (auto heard = first_sound(from, level)) return heard;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Polls every 2 ms; true at once when enough samples are already there.
bool SinkRecorder::wait_for_size(std::size_t count, std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    while (size() < count) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The range is clipped to the vector's end, and an empty range gives 0. The result is scaled by
// 32768, so every sample at 16384 gives 0.5.
double rms(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = first; i < samples.size() && i < first + count; ++i, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) / 32768.0 : 0.0;
}

}  // namespace kelmora::audio::test
