// Random-access record files on POSIX descriptors.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace kelmora {

namespace {

// Describes the failure of errno, which stays as it was.
void set_error(std::string* error, const char* what) {
    // errno is saved first because building the string can change it, and callers read errno after
    // this returns.
    const int error_number = errno;
    if (error) *error = std::string(what) + ": " + std::strerror(error_number);
    errno = error_number;
}

}  // namespace

// Each pread starts at offset + done, so a short read resumes where the last one stopped; the
// descriptor's own file position is never moved.
bool read_fully_at(int fd, std::span<std::uint8_t> out, std::int64_t offset, std::size_t& done) {
    done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(fd, out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A read of zero bytes means the file ends here; that is still success, and done tells the
        // caller how much data there was.
        if (got == 0) break;  // end of file
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<RecordFile> RecordFile::open(const std::string& path, std::size_t record_length,
                                           std::string* error) {
    // O_CLOEXEC keeps the descriptor out of programs started with exec; the 0666 mode is narrowed
    // by the process umask.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        set_error(error, "open");
        return std::nullopt;
    }
    struct stat st {};
    // A directory is reported as EISDIR; on every failure here the descriptor is closed before
    // returning.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) errno = EISDIR;
        set_error(error, "open");
        ::close(fd);
        return std::nullopt;
    }
    return RecordFile(fd, record_length);
}

// The moved-from file is left with -1, so its destructor closes nothing and only this object owns
// the descriptor.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), record_length_(other.record_length_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held until now is closed first; the self-check keeps a self-move from
        // closing the descriptor it is about to take.
        close();
        fd_ = std::exchange(other.fd_, -1);
        record_length_ = other.record_length_;
    }
    return *this;
}

RecordFile::~RecordFile() {
    close();
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RecordFile::truncate(std::int64_t length) {
    // Retried only while interrupted; with no open file there is no call and the result is false.
    while (fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
        if (errno != EINTR) return false;
    }
    return fd_ >= 0;
}

std::int64_t RecordFile::length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

bool RecordFile::get(std::size_t n, std::span<std::uint8_t> out, std::string* error) const {
    // Records are numbered from 1, so record 0 has no offset; the span must be exactly one record
    // long.
    if (n == 0 || out.size() != record_length_) {
        errno = EINVAL;
        set_error(error, "read");
        return false;
    }
    // Zeroing first is what makes bytes past the end of the file 0, since read_fully_at stops at
    // the end and leaves the rest alone: with records of 10 bytes and a file of 25, record 3
    // starts at 20, 5 bytes are read and the last 5 stay zero.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    const off_t offset = static_cast<off_t>((n - 1) * record_length_);
    std::size_t done = 0;  // past the end of the file the rest stays zero
    if (!read_fully_at(fd_, out, offset, done)) {
        set_error(error, "read");
        return false;
    }
    return true;
}

bool RecordFile::put(std::size_t n, std::span<const std::uint8_t> in, std::string* error) {
    if (n == 0 || in.size() != record_length_) {
        errno = EINVAL;
        set_error(error, "write");
        return false;
    }
    const off_t offset = static_cast<off_t>((n - 1) * record_length_);
    // What the record holds now, so that a write that stops part of the way through (a
    // file-size limit inside the record) can leave the record as it was.
    std::vector<std::uint8_t> old(record_length_);
    std::size_t old_length = 0;
    // A record lying partly past the end reads short, so old_length counts only the bytes that
    // existed and only those can be restored.
    read_fully_at(fd_, old, offset, old_length);  // a failed read leaves less to put back
    std::size_t done = 0;
    while (done < in.size()) {
        const ssize_t put =
            ::pwrite(fd_, in.data() + done, in.size() - done, offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            set_error(error, "write");
            const int error_number = errno;
            // The bytes that stood in the file before get back their old values; what was
            // appended past the old end stays.
            std::size_t restored = 0;
            // Only bytes that were both written and present before are rewritten: with old_length
            // 6 and done 8, 6 bytes go back and the 2 appended stay, for truncate to remove.
            const std::size_t changed = std::min(done, old_length);
            while (restored < changed) {
                const ssize_t back = ::pwrite(fd_, old.data() + restored, changed - restored,
                                              offset + static_cast<off_t>(restored));
                // An interrupted restore is retried; any other failure or zero progress stops
                // restoring, leaving the record partly new.
                if (back < 0 && errno == EINTR) continue;
                if (back <= 0) break;
                restored += static_cast<std::size_t>(back);
            }
            // The caller sees the write's failure, not whatever the restore left in errno.
            errno = error_number;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool lock_file(int fd, LockKind kind, std::chrono::milliseconds patience, std::string* error) {
    using Clock = std::chrono::steady_clock;
    // With LOCK_NB flock never blocks; all waiting happens in this loop's sleeps.
    const int operation = (kind == LockKind::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const Clock::time_point give_up = Clock::now() + patience;
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd, operation) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            set_error(error, "lock");
            return false;
        }
        const Clock::time_point now = Clock::now();
        // With a patience of 0 there is exactly one try.
        if (now >= give_up) {
            errno = EWOULDBLOCK;
            set_error(error, "lock");
            return false;
        }
        // Sleeps double from 1 ms up to 16 ms and never run past give_up: with a patience of 10
        // ms, about 1, 2, 4 and then 3 ms, a last try, then EWOULDBLOCK.
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, give_up - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(16));
    }
    return true;
}

bool RecordFile::lock(LockKind kind, std::chrono::milliseconds patience, std::string* error) {
    return lock_file(fd_, kind, patience, error);
}

}  // namespace kelmora
