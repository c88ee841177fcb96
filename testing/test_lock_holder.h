// Test support: another program (a child process) that holds a lock on a file until it lets go.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace kelmora::scores::test {

// Opens `path` (making it when missing) and locks it with `operation` (LOCK_EX, LOCK_SH) in
// a process of its own; holds the lock until release() or its end. As it lets go it writes
// `written_at_release` at the file's start, when given (its own entry).
class LockHolder {
  public:
    LockHolder(const std::string& path, int operation, std::string written_at_release = {}) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release_) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            release_[0] = release_[1] = -1;
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
            const char held = fd >= 0 && ::flock(fd, operation) == 0 ? 'y' : 'n';
            [[maybe_unused]] auto told = ::write(ready[1], &held, 1);
            char ignored;
            while (::read(release_[0], &ignored, 1) > 0) {
            }
            if (!written_at_release.empty()) {
                [[maybe_unused]] auto written =
                    ::pwrite(fd, written_at_release.data(), written_at_release.size(), 0);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char held = 'n';
        held_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // The other program got the lock.
    bool held() const { return held_; }
    // Returns once the other program has written and ended, its lock gone with it.
    void release() {
        if (release_[1] >= 0) ::close(release_[1]);
        release_[1] = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool held_ = false;
};

}  // namespace kelmora::scores::test
