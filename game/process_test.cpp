// The program's process as a desktop treats it: the real start-up (main.cpp, driven by a
// probe linked into it) in a child process, under a file-size limit and under the signals
// with which a session or a terminal ends a program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "testing/pulse_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Probe {
    pid_t pid = -1;
    int out = -1;  // the probe's standard output
    int in = -1;   // its standard input
};

// Starts the program with the probe `mode` in `dir`; `prepare` runs in the child before
// exec. Signals start with their default actions, as from a desktop.
Probe start_probe(
    const char* mode, const fs::path& dir, const std::function<void()>& prepare = [] {}) {
    int out[2];
    int in[2];
    if (::pipe(out) != 0) return {};
    if (::pipe(in) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(in[0], STDIN_FILENO);
        for (const int end : {out[0], out[1], in[0], in[1]}) ::close(end);
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ}) ::signal(number, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::setenv("KELMORA_PROBE", mode, 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir / "sound.raw").c_str(), 1);
        prepare();
        ::execl(KELMORA_PROCESS_PROBE, KELMORA_PROCESS_PROBE, static_cast<char*>(nullptr));
        ::_exit(121);
    }
    ::close(out[1]);
    ::close(in[0]);
    return {pid, out[0], in[1]};
}

void close_probe_pipes(const Probe& probe) {
    ::close(probe.out);
    ::close(probe.in);
}

std::string how_it_ended(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// What the probe printed until `until` appeared, its output ended, or `bound` passed.
std::string read_output(int fd, const std::string& until, std::chrono::milliseconds bound) {
    std::string text;
    const auto give_up = std::chrono::steady_clock::now() + bound;
    while (until.empty() || text.find(until) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            give_up - std::chrono::steady_clock::now());
        if (left <= 0ms) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Waits at most `bound` for the child to end; kills it when it does not.
bool ended_within(pid_t pid, std::chrono::milliseconds bound, int& status) {
    const auto give_up = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < give_up) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(2ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

fs::path scratch(const std::string& name) {
    const fs::path dir = fs::current_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The time a child gets to start up and reach its first sound (sanitizer builds on a busy
// machine are slow); an upper bound only.
constexpr auto kStartUp = 60s;

// Waits for the probe to say "ready"; a probe that says anything else is ended.
::testing::AssertionResult reached_its_first_sound(const Probe& probe) {
    const std::string said = read_output(probe.out, "\n", kStartUp);
    if (said == "ready\n") return ::testing::AssertionSuccess();
    int status = 0;
    ended_within(probe.pid, 0ms, status);
    return ::testing::AssertionFailure() << "the program did not reach its first sound: " << said;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// SIGTERM (logout, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal closed) after a sound

struct EndingSignal {
    const char* name;
    int number;
};

std::ostream& operator<<(std::ostream& out, const EndingSignal& s) {
    return out << s.name;
}

class EndedBySignal : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(EndedBySignal, AfterASoundTheProgramEndsWithinASecondAsItsCloseBoxEndsIt) {
    const fs::path dir = scratch(std::string("signal_") + GetParam().name);
    const Probe probe = start_probe("sound", dir);
    ASSERT_GT(probe.pid, 0);
    ASSERT_TRUE(reached_its_first_sound(probe));
    int status = 0;
    ASSERT_EQ(::kill(probe.pid, GetParam().number), 0);
    const bool ended = ended_within(probe.pid, 1s, status);
    close_probe_pipes(probe);
    EXPECT_TRUE(ended) << "still running a second after the signal";
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << how_it_ended(status);
    EXPECT_FALSE(fs::exists(dir / "legek.dat"));  // ending writes no score file
}

// nohup: a signal that the program was started with ignored stays ignored; another one
// still ends the program.
TEST_P(EndedBySignal, IgnoredAtStartItStaysIgnored) {
    const int number = GetParam().number;
    const fs::path dir = scratch(std::string("ignored_") + GetParam().name);
    const Probe probe = start_probe("sound", dir, [number] { ::signal(number, SIG_IGN); });
    ASSERT_GT(probe.pid, 0);
    ASSERT_TRUE(reached_its_first_sound(probe));
    int status = 0;
    ASSERT_EQ(::kill(probe.pid, number), 0);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(::waitpid(probe.pid, &status, WNOHANG), 0) << "ended by the ignored signal";
    ASSERT_EQ(::kill(probe.pid, number == SIGTERM ? SIGINT : SIGTERM), 0);
    const bool ended = ended_within(probe.pid, 1s, status);
    close_probe_pipes(probe);
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << how_it_ended(status);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Values(EndingSignal{"SIGTERM", SIGTERM},
                                           EndingSignal{"SIGINT", SIGINT},
                                           EndingSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// A file-size limit (ulimit -f 1): the score file's writes fail as on a full disk

TEST(FileSizeLimit, ScoreWritesFailAsOnAFullDiskAndTheProgramGoesOn) {
    const fs::path dir = scratch("file_size_limit");
    const Probe probe = start_probe("fsize", dir, [] {
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_GT(probe.pid, 0);
    const std::string said = read_output(probe.out, "", kStartUp);
    close_probe_pipes(probe);
    int status = 0;
    const bool ended = ended_within(probe.pid, kStartUp, status);
    ASSERT_TRUE(ended);
    EXPECT_EQ(said,
              "A pontokat tartalmazó legek.dat fájl nem írható, ennek a játéknak az eredménye nem "
              "menthető.\r\nBetelt a lemez.\n"
              "clear: write: File too large\n"
              "alive\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << how_it_ended(status);
    // The records that fitted below the limit stay; the clearing of table 7 wrote nothing.
    EXPECT_EQ(fs::file_size(dir / "legek.dat"), 1024u);
}

// ---------------------------------------------------------------------------------------
// A sound server that stops answering (SIGSTOP) just after a sound: the sound output's
// thread is held inside SDL while it releases the device. The program still ends promptly,
// with exit code 0, by a signal or by its close box, whatever that thread does meanwhile.

struct StoppedServerEnd {
    const char* name;
    bool by_signal;  // SIGTERM; else the game window closed
};

std::ostream& operator<<(std::ostream& out, const StoppedServerEnd& e) {
    return out << e.name;
}

class EndedWhileTheSoundServerIsStopped : public ::testing::TestWithParam<StoppedServerEnd> {};

TEST_P(EndedWhileTheSoundServerIsStopped, TheProgramEndsWithinASecondAndSaysSo) {
    kelmora::audio::test::PulseServer server;
    ASSERT_TRUE(server.start()) << server.error();
    const kelmora::audio::test::SinkRecorder recorder(server);
    ASSERT_TRUE(recorder.ok()) << "parec could not be started";
    ASSERT_TRUE(recorder.wait_for_size(4410, 5s)) << "parec recorded nothing in 5 s";
    const fs::path dir = scratch(std::string("stopped_server_") + GetParam().name);
    const std::vector<std::string> environment = server.environment();
    const Probe probe = start_probe("sound", dir, [&environment] {
        for (const std::string& setting : environment) {
            const auto equals = setting.find('=');
            ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        ::unsetenv("SDL_AUDIODRIVER");  // SDL's default: the sound server
        ::unsetenv("SDL_DISKAUDIOFILE");
    });
    ASSERT_GT(probe.pid, 0);
    ASSERT_TRUE(reached_its_first_sound(probe));
    int status = 0;
    const bool heard = recorder.wait_for_sound(0, 64, 5s).has_value();
    server.freeze();
    // The silence after the click: the output releases its device meanwhile, and its thread
    // waits inside SDL for the stopped server.
    std::this_thread::sleep_for(500ms);
    if (GetParam().by_signal) {
        EXPECT_EQ(::kill(probe.pid, SIGTERM), 0);
    } else {
        EXPECT_EQ(::write(probe.in, "close\n", 6), 6);
    }
    const bool ended = ended_within(probe.pid, 1500ms, status);
    server.thaw();
    close_probe_pipes(probe);
    EXPECT_TRUE(heard) << "the click never reached the server's sink";
    EXPECT_TRUE(ended) << "still running 1.5 s after it was told to end";
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << how_it_ended(status);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndedWhileTheSoundServerIsStopped,
                         ::testing::Values(StoppedServerEnd{"SIGTERM", true},
                                           StoppedServerEnd{"close_box", false}),
                         [](const auto& info) { return std::string(info.param.name); });
