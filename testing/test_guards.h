// Test support: guards that put back what a test changes for the whole process (the working
// folder, environment variables, the file-size limit) when the test's scope ends, also when
// a failed check ends it early.
#pragma once

#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace kelmora::testing {

// Puts the working folder back. With a folder given, goes there first.
class WorkingFolderGuard {
  public:
    WorkingFolderGuard() : saved_(std::filesystem::current_path()) {}
    explicit WorkingFolderGuard(const std::filesystem::path& folder) : WorkingFolderGuard() {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolderGuard() {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

    const std::filesystem::path& saved() const { return saved_; }

  private:
    std::filesystem::path saved_;
};

// Puts one environment variable back as it was: its value, or unset.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(std::string name) : name_(std::move(name)) {
        if (const char* value = std::getenv(name_.c_str())) saved_ = value;
    }
    EnvironmentGuard(std::string name, const std::string& value)
        : EnvironmentGuard(std::move(name)) {
        set(value);
    }
    ~EnvironmentGuard() {
        if (saved_)
            ::setenv(name_.c_str(), saved_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    void set(const std::string& value) { ::setenv(name_.c_str(), value.c_str(), 1); }
    void unset() { ::unsetenv(name_.c_str()); }

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

// Lowers the file-size limit to `bytes` with SIGXFSZ ignored (a write beyond the limit fails
// with EFBIG, as on a full disk); puts the limit and the signal's disposition back.
class FileSizeLimitGuard {
  public:
    explicit FileSizeLimitGuard(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_limit_);
        saved_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{bytes, saved_limit_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimitGuard() {
        ::setrlimit(RLIMIT_FSIZE, &saved_limit_);
        std::signal(SIGXFSZ, saved_signal_);
    }
    FileSizeLimitGuard(const FileSizeLimitGuard&) = delete;
    FileSizeLimitGuard& operator=(const FileSizeLimitGuard&) = delete;

  private:
    rlimit saved_limit_{};
    void (*saved_signal_)(int) = SIG_DFL;
};

}  // namespace kelmora::testing
