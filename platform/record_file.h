// Random-access files of fixed-length records, numbered from 1.
// A read past the end yields zero bytes; a write past the end extends the file.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kelmora {

// An advisory lock on a whole file: shared among readers, exclusive for one writer.
enum class LockKind { shared, exclusive };

// Locks the open file `fd` without ever waiting inside the system: while another holder
// keeps the lock, tries again for at most `patience` (a few short sleeps), then gives up
// with EWOULDBLOCK. The lock goes when the descriptor is closed.
bool lock_file(int fd, LockKind kind, std::chrono::milliseconds patience,
               std::string* error = nullptr);

// Reads into `out` from `offset` of the open file `fd`, going on after interrupted and short
// reads until `out` is full or the file ends; `done` becomes the number of bytes read.
// Returns false, with errno set, when a read fails; `done` then counts what came before.
bool read_fully_at(int fd, std::span<std::uint8_t> out, std::int64_t offset, std::size_t& done);

class RecordFile {
  public:
    // Opens the file for reading and writing, creating it empty when it does not exist.
    // On failure returns nothing and, when `error` is given, a description of the cause.
    static std::optional<RecordFile> open(const std::string& path, std::size_t record_length,
                                          std::string* error = nullptr);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    std::size_t record_length() const { return record_length_; }
    // Length of the file in bytes, or -1 when it cannot be read.
    std::int64_t length() const;
    // Reads record n (n >= 1) into `out` (record_length bytes); bytes past the end are 0.
    bool get(std::size_t n, std::span<std::uint8_t> out, std::string* error = nullptr) const;
    // Writes record n (n >= 1) from `in` (record_length bytes). When the write fails part
    // of the way, the bytes of the record that the file held before are put back.
    bool put(std::size_t n, std::span<const std::uint8_t> in, std::string* error = nullptr);
    // Cuts the file back to `length` bytes (what a failed write appended).
    bool truncate(std::int64_t length);
    // Locks the whole file as lock_file() does; the lock is released when the file closes.
    bool lock(LockKind kind, std::chrono::milliseconds patience, std::string* error = nullptr);
    void close();

  private:
    RecordFile(int fd, std::size_t record_length) : fd_(fd), record_length_(record_length) {}
    int fd_ = -1;
    std::size_t record_length_ = 0;
};

}  // namespace kelmora
