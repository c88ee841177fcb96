// The score file operations on top of the platform's record files.
#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/record_file.h"
#include "scores/ranking.h"

namespace kelmora::scores {

namespace {

bool valid_table(int n) {
    return n >= 1 && n <= kTables;
}

ScoreResult failure(ScoreStep step, int error_number, std::string reason) {
    return ScoreResult{step, error_number, std::move(reason)};
}

ScoreResult bad_table(int n) {
    return failure(ScoreStep::table_number, EINVAL, "no table " + std::to_string(n));
}

// The error number of a failed open, told apart for a name that is not a plain file.
int open_error(const std::string& path, int error_number) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    }
    return error_number;
}

struct Opened {
    std::optional<RecordFile> file;
    ScoreResult result;
};

ScoreResult lock_failure(const std::string& reason) {
    return failure(ScoreStep::open, EWOULDBLOCK, reason);
}

// Opens the file for reading and writing and locks it for this operation. When another
// program keeps the lock longer than `patience`, the file counts as not opened.
Opened open_locked(const std::string& path, LockKind kind,
                   std::chrono::milliseconds patience = kLockPatience) {
    Opened opened;
    std::string error;
    opened.file = RecordFile::open(path, kRecordLength, &error);
    if (!opened.file) {
        opened.result = failure(ScoreStep::open, open_error(path, errno), error);
        return opened;
    }
    // A file system without locks still gets its entry: only a lock that another program
    // holds stops the operation.
    if (!opened.file->lock(kind, patience, &error) && errno == EWOULDBLOCK) {
        opened.file.reset();
        opened.result = lock_failure(error);
    }
    return opened;
}

// Reads a record from a file that may only be read, sharing its lock with other readers.
ScoreResult read_only_record(const std::string& path, int n, RecordBytes& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(ScoreStep::open, errno, std::string("open: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failure(ScoreStep::open, open_error(path, EINVAL), "open: not a plain file");
    }
    std::string error;
    if (!lock_file(fd, LockKind::shared, kLockPatience, &error) && errno == EWOULDBLOCK) {
        ::close(fd);
        return lock_failure(error);
    }
    bytes.fill(0);
    const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(kRecordLength);
    std::size_t done = 0;  // past the end the record reads as zeros
    ScoreResult result;
    if (!read_fully_at(fd, bytes, offset, done))
        result = failure(ScoreStep::read, errno, std::string("read: ") + std::strerror(errno));
    ::close(fd);
    return result;
}

bool permission_denied(int error_number) {
    return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

ScoreResult read_record(RecordFile& file, int n, ScoreRecord& table) {
    RecordBytes bytes{};
    std::string error;
    if (!file.get(static_cast<std::size_t>(n), bytes, &error)) {
        return failure(ScoreStep::read, errno, error);
    }
    table = decode_record(bytes);
    return {};
}

ScoreResult write_record(RecordFile& file, int n, const ScoreRecord& table) {
    const RecordBytes bytes = encode_record(table);
    std::string error;
    if (!file.put(static_cast<std::size_t>(n), bytes, &error)) {
        return failure(ScoreStep::write, errno, error);
    }
    return {};
}

}  // namespace

std::int64_t count_records(std::int64_t length) {
    const auto record = static_cast<std::int64_t>(kRecordLength);
    return (length + record / 2) / record;
}

ScoreResult read_score_table(ScoreRecord& table, int n, const std::string& path) {
    if (!valid_table(n)) return bad_table(n);
    Opened opened = open_locked(path, LockKind::shared);
    if (opened.file) return read_record(*opened.file, n, table);
    if (!permission_denied(opened.result.error_number)) return opened.result;
    // Without the right to write it, the file can still be shown.
    RecordBytes bytes{};
    if (ScoreResult result = read_only_record(path, n, bytes); !result) {
        return result.failed == ScoreStep::open ? opened.result : result;
    }
    table = decode_record(bytes);
    return {};
}

ScoreResult write_score_table(const ScoreRecord& table, int n, const std::string& path) {
    if (!valid_table(n)) return bad_table(n);
    Opened opened = open_locked(path, LockKind::exclusive);
    if (!opened.file) return opened.result;
    return write_record(*opened.file, n, table);
}

ScoreResult clear_score_table(ScoreRecord& table, int n, const std::string& path) {
    if (!valid_table(n)) return bad_table(n);
    table = empty_record();
    return write_score_table(table, n, path);
}

ScoreResult append_empty_tables(ScoreRecord& table, int n, const std::string& path) {
    if (!valid_table(n)) return bad_table(n);
    Opened opened = open_locked(path, LockKind::exclusive);
    if (!opened.file) return opened.result;
    const std::int64_t length = opened.file->length();
    if (length < 0)
        return failure(ScoreStep::read, errno, "length: " + std::string(std::strerror(errno)));
    for (std::int64_t count = count_records(length); count < n;) {
        ++count;
        table = empty_record();
        if (ScoreResult result = write_record(*opened.file, static_cast<int>(count), table);
            !result) {
            return result;
        }
    }
    return {};
}

EntryResult enter_score(ScoreRecord& table, int n, std::int16_t score, std::string_view cp1250_name,
                        const std::string& path, std::chrono::milliseconds patience) {
    EntryResult entry;
    if (!valid_table(n)) {
        entry.read = bad_table(n);
        return entry;
    }
    // The lock is held from here until the file closes at the end of this function.
    Opened opened = open_locked(path, LockKind::exclusive, patience);
    if (!opened.file) {
        entry.read = opened.result;
        // A file that may only be read still shows what it holds; the entry cannot be made.
        if (permission_denied(opened.result.error_number)) {
            ScoreRecord held = table;
            if (read_score_table(held, n, path)) {
                table = held;
                entry.read = {};
                entry.write = opened.result;
            }
        }
        return entry;
    }
    ScoreRecord ranked;
    entry.read = read_record(*opened.file, n, ranked);
    if (!entry.read) return entry;  // ranking into an old table could push out newer entries
    table = ranked;
    const int place = insert_score(ranked, score, cp1250_name);
    if (place == 0) return entry;
    const std::int64_t length = opened.file->length();
    entry.write = write_record(*opened.file, n, ranked);
    if (!entry.write) {
        // The record kept its old bytes; what a full disk let through past the old end goes
        // too, so that no part of an entry that failed is ever read back.
        if (length >= 0 && opened.file->length() > length) opened.file->truncate(length);
        return entry;
    }
    table = ranked;
    entry.place = place;
    return entry;
}

bool held_elsewhere(const ScoreResult& result) {
    return result.failed == ScoreStep::open && result.error_number == EWOULDBLOCK;
}

std::string failure_text(const ScoreResult& result, bool writing) {
    std::string text = writing ? "A pontokat tartalmazó legek.dat fájl nem írható, "
                                 "ennek a játéknak az eredménye nem menthető."
                               : "A pontokat tartalmazó legek.dat fájl nem olvasható.";
    const char* why = nullptr;
    if (result.failed == ScoreStep::table_number) {
        why = "Nincs ilyen ponttábla.";
    } else {
        switch (result.error_number) {
            case EISDIR:
                why = "A legek.dat nem fájl, hanem egy mappa neve.";
                break;
            case ENODEV:
                why = "A legek.dat nem közönséges fájl.";
                break;
            case EACCES:
            case EPERM:
                why = "Nincs jogosultságod a fájlhoz vagy a mappájához.";
                break;
            case EROFS:
                why = "A lemez írásvédett.";
                break;
            case ENOSPC:
            case EDQUOT:
            case EFBIG:
                why = "Betelt a lemez.";
                break;
            case EIO:
                why = "A lemezt nem sikerült elérni.";
                break;
            case EWOULDBLOCK:
                why = "A legek.dat fájlt most egy másik program használja.";
                break;
            default:
                break;
        }
    }
    if (why) text += std::string("\r\n") + why;
    return text;
}

}  // namespace kelmora::scores
