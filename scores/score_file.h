// The score file "legek.dat": seven tables of nine places in records of 243 bytes.
// Every operation opens the file (creating it empty when it is missing), works, and
// closes it again; none keeps it open while a window waits for the player.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "scores/score_record.h"

namespace kelmora::scores {

// The file's name. The game keeps it in the player's folder (ScoreHost::score_file()); by
// its bare name, as the functions below take it unless given a path, it lies in the folder
// that the program runs in.
inline constexpr const char* kScoreFileName = "legek.dat";

// How long a step waits for another program that holds the file's lock, trying again
// between short sleeps, before it fails as a file that cannot be opened fails. Steps run
// on the window's thread, so this is how long the window can stand still.
inline constexpr std::chrono::milliseconds kLockPatience{100};

// How long the entry of a name waits for another program that holds the file. The player
// has just pressed Enter and waits on purpose, so this is far longer than kLockPatience;
// the score window does not stand still meanwhile: it tries again every kEntryRetry
// without waiting inside the system, and shows that it waits.
inline constexpr std::chrono::milliseconds kEntryPatience{5000};
inline constexpr std::chrono::milliseconds kEntryRetry{50};

// The step of an operation that failed.
enum class ScoreStep { none, table_number, open, read, write };

// What an operation tells its caller: nothing on success, else the failing step, the
// system's error number and a short technical reason ("open: Is a directory").
struct ScoreResult {
    ScoreStep failed = ScoreStep::none;
    int error_number = 0;
    std::string reason;

    bool ok() const { return failed == ScoreStep::none; }
    explicit operator bool() const { return ok(); }
};

// The records that a file of `length` bytes holds: its length divided by 243, rounded to
// the nearest whole number, so that a partial last record of 122 bytes or more counts.
std::int64_t count_records(std::int64_t length);

// Reads record n (1 to 7) into `table`. Bytes past the end of the file read as 0, so a
// missing record is all zeros. On failure `table` is left as it was. A file that may only
// be read (no permission to write it) is still read. Readers share the file's lock; every
// other operation holds it alone.
ScoreResult read_score_table(ScoreRecord& table, int n, const std::string& path = kScoreFileName);

// Writes `table` as record n (1 to 7); a record past the end extends the file.
ScoreResult write_score_table(const ScoreRecord& table, int n,
                              const std::string& path = kScoreFileName);

// Sets `table` to the empty record and writes it as record n.
ScoreResult clear_score_table(ScoreRecord& table, int n, const std::string& path = kScoreFileName);

// Makes the file hold at least n records (1 to 7) by appending empty records; records
// already counted are never rewritten. `table` becomes the empty record when one is written.
ScoreResult append_empty_tables(ScoreRecord& table, int n,
                                const std::string& path = kScoreFileName);

// The entry of a name in the score window: reads record n again, ranks `score` into it
// and writes it when a place was taken, holding an exclusive lock on the file from the
// read to the end of the write, so that two programs entering at once lose nothing.
// The entry takes place only when every step succeeds: a place is reported only when it
// is in the file. `table` becomes what the file holds afterwards, as far as it could be
// read (with the entry when it was written, without it when the write failed), and stays
// as it was when the record could not be read. When the lock cannot be had within
// `patience`, nothing is read or written (see held_elsewhere); a patience of 0 tries once.
struct EntryResult {
    int place = 0;  // 1 to 9 when the entry is in the file, else 0 (no place, or a failure)
    ScoreResult read;
    ScoreResult write;

    bool ok() const { return read.ok() && write.ok(); }
    // The step that stopped the entry, when one did.
    const ScoreResult& failure() const { return read.ok() ? write : read; }
};
EntryResult enter_score(ScoreRecord& table, int n, std::int16_t score, std::string_view cp1250_name,
                        const std::string& path = kScoreFileName,
                        std::chrono::milliseconds patience = kLockPatience);

// Whether `result` failed only because another program held the file's lock: trying again
// later may succeed.
bool held_elsewhere(const ScoreResult& result);

// What the player is told of a failure, in Hungarian (UTF-8): what failed and, on a second
// line after CR LF, why, when the cause is known. `writing` tells whether the operation
// had to change the file (the extension at game over) or only to read it.
std::string failure_text(const ScoreResult& result, bool writing);

}  // namespace kelmora::scores
