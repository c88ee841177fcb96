// Random-access files of fixed-length records, numbered from 1.
// A read past the end yields zero bytes; a write past the end extends the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kelmora {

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
    // Writes record n (n >= 1) from `in` (record_length bytes).
    bool put(std::size_t n, std::span<const std::uint8_t> in, std::string* error = nullptr);
    // Takes an exclusive advisory lock on the whole file, waiting for other holders;
    // the lock is released when the file is closed.
    bool lock_exclusive(std::string* error = nullptr);
    void close();

  private:
    RecordFile(int fd, std::size_t record_length) : fd_(fd), record_length_(record_length) {}
    int fd_ = -1;
    std::size_t record_length_ = 0;
};

}  // namespace kelmora
