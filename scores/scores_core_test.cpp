// Tests of the score file rules without a window: the record layout, the record count,
// reading, writing, clearing, extending, ranking, names in Windows-1250, the failures of
// an unusable file, the hand-over of a finished game's score, a fuzz loop, and two
// programs entering scores into one file at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scores/cp1250.h"
#include "scores/ranking.h"
#include "scores/score_file.h"
#include "scores/score_hand_over.h"
#include "scores/score_record.h"
#include "testing/test_lock_holder.h"

using namespace kelmora::scores;
using kelmora::scores::test::LockHolder;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Reads the whole file as bytes. A missing file gives an empty vector, because the stream fails at
// once.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates or truncates the file. An empty vector gives a 0-byte file, which the "empty" start case
// uses.
void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Fixtures come from the folder named by KELMORA_SCORES_TESTDATA. An empty result is flagged as a
// missing fixture, but the test goes on with it.
Bytes fixture(const std::string& name) {
    Bytes bytes = read_file(fs::path(KELMORA_SCORES_TESTDATA) / name);
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    return bytes;
}

// The file as it should be after record n was written with `record`.
Bytes with_record(Bytes file, int n, const RecordBytes& record) {
    // Record n starts at (n-1)*243; record 7 runs from 1458 to 1700. A shorter file is padded with
    // zeros to the record's end, matching the gap that a write past the end leaves.
    const std::size_t offset = (n - 1) * kRecordLength;
    if (file.size() < offset + kRecordLength) file.resize(offset + kRecordLength, 0);
    std::copy(record.begin(), record.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    return file;
}

// Record n of the file as the rules read it: bytes past the end are 0.
ScoreRecord record_of(const Bytes& file, int n) {
    // Starts as zeros, so bytes beyond the file's end stay 0. This mirrors read_score_table's
    // rule, so a partial record reads as its bytes followed by zeros.
    RecordBytes bytes{};
    for (std::size_t i = 0; i < kRecordLength; ++i) {
        const std::size_t at = (n - 1) * kRecordLength + i;
        if (at < file.size()) bytes[i] = file[at];
    }
    return decode_record(bytes);
}

// Keeps all 25 bytes, zeros included, so comparisons also see padding and bytes that were never
// written.
std::string name_text(const ScoreName& name) {
    return std::string(name.begin(), name.end());
}

// Pads with spaces to 25 bytes, as stored_name does. Longer input is cut to 25.
std::string padded(std::string cp1250) {
    cp1250.resize(kNameLength, ' ');
    return cp1250;
}

// Expected names are written in UTF-8 in the source and turned into the bytes the file holds.
std::string cp(const char* utf8) {
    return utf8_to_cp1250(utf8);
}

// Each test works in its own folder under the test's scratch folder.
class ScoreFileTest : public ::testing::Test {
  protected:
    // The folder is named after the suite and the test, with the '/' of parameterised names
    // replaced, so each test gets its own file. Leftovers from an earlier run are removed first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir = fs::current_path() / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "legek.dat").string();
    }
    void TearDown() override {
        std::error_code ignored;
        // Gives the owner back full rights on the folder so remove_all is not stopped. Errors are
        // ignored, so tear-down never fails a test.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    std::string path;
};

// Runs `check` in a child process and returns what it reported ("" when all was right).
std::string in_child(const std::function<std::string()>& check) {
    // The child writes its report into the pipe and leaves with _exit, skipping exit handlers and
    // destructors in its copy of the process. The parent reads until end of file, which comes when
    // the child's write end closes.
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string report = check();
        [[maybe_unused]] auto written = ::write(fds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal, such as in_bounded_child's SIGALRM, gets this mark appended. Its
    // report is therefore never empty, and the test fails.
    if (!WIFEXITED(status)) report += " (child ended abnormally)";
    return report;
}

// in_child() for a step that might wait on a lock for ever: after five seconds the child
// is ended by SIGALRM and reported as ended abnormally.
std::string in_bounded_child(const std::function<std::string()>& check) {
    // The alarm is set only inside the child. Its default action ends the process, so a step stuck
    // on a lock fails the test instead of hanging it.
    return in_child([&] {
        ::alarm(5);
        return check();
    });
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The record and its bytes

TEST(ScoreRecord, LayoutScoresFirstThenNames) {
    // ranked.dat is exactly one record. The encode at the end checks that decoding and encoding
    // give back every byte.
    const Bytes bytes = fixture("ranked.dat");
    ASSERT_EQ(bytes.size(), kRecordLength);
    const ScoreRecord table = record_of(bytes, 1);
    EXPECT_EQ(table.scores, (std::array<std::int16_t, 9>{20, 10, 10, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(name_text(table.names[0]), padded("Anna"));
    EXPECT_EQ(name_text(table.names[1]), padded(cp("Béla")));
    EXPECT_EQ(name_text(table.names[8]), padded(""));
    const RecordBytes encoded = encode_record(table);
    EXPECT_TRUE(std::equal(encoded.begin(), encoded.end(), bytes.begin()));
}

TEST(ScoreRecord, ExtremeScoresAndRawNameBytes) {
    const Bytes bytes = fixture("unsorted.dat");
    const ScoreRecord table = record_of(bytes, 1);
    // unsorted.dat holds both ends of the int16 range in no order. The name of place 3 is 25 zero
    // bytes, a place never written.
    EXPECT_EQ(table.scores, (std::array<std::int16_t, 9>{5, -3, 40, 0, 32767, -32768, 1, 0, 2}));
    EXPECT_EQ(name_text(table.names[0]).substr(0, 4), "\xF5\xFB\xD5\xDB");  // őűŐŰ
    EXPECT_EQ(name_text(table.names[2]), std::string(25, '\0'));
    const RecordBytes encoded = encode_record(table);
    EXPECT_TRUE(std::equal(encoded.begin(), encoded.end(), bytes.begin()));
    // Place 6 holds -32768: bytes 10 and 11 are 00 80.
    EXPECT_EQ(encoded[10], 0x00);
    EXPECT_EQ(encoded[11], 0x80);
}

TEST(ScoreRecord, EmptyRecordIsZerosAndSpaces) {
    const RecordBytes bytes = encode_record(empty_record());
    // Bytes 0 to 17 are the nine zero scores; bytes 18 to 242 are the spaces of the nine names.
    for (std::size_t i = 0; i < kRecordLength; ++i) EXPECT_EQ(bytes[i], i < 18 ? 0 : 0x20) << i;
}

// A fixture, a 1-based place and the exact line expected, in Windows-1250.
struct LineCase {
    const char* fixture;
    int place;
    std::string line;
};

class ScoreLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScoreLine, SpaceScoreSeparatorAndAllTwentyFiveBytes) {
    const LineCase& c = GetParam();
    EXPECT_EQ(score_line(record_of(fixture(c.fixture), 1), c.place), c.line);
}

// The last two cases show that score_line keeps zero bytes: place 8 of unsorted.dat has three
// letters and then 22 zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Places, ScoreLine,
    ::testing::Values(LineCase{"ranked.dat", 1, " 20 - " + padded("Anna")},
                      LineCase{"ranked.dat", 9, " 0 - " + std::string(25, ' ')},
                      LineCase{"unsorted.dat", 2, " -3 - " + padded(cp("Mínusz"))},
                      LineCase{"unsorted.dat", 6, " -32768 - " + padded("Legkevesebb")},
                      LineCase{"unsorted.dat", 3, " 40 - " + std::string(25, '\0')},
                      LineCase{"unsorted.dat", 8, " 0 - Fel" + std::string(22, '\0')}));

// ---------------------------------------------------------------------------------------
// Counting records: length / 243 rounded to the nearest whole number

class RecordCount : public ::testing::TestWithParam<std::pair<std::int64_t, std::int64_t>> {};

// Rounds to the nearest whole number. 121/243 is under one half, so 0, while 122 counts as a
// record. 364/243 ≈ 1.498 gives 1 and 365/243 ≈ 1.502 gives 2. 1822 stays 7 and 1823 makes 8.
TEST_P(RecordCount, RoundsToNearest) {
    EXPECT_EQ(count_records(GetParam().first), GetParam().second) << GetParam().first << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Lengths, RecordCount,
                         ::testing::Values(std::pair{0, 0}, std::pair{121, 0}, std::pair{122, 1},
                                           std::pair{243, 1}, std::pair{300, 1}, std::pair{364, 1},
                                           std::pair{365, 2}, std::pair{400, 2}, std::pair{607, 2},
                                           std::pair{608, 3}, std::pair{1701, 7},
                                           std::pair{1822, 7}, std::pair{1823, 8}));

// ---------------------------------------------------------------------------------------
// File operations on small files, byte for byte

struct FileCase {
    const char* name;
    const char* start;  // a fixture, "" for no file, "empty" for a file of 0 bytes
    // Runs on the buffer and the test's path and returns the operation's result.
    std::function<ScoreResult(ScoreRecord&, const std::string&)> operation;
    std::function<Bytes(const Bytes&)> expected;          // the file afterwards
    std::function<void(const ScoreRecord&)> check_table;  // the buffer afterwards
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) {
    return out << c.name;
}

class FileOperation : public ScoreFileTest, public ::testing::WithParamInterface<FileCase> {};

// Starts with no file, a 0-byte file or a fixture. The buffer is first filled with unsorted.dat's
// record, so a case can see whether the operation overwrote it.
TEST_P(FileOperation, ChangesExactlyTheExpectedBytes) {
    const FileCase& c = GetParam();
    Bytes before;
    if (std::string(c.start) == "empty") {
        write_file(path, {});
    } else if (*c.start) {
        before = fixture(c.start);
        write_file(path, before);
    }
    ScoreRecord buffer = record_of(fixture("unsorted.dat"), 1);  // something to overwrite
    const ScoreResult result = c.operation(buffer, path);
    ASSERT_TRUE(result.ok()) << result.reason;
    // Even a read leaves a file behind: a missing file is created with 0 bytes.
    ASSERT_TRUE(fs::exists(path));
    const Bytes after = read_file(path);
    const Bytes expected = c.expected(before);
    // Comparing the sizes first gives a readable message when the lengths differ.
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected);
    if (c.check_table) c.check_table(buffer);
}

// 18 zero bytes and then 225 spaces: what each case expects wherever a record is appended or
// cleared.
const RecordBytes kEmpty = encode_record(empty_record());

INSTANTIATE_TEST_SUITE_P(
    Cases, FileOperation,
    ::testing::Values(
        FileCase{"no_file_read_creates_it_empty", "",
                 [](ScoreRecord& t, const std::string& p) { return read_score_table(t, 3, p); },
                 [](const Bytes&) { return Bytes{}; },
                 [](const ScoreRecord& t) { EXPECT_EQ(t, ScoreRecord{}); }},
        FileCase{"no_file_extend_to_5_gives_1215_bytes", "",
                 [](ScoreRecord& t, const std::string& p) { return append_empty_tables(t, 5, p); },
                 [](const Bytes&) {
                     // Five empty records: 5 × 243 = 1215 bytes.
                     Bytes file;
                     for (int n = 1; n <= 5; ++n) file = with_record(file, n, kEmpty);
                     EXPECT_EQ(file.size(), 1215u);
                     return file;
                 },
                 [](const ScoreRecord& t) { EXPECT_EQ(t, empty_record()); }},
        FileCase{"empty_file_clear_7_gives_1701_bytes", "empty",
                 [](ScoreRecord& t, const std::string& p) { return clear_score_table(t, 7, p); },
                 [](const Bytes&) {
                     // Clearing record 7 of an empty file writes at offset 1458. The gap before it
                     // becomes zeros, and the file ends at 1701.
                     Bytes file = with_record({}, 7, kEmpty);  // records 1 to 6 stay zeros
                     EXPECT_EQ(file.size(), 1701u);
                     return file;
                 },
                 [](const ScoreRecord& t) { EXPECT_EQ(t, empty_record()); }},
        FileCase{"300_bytes_count_one_record_extend_2_rewrites_record_2", "partial300.dat",
                 [](ScoreRecord& t, const std::string& p) { return append_empty_tables(t, 2, p); },
                 [](const Bytes& b) { return with_record(b, 2, kEmpty); }, nullptr},
        FileCase{"300_bytes_extend_1_changes_nothing", "partial300.dat",
                 [](ScoreRecord& t, const std::string& p) { return append_empty_tables(t, 1, p); },
                 [](const Bytes& b) { return b; },
                 [](const ScoreRecord& t) {  // nothing written: the buffer is not touched
                     // 300/243 ≈ 1.23 rounds to one record, so n = 1 needs no append.
                     EXPECT_EQ(t, record_of(fixture("unsorted.dat"), 1));
                 }},
        FileCase{"400_bytes_count_two_records_extend_2_changes_nothing", "partial400.dat",
                 [](ScoreRecord& t, const std::string& p) { return append_empty_tables(t, 2, p); },
                 [](const Bytes& b) { return b; }, nullptr},
        FileCase{"400_bytes_record_2_reads_157_bytes_then_zeros", "partial400.dat",
                 [](ScoreRecord& t, const std::string& p) { return read_score_table(t, 2, p); },
                 [](const Bytes& b) { return b; },
                 [](const ScoreRecord& t) {
                     // 400 - 243 = 157 bytes of record 2 exist: its 18 score bytes, five whole
                     // names (bytes 18 to 142) and 14 bytes of the sixth name.
                     EXPECT_EQ(t.scores, (std::array<std::int16_t, 9>{7, 6, 5, 4, 3, 2, 1, 0, 0}));
                     EXPECT_EQ(name_text(t.names[1]), padded(cp("Őrs Űrsula")));
                     // Bytes 143 to 156 hold "Győző" and 9 spaces; the rest was never written.
                     EXPECT_EQ(name_text(t.names[5]),
                               padded(cp("Győző")).substr(0, 14) + std::string(11, '\0'));
                     // Names 7 to 9 lie wholly past the end and read as zeros.
                     EXPECT_EQ(name_text(t.names[6]), std::string(25, '\0'));
                 }},
        FileCase{"extend_to_7_keeps_the_first_record", "ranked.dat",
                 [](ScoreRecord& t, const std::string& p) { return append_empty_tables(t, 7, p); },
                 [](const Bytes& b) {
                     Bytes file = b;
                     // ranked.dat is one whole record, so records 2 to 7 are appended and record 1
                     // is not rewritten.
                     for (int n = 2; n <= 7; ++n) file = with_record(file, n, kEmpty);
                     return file;
                 },
                 nullptr},
        FileCase{"write_1_into_400_bytes_keeps_the_partial_record", "partial400.dat",
                 [](ScoreRecord& t, const std::string& p) {
                     t = record_of(fixture("unsorted.dat"), 1);
                     // Writing record 1 rewrites only bytes 0 to 242; the 157 bytes of the partial
                     // record 2 stay.
                     return write_score_table(t, 1, p);
                 },
                 [](const Bytes& b) {
                     return with_record(b, 1, encode_record(record_of(fixture("unsorted.dat"), 1)));
                 },
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers each length, each record and both write and clear, comparing whole files. Any byte
// written outside (n-1)*243 to n*243-1, or any length change beyond the record's end, shows. The
// fixed seed repeats the same files on every run.
TEST_F(ScoreFileTest, EveryWriteLeavesEveryByteOutsideItsRecordUnchanged) {
    std::mt19937 random(1250);
    for (const std::size_t length : {0u, 100u, 300u, 486u, 1000u, 1701u, 2100u}) {
        for (int n = 1; n <= kTables; ++n) {
            for (const bool clear : {false, true}) {
                Bytes before(length);
                for (auto& b : before) b = static_cast<std::uint8_t>(random());
                write_file(path, before);
                // The table is a random record of the random bytes with a random first score, so
                // written records are arbitrary, not only empty ones.
                ScoreRecord table = record_of(before, 1 + static_cast<int>(random() % 7));
                table.scores[0] = static_cast<std::int16_t>(random());
                const ScoreResult result =
                    clear ? clear_score_table(table, n, path) : write_score_table(table, n, path);
                ASSERT_TRUE(result.ok()) << result.reason;
                // encode_record(table) is taken after the call, so for clear it is the empty
                // record that the call set.
                EXPECT_TRUE(read_file(path) == with_record(before, n, encode_record(table)))
                    << length << " bytes, record " << n << (clear ? " cleared" : " written");
            }
        }
    }
}

// Table numbers 0, 8 and -1 fail at the table_number step. The final comparison with the fixture
// shows that none of them touched the file.
TEST_F(ScoreFileTest, TablesOutsideOneToSevenAreRefusedWithoutTouchingTheFile) {
    write_file(path, fixture("ranked.dat"));
    ScoreRecord table = empty_record();
    for (const int n : {0, 8, -1}) {
        EXPECT_EQ(read_score_table(table, n, path).failed, ScoreStep::table_number);
        EXPECT_EQ(write_score_table(table, n, path).failed, ScoreStep::table_number);
        EXPECT_EQ(append_empty_tables(table, n, path).failed, ScoreStep::table_number);
    }
    EXPECT_TRUE(read_file(path) == fixture("ranked.dat"));
}

// ---------------------------------------------------------------------------------------
// Ranking

struct InsertCase {
    const char* name;
    std::array<std::int16_t, 9> before;
    std::int16_t score;
    int place;
    std::array<std::int16_t, 9> after;
};

std::ostream& operator<<(std::ostream& out, const InsertCase& c) {
    return out << c.name;
}

class InsertScore : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertScore, TakesTheFirstStrictlyLowerPlace) {
    const InsertCase& c = GetParam();
    // Distinct names "old 1" to "old 9" let the test follow each score's name as it moves.
    ScoreRecord table;
    for (int i = 0; i < kPlaces; ++i) {
        table.scores[i] = c.before[i];
        table.names[i] = stored_name("old " + std::to_string(i + 1));
    }
    const ScoreRecord old = table;
    EXPECT_EQ(insert_score(table, c.score, "new"), c.place);
    EXPECT_EQ(table.scores, c.after);
    // With no place taken, the whole record, names included, must be unchanged.
    if (c.place == 0) {
        EXPECT_EQ(table, old);
        return;
    }
    // Each score moved with its name; the old place 9 dropped out.
    for (int i = 0; i < kPlaces; ++i) {
        // Places above the new one keep their names and the new place gets "new". Each place below
        // holds the name from one place up, and the old place 9 falls out. Example: with place 4
        // taken, index 4 gets the old index 3.
        const int from = i < c.place - 1 ? i : i - 1;
        const ScoreName expected = i == c.place - 1 ? stored_name("new") : old.names[from];
        EXPECT_EQ(table.names[i], expected) << "place " << i + 1;
    }
}

// Ties go below equal scores: 10 into 20,10,10,5 takes place 4. A score equal to place 9 takes
// nothing. In an unsorted table 0 takes place 2, the first place from the top with a lower score
// (-3).
INSTANTIATE_TEST_SUITE_P(Cases, InsertScore,
                         ::testing::Values(InsertCase{"ten_goes_below_the_equal_tens",
                                                      {20, 10, 10, 5, 0, 0, 0, 0, 0},
                                                      10,
                                                      4,
                                                      {20, 10, 10, 10, 5, 0, 0, 0, 0}},
                                           InsertCase{"zero_into_zeros_takes_no_place",
                                                      {0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                      0,
                                                      0,
                                                      {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                           InsertCase{"equal_to_place_nine_takes_no_place",
                                                      {9, 8, 7, 6, 5, 4, 3, 2, 1},
                                                      1,
                                                      0,
                                                      {9, 8, 7, 6, 5, 4, 3, 2, 1}},
                                           InsertCase{"one_above_place_nine_takes_it",
                                                      {9, 8, 7, 6, 5, 4, 3, 2, 1},
                                                      2,
                                                      9,
                                                      {9, 8, 7, 6, 5, 4, 3, 2, 2}},
                                           InsertCase{"best_takes_place_one",
                                                      {9, 8, 7, 6, 5, 4, 3, 2, 1},
                                                      100,
                                                      1,
                                                      {100, 9, 8, 7, 6, 5, 4, 3, 2}},
                                           InsertCase{"eight_places_above_zero",
                                                      {9, 8, 7, 6, 5, 4, 3, 2, 0},
                                                      1,
                                                      9,
                                                      {9, 8, 7, 6, 5, 4, 3, 2, 1}},
                                           InsertCase{"unsorted_table_first_lower_from_the_top",
                                                      {5, -3, 40, 0, 32767, -32768, 1, 0, 2},
                                                      0,
                                                      2,
                                                      {5, 0, -3, 40, 0, 32767, -32768, 1, 0}},
                                           InsertCase{"negative_into_zeros_takes_no_place",
                                                      {0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                      -1,
                                                      0,
                                                      {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                           InsertCase{"greatest_score_above_the_least",
                                                      {-32768, -32768, -32768, -32768, -32768,
                                                       -32768, -32768, -32768, -32768},
                                                      32767,
                                                      1,
                                                      {32767, -32768, -32768, -32768, -32768,
                                                       -32768, -32768, -32768, -32768}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string typed;   // UTF-8, as typed
    std::string stored;  // the 25 bytes in the file
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

class StoredName : public ScoreFileTest, public ::testing::WithParamInterface<NameCase> {};

// Each name goes through utf8_to_cp1250 and an entry of 15 into a new file. That entry takes place
// 1, so the name is bytes 18 to 42 of a one-record file, and byte 0 is the low byte of 15.
TEST_P(StoredName, IsStoredAsTypedCutOrPaddedToTwentyFive) {
    const NameCase& c = GetParam();
    ScoreRecord table = empty_record();
    const EntryResult entry = enter_score(table, 1, 15, utf8_to_cp1250(c.typed), path);
    ASSERT_EQ(entry.place, 1);
    ASSERT_TRUE(entry.write.ok()) << entry.write.reason;
    const Bytes file = read_file(path);
    ASSERT_EQ(file.size(), kRecordLength);
    EXPECT_EQ(std::string(file.begin() + 18, file.begin() + 43), c.stored);
    EXPECT_EQ(file[0], 15);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredName,
    ::testing::Values(
        NameCase{"thirty_characters_keep_their_first_25", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234",
                 "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        NameCase{"two_leading_spaces_are_kept", "  Ede", "  Ede" + std::string(20, ' ')},
        NameCase{"trailing_spaces_are_kept", "Ede  ", "Ede" + std::string(22, ' ')},
        NameCase{"hungarian_letters", "Őrző Űrhajós", padded("\xD5rz\xF5 \xDBrhaj\xF3s")},
        NameCase{"outside_the_code_page_becomes_a_question_mark", "Zoë 漢字 😀",
                 padded("Zo\xEB ?? ?")},
        NameCase{"thirty_accented_letters_are_25_bytes", "őőőőőőőőőőőőőőőőőőőőőőőőőőőőőő",
                 std::string(25, '\xF5')}),
    [](const auto& info) { return std::string(info.param.name); });

// The 0-byte file's record 4 reads as zeros, and 0 is not strictly above 0. No place is taken,
// nothing is written, and the file stays empty.
TEST_F(ScoreFileTest, ZeroIntoAnEmptyFileWritesNothing) {
    write_file(path, {});
    ScoreRecord table = empty_record();
    const EntryResult entry = enter_score(table, 4, 0, "Senki", path);
    EXPECT_EQ(entry.place, 0);
    EXPECT_TRUE(entry.read.ok());
    EXPECT_TRUE(read_file(path).empty());
    EXPECT_EQ(table, ScoreRecord{});  // the record read: never written, all zeros
}

// enter_score ranks into the record it reads again from the file, not into the table passed in. 10
// goes below both tens to place 4, and the name at place 4 moves to place 5.
TEST_F(ScoreFileTest, EntryRanksIntoTheTableTheFileHoldsNow) {
    write_file(path, fixture("ranked.dat"));
    ScoreRecord table = empty_record();  // as the window loaded it, before another program wrote
    const EntryResult entry = enter_score(table, 1, 10, "Zoli", path);
    EXPECT_EQ(entry.place, 4);
    const ScoreRecord written = record_of(read_file(path), 1);
    EXPECT_EQ(written.scores, (std::array<std::int16_t, 9>{20, 10, 10, 10, 5, 0, 0, 0, 0}));
    EXPECT_EQ(name_text(written.names[3]), padded("Zoli"));
    EXPECT_EQ(name_text(written.names[4]), padded(cp("Dénes")));
}

// ---------------------------------------------------------------------------------------
// Windows-1250

struct CodeCase {
    const char* utf8;
    const char* cp1250;
};

class Cp1250 : public ::testing::TestWithParam<CodeCase> {};

// Each case is checked both ways, as a round trip.
TEST_P(Cp1250, EncodesAndDecodes) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(utf8_to_cp1250(c.utf8), c.cp1250);
    EXPECT_EQ(cp1250_to_utf8(c.cp1250), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Letters, Cp1250,
                         ::testing::Values(CodeCase{"ő", "\xF5"}, CodeCase{"ű", "\xFB"},
                                           CodeCase{"Ő", "\xD5"}, CodeCase{"Ű", "\xDB"},
                                           CodeCase{"áéíóöúü", "\xE1\xE9\xED\xF3\xF6\xFA\xFC"},
                                           CodeCase{"ÁÉÍÓÖÚÜ", "\xC1\xC9\xCD\xD3\xD6\xDA\xDC"},
                                           CodeCase{"€‚„…", "\x80\x82\x84\x85"},
                                           CodeCase{"ŠŽšžŁł", "\x8A\x8E\x9A\x9E\xA3\xB3"},
                                           CodeCase{"˙ß", "\xFF\xDF"},
                                           CodeCase{"Kovács Péter",
                                                    "Kov\xE1"
                                                    "cs P\xE9ter"}));

// Every byte value, decoded to UTF-8 and encoded again, comes back as it was; decoding loses none
// of them.
TEST(Cp1250Text, EveryByteComesBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8_to_cp1250(cp1250_to_utf8(all)), all);
}

// Each character the code page cannot hold, each malformed byte, each encoded surrogate and each
// overlong form becomes a single '?'.
TEST(Cp1250Text, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(utf8_to_cp1250("ñ ø ŵ Ω 中 😀"), "? ? ? ? ? ?");
    EXPECT_EQ(utf8_to_cp1250("a\xFF"
                             "b\xC3"),
              "a?b?");                               // malformed UTF-8
    EXPECT_EQ(utf8_to_cp1250("\xED\xA0\x80"), "?");  // an encoded surrogate
    EXPECT_EQ(utf8_to_cp1250("\xC0\xAF"), "?");      // an overlong form
}

// ---------------------------------------------------------------------------------------
// The hand-over of a finished game's score, step by step

struct HandOverCase {
    const char* name;
    // Applied to a fresh hand-over; then its five values and its three derived answers are
    // checked.
    std::function<void(ScoreHandOver&)> steps;
    // table_number, final_score, entry_allowed, scores_closed, table_view_only
    std::array<int, 5> values;
    bool name_box_at_load;
    bool name_box_at_activation;
    bool close_needs_warning;
};

// The order of calls for a game whose total takes a place: table, then total, then the dialog's
// finding.
void pending(ScoreHandOver& h) {
    h.game_over(7);
    h.end_of_game(7, 12);
    h.decide_entry(true);
}

class HandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, StepsKeepTheValuesTogether) {
    const HandOverCase& c = GetParam();
    ScoreHandOver h;
    c.steps(h);
    EXPECT_EQ((std::array<int, 5>{h.table_number(), h.final_score(), h.entry_allowed(),
                                  h.scores_closed(), h.table_view_only()}),
              c.values);
    EXPECT_EQ(h.name_box_at_load(), c.name_box_at_load);
    EXPECT_EQ(h.name_box_at_activation(), c.name_box_at_activation);
    EXPECT_EQ(h.close_needs_warning(), c.close_needs_warning);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HandOver,
    ::testing::Values(
        HandOverCase{"ProgramStart", [](ScoreHandOver&) {}, {0, 0, 0, 0, 0}, true, false, false},
        HandOverCase{"GameOverBeforeTheDialog",
                     [](ScoreHandOver& h) {
                         // Before decide_entry, entry_allowed is 0, but scores_closed is still 0,
                         // so the load answer is already true.
                         h.game_over(7);
                         h.end_of_game(7, 12);
                     },
                     {7, 12, 0, 0, 0},
                     true,
                     false,
                     false},
        HandOverCase{"DialogFindsAPlace", pending, {7, 12, 1, 0, 0}, true, true, true},
        HandOverCase{"DialogFindsNoPlace",
                     [](ScoreHandOver& h) {
                         // decide_entry(false) sets scores_closed to 1, so neither box shows and
                         // closing needs no warning.
                         h.game_over(5);
                         h.end_of_game(5, 0);
                         h.decide_entry(false);
                     },
                     {5, 0, 0, 1, 0},
                     false,
                     false,
                     false},
        HandOverCase{"NameEntered",
                     [](ScoreHandOver& h) {
                         pending(h);
                         // table_view_only alone turns the close warning off, while entry_allowed
                         // stays 1 until the unload.
                         h.name_entered();
                     },
                     {7, 12, 1, 0, 1},
                     true,
                     true,
                     false},
        HandOverCase{"NameEnteredThenClosed",
                     [](ScoreHandOver& h) {
                         // After closing and unloading, entry_allowed is 0 and scores_closed is 1;
                         // table_number and final_score stay.
                         pending(h);
                         h.name_entered();
                         h.closing();
                         h.window_unloaded();
                     },
                     {7, 12, 0, 1, 0},
                     false,
                     false,
                     false},
        HandOverCase{"ClosedWithoutAName",
                     [](ScoreHandOver& h) {
                         // Closing without a name ends in the same values as closing with one.
                         pending(h);
                         h.closing();
                         h.window_unloaded();
                     },
                     {7, 12, 0, 1, 0},
                     false,
                     false,
                     false},
        HandOverCase{"OpenedFromTheMenu",
                     [](ScoreHandOver& h) { h.open_for_viewing(3); },
                     {3, 0, 0, 1, 1},
                     false,
                     false,
                     false},
        HandOverCase{"MenuAfterAGameKeepsItsScore",
                     [](ScoreHandOver& h) {
                         pending(h);
                         h.window_unloaded();
                         // The menu opening keeps final_score 12 from the game before.
                         h.open_for_viewing(4);
                     },
                     {4, 12, 0, 1, 1},
                     false,
                     false,
                     false},
        HandOverCase{"MenuClosed",
                     [](ScoreHandOver& h) {
                         h.open_for_viewing(3);
                         h.closing();
                         h.window_unloaded();
                     },
                     {3, 0, 0, 1, 0},
                     false,
                     false,
                     false},
        HandOverCase{"EntryAllowedShowsAHiddenBoxAtActivation",
                     [](ScoreHandOver& h) {
                         // While an entry is still allowed, scores_closed 1 hides the box at load,
                         // but entry_allowed 1 still shows it at activation.
                         pending(h);
                         h.open_for_viewing(7);
                     },
                     {7, 12, 1, 1, 1},
                     false,
                     true,
                     false},
        HandOverCase{"TotalAbove16Bits",
                     [](ScoreHandOver& h) { h.end_of_game(5, 99999); },
                     {5, 32767, 0, 0, 0},
                     true,
                     false,
                     false},
        HandOverCase{"TotalBelow16Bits",
                     [](ScoreHandOver& h) { h.end_of_game(5, -99999); },
                     {5, -32768, 0, 0, 0},
                     true,
                     false,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// tell_failure answers true once per opening. Only game_over and open_for_viewing reset it;
// end_of_game, decide_entry and the window's steps do not.
TEST(HandOverFailures, AreToldOncePerOpening) {
    const ScoreResult ok;
    const ScoreResult failed{ScoreStep::open, EISDIR, "open: Is a directory"};
    ScoreHandOver h;
    EXPECT_FALSE(h.tell_failure(ok));
    EXPECT_FALSE(h.failure_told());
    // Game over: the extension's failure is told, the dialog's and the window's are not.
    h.game_over(7);
    EXPECT_TRUE(h.tell_failure(failed));
    h.end_of_game(7, 12);
    h.decide_entry(true);
    EXPECT_FALSE(h.tell_failure(failed));
    h.name_entered();
    h.closing();
    h.window_unloaded();
    EXPECT_FALSE(h.tell_failure(failed));
    EXPECT_TRUE(h.failure_told());
    // The menu is a new opening, and so is the next game over.
    h.open_for_viewing(7);
    EXPECT_FALSE(h.failure_told());
    EXPECT_TRUE(h.tell_failure(failed));
    EXPECT_FALSE(h.tell_failure(failed));
    h.game_over(3);
    EXPECT_TRUE(h.tell_failure(failed));
}

// ---------------------------------------------------------------------------------------
// A file that cannot be used

TEST_F(ScoreFileTest, FolderInPlaceOfTheFileFailsEveryOperationAndChangesNothing) {
    // With a folder at the file's path, every open fails with EISDIR. With `writing` false, each
    // result gives the reading message.
    fs::create_directory(path);
    const ScoreRecord held = record_of(fixture("ranked.dat"), 1);
    ScoreRecord table = held;
    for (const ScoreResult& result :
         {read_score_table(table, 1, path), write_score_table(table, 1, path),
          append_empty_tables(table, 7, path)}) {
        EXPECT_EQ(result.failed, ScoreStep::open);
        EXPECT_EQ(result.error_number, EISDIR);
        EXPECT_EQ(failure_text(result, false),
                  "A pontokat tartalmazó legek.dat fájl nem olvasható.\r\n"
                  "A legek.dat nem fájl, hanem egy mappa neve.");
    }
    // None of the three failures changed the buffer.
    EXPECT_EQ(table, held);
    // An entry takes no place: it cannot be written, and the table stays as held.
    const EntryResult entry = enter_score(table, 1, 15, "Ede", path);
    EXPECT_EQ(entry.place, 0);
    EXPECT_EQ(entry.read.error_number, EISDIR);
    EXPECT_EQ(entry.failure().error_number, EISDIR);
    // The entry's read failed, so the table stays as it was held.
    EXPECT_EQ(table, held);
    EXPECT_TRUE(fs::is_directory(path));
    // Nothing was created inside the folder.
    EXPECT_TRUE(fs::is_empty(path));
}

// Runs `check` as a user other than the file's owner (as root: in a child that gives up
// root; otherwise the file's permissions alone do it).
std::string as_other_user(const std::function<std::string()>& check) {
    // Root is not stopped by file permissions, so as root the check runs in a child that gives up
    // root. The group is set before the user, because after setuid the process can no longer
    // change its group.
    if (::geteuid() != 0) return check();
    return in_child([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::string("cannot drop root");
        return check();
    });
}

// The file is readable by all and writable by none. Reading works, but the extension fails at open
// with EACCES. The entry reads and ranks, yet takes no place because its write fails.
TEST_F(ScoreFileTest, ReadOnlyFileIsShownButNotExtended) {
    write_file(path, fixture("partial400.dat"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string report = as_other_user([&] {
        std::ostringstream out;
        ScoreRecord table = empty_record();
        if (ScoreResult r = read_score_table(table, 1, path); !r)
            out << "read: " << r.reason << "; ";
        // Record 1 of partial400.dat is expected to equal ranked.dat's record.
        if (table != record_of(fixture("ranked.dat"), 1)) out << "read the wrong table; ";
        const ScoreResult extended = append_empty_tables(table, 5, path);
        if (extended.failed != ScoreStep::open || extended.error_number != EACCES)
            out << "extend did not fail on open with EACCES: " << extended.reason << "; ";
        if (failure_text(extended, true) !=
            "A pontokat tartalmazó legek.dat fájl nem írható, ennek a játéknak az eredménye nem "
            "menthető.\r\nNincs jogosultságod a fájlhoz vagy a mappájához.")
            out << "text: " << failure_text(extended, true) << "; ";
        // The entry shows the table the file holds, and takes no place it cannot write.
        table = empty_record();
        const EntryResult entry = enter_score(table, 1, 30, "Ede", path);
        if (entry.place != 0 || !entry.read.ok() || entry.write.error_number != EACCES)
            out << "entry; ";
        if (table != record_of(fixture("ranked.dat"), 1)) out << "entry shows another table; ";
        return out.str();
    });
    EXPECT_EQ(report, "");
    // Whatever the child did, every byte of the file must still be the fixture's.
    EXPECT_TRUE(read_file(path) == fixture("partial400.dat"));
}

// With no permission bits at all, even the read fails and the buffer stays empty_record().
TEST_F(ScoreFileTest, FileWithoutAnyPermissionIsNotRead) {
    write_file(path, fixture("ranked.dat"));
    fs::permissions(path, fs::perms::none);
    const std::string report = as_other_user([&] {
        ScoreRecord table = empty_record();
        const ScoreResult result = read_score_table(table, 1, path);
        if (result.ok()) return std::string("read a file without permission");
        if (table != empty_record()) return std::string("the buffer changed");
        return failure_text(result, false);
    });
    EXPECT_EQ(report,
              "A pontokat tartalmazó legek.dat fájl nem olvasható.\r\n"
              "Nincs jogosultságod a fájlhoz vagy a mappájához.");
}

TEST_F(ScoreFileTest, FullDiskFailsTheExtension) {
    // A file size limit of 500 bytes stands for a disk that fills up after two records.
    const std::string report = in_child([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // 500 bytes allow two records (486 bytes) and 14 bytes of the third. With SIGXFSZ ignored,
        // the write past the limit fails with EFBIG instead of ending the process.
        const rlimit limit{500, 500};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit");
        ScoreRecord table;
        // Five records from no file need 1215 bytes, far past the limit.
        const ScoreResult result = append_empty_tables(table, 5, path);
        if (result.failed != ScoreStep::write) return "not a write failure: " + result.reason;
        return failure_text(result, true);
    });
    EXPECT_EQ(report,
              "A pontokat tartalmazó legek.dat fájl nem írható, ennek a játéknak az eredménye nem "
              "menthető.\r\nBetelt a lemez.");
    EXPECT_EQ(fs::file_size(path), 500u);  // what fitted stays; nothing else is lost
}

// A file-size limit that cuts through a record the file already holds: the failed write
// leaves that record as it was instead of half new and half old.
struct CutRecordCase {
    const char* name;
    std::function<bool(const std::string&)> operation;  // true when it reports a write failure
};

std::ostream& operator<<(std::ostream& out, const CutRecordCase& c) {
    return out << c.name;
}

class RecordCutByFileSizeLimit : public ScoreFileTest,
                                 public ::testing::WithParamInterface<CutRecordCase> {};

TEST_P(RecordCutByFileSizeLimit, LeavesTheRecordWhole) {
    // Seven whole records make 1701 bytes: ranked.dat for the odd records and unsorted.dat for the
    // even ones. Every case targets record 5, so a write cut by the limit would show.
    Bytes before;
    for (int n = 1; n <= kTables; ++n) {
        const Bytes record = fixture(n % 2 ? "ranked.dat" : "unsorted.dat");
        before.insert(before.end(), record.begin(), record.end());
    }
    write_file(path, before);
    // 1024 bytes: the limit of `ulimit -f 1`, inside record 5 (bytes 972 to 1214).
    const std::string report = in_child([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit");
        return GetParam().operation(path) ? std::string() : std::string("no write failure");
    });
    EXPECT_EQ(report, "");
    // The record must be left as it was, byte for byte, not half new and half old.
    EXPECT_TRUE(read_file(path) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCutByFileSizeLimit,
    ::testing::Values(CutRecordCase{"write",
                                    [](const std::string& p) {
                                        return write_score_table(empty_record(), 5, p).failed ==
                                               ScoreStep::write;
                                    }},
                      CutRecordCase{"clear",
                                    [](const std::string& p) {
                                        ScoreRecord table;
                                        return clear_score_table(table, 5, p).failed ==
                                               ScoreStep::write;
                                    }},
                      CutRecordCase{"entry",
                                    [](const std::string& p) {
                                        // Record 5 is a copy of ranked.dat, whose best score is
                                        // 20, so 32000 takes a place and its write is tried. The
                                        // case wants the read to succeed, the write to fail and no
                                        // place reported.
                                        ScoreRecord table;
                                        const EntryResult entry =
                                            enter_score(table, 5, 32000, "Valaki", p);
                                        return entry.place == 0 && entry.read.ok() &&
                                               entry.write.failed == ScoreStep::write;
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Fuzz: random files of random lengths and contents through reading, ranking and writing

TEST_F(ScoreFileTest, RandomFilesNeverCrashNorWriteOutsideTheirRecord) {
    // A fixed seed, so every run goes through the same rounds.
    std::mt19937 random(20240607);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A quarter of the files are at most 250 bytes, near or inside one record. The rest reach
        // up to 2200 bytes, past seven records.
        Bytes before(static_cast<std::size_t>(pick(0, 3) == 0 ? pick(0, 250) : pick(0, 2200)));
        // The fills cover arbitrary bytes, never-written zeros, spaces, and small values that make
        // many tied scores.
        const int fill = pick(0, 3);  // random bytes, zeros, spaces, or small numbers
        for (auto& b : before) {
            b = fill == 0   ? static_cast<std::uint8_t>(random())
                : fill == 1 ? 0
                : fill == 2 ? 0x20
                            : static_cast<std::uint8_t>(pick(0, 3));
        }
        write_file(path, before);
        const int n = pick(1, kTables);
        ScoreRecord table;
        // Random scores in the buffer let a case see whether it was overwritten.
        for (auto& s : table.scores) s = static_cast<std::int16_t>(random());
        switch (pick(0, 3)) {
            case 0: {  // read, then show every line
                const ScoreRecord held = table;
                ASSERT_TRUE(read_score_table(table, n, path).ok());
                // The read must give exactly what record_of gives, zeros past the end included.
                EXPECT_EQ(table, record_of(before, n));
                for (int place = 1; place <= kPlaces; ++place) {
                    // Every line, even one of random or zero bytes, decodes to text that is not
                    // empty, since it starts with a space.
                    EXPECT_FALSE(cp1250_to_utf8(score_line(table, place)).empty());
                }
                EXPECT_TRUE(read_file(path) == before);
                (void)held;
                break;
            }
            case 1: {  // an entry of a random score and name
                // A random name of up to 40 bytes tests both cutting and padding.
                std::string name(static_cast<std::size_t>(pick(0, 40)), ' ');
                for (char& c : name) c = static_cast<char>(random());
                // Half the scores are small, -3 to 3, so ties and entries that take no place into
                // zero-filled files are frequent.
                const auto score = static_cast<std::int16_t>(pick(0, 1) ? pick(-3, 3) : random());
                // insert_score on the record as the file holds it is the model. The entry must
                // report the same place, leave the table equal to the model, and change the file
                // only when a place was taken.
                ScoreRecord expected = record_of(before, n);
                const int place = insert_score(expected, score, name);
                const EntryResult entry = enter_score(table, n, score, name, path);
                ASSERT_EQ(entry.place, place);
                EXPECT_EQ(table, expected);
                const Bytes after = read_file(path);
                EXPECT_TRUE(after ==
                            (place ? with_record(before, n, encode_record(expected)) : before));
                break;
            }
            case 2: {  // extension
                Bytes expected = before;
                // Empty records are appended from the rounded count up to n. A tail of 122 bytes
                // or more counts and is kept; a shorter tail lies inside the next record, which
                // overwrites it.
                for (auto count = count_records(static_cast<std::int64_t>(before.size()));
                     count < n;)
                    expected = with_record(expected, static_cast<int>(++count), kEmpty);
                ASSERT_TRUE(append_empty_tables(table, n, path).ok());
                EXPECT_TRUE(read_file(path) == expected);
                break;
            }
            default: {  // write or clear
                const bool clear = pick(0, 1);
                ASSERT_TRUE(
                    (clear ? clear_score_table(table, n, path) : write_score_table(table, n, path))
                        .ok());
                // For clear, the table is the empty record after the call, so the same expression
                // covers both.
                EXPECT_TRUE(read_file(path) == with_record(before, n, encode_record(table)));
                break;
            }
        }
        // Stops after the first failing round, so the log shows one trace.
        if (HasFailure()) break;
    }
}

// ---------------------------------------------------------------------------------------
// A lock that another program holds: the step never waits for it for long

struct LockCase {
    std::string name;
    int other;   // the lock the other program holds: LOCK_EX or LOCK_SH
    bool reads;  // the operation only reads, so it shares a shared lock
    std::function<std::string(ScoreRecord&, const std::string&)> operation;
};

std::ostream& operator<<(std::ostream& out, const LockCase& c) {
    return out << c.name;
}

// "" when the operation failed as an unopened file fails, else what went differently.
std::string refused(const ScoreResult& result) {
    // A refused step must fail at open with EWOULDBLOCK, the same shape as a file that cannot be
    // opened.
    if (result.ok()) return "succeeded; ";
    if (result.failed != ScoreStep::open || result.error_number != EWOULDBLOCK)
        return "failed otherwise: " + result.reason + "; ";
    return "";
}

std::vector<LockCase> lock_cases() {
    std::vector<LockCase> cases;
    // Each of the five operations runs once under an exclusive lock and once under a shared one:
    // ten cases, named such as ReadUnderShared.
    for (const int other : {LOCK_EX, LOCK_SH}) {
        const std::string held = other == LOCK_EX ? "Exclusive" : "Shared";
        auto add = [&](const char* what, bool reads, auto operation) {
            cases.push_back({what + ("Under" + held), other, reads, operation});
        };
        add("Read", true, [](ScoreRecord& table, const std::string& path) -> std::string {
            const ScoreRecord before = table;
            const ScoreResult result = read_score_table(table, 1, path);
            // A read that gets through must have read ranked.dat's record. It then returns "read",
            // which the test expects only under a shared lock.
            if (result.ok())
                return table == record_of(fixture("ranked.dat"), 1) ? "read" : "bad read";
            return refused(result) + (table == before ? "" : "buffer changed");
        });
        add("Write", false, [](ScoreRecord& table, const std::string& path) -> std::string {
            return refused(write_score_table(table, 1, path));
        });
        add("Clear", false, [](ScoreRecord& table, const std::string& path) -> std::string {
            return refused(clear_score_table(table, 7, path));
        });
        add("Extend", false, [](ScoreRecord& table, const std::string& path) -> std::string {
            const ScoreRecord before = table;
            return refused(append_empty_tables(table, 7, path)) +
                   (table == before ? "" : "buffer changed");
        });
        add("Entry", false, [](ScoreRecord& table, const std::string& path) -> std::string {
            // Neither read nor written: no place, and the table stays as held.
            const ScoreRecord before = table;
            const EntryResult entry = enter_score(table, 1, 15, "Ede", path);
            // The entry must be refused at its read, try no write, be recognised by
            // held_elsewhere, and neither place the score nor change the table.
            return refused(entry.read) + (entry.write.ok() ? "" : "write tried; ") +
                   (held_elsewhere(entry.failure()) ? "" : "not held elsewhere; ") +
                   (entry.place == 0 && table == before ? "" : "placed");
        });
    }
    return cases;
}

class LockedByAnotherProgram : public ScoreFileTest,
                               public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedByAnotherProgram, StepFailsAsAnUnopenedFileInsteadOfWaiting) {
    const LockCase& c = GetParam();
    write_file(path, fixture("ranked.dat"));
    // The lock is held in the test's own process while the operation runs in a child under a
    // five-second alarm, so a step that waited would end as abnormal.
    const LockHolder other(path, c.other);
    ASSERT_TRUE(other.held());
    const std::string report = in_bounded_child([&] {
        ScoreRecord table = empty_record();
        return c.operation(table, path);
    });
    // Readers share a lock with readers; every other step needs the file alone.
    EXPECT_EQ(report, c.reads && c.other == LOCK_SH ? "read" : "");
    // Neither a refused step nor a shared read changed the file.
    EXPECT_TRUE(read_file(path) == fixture("ranked.dat"));
}

INSTANTIATE_TEST_SUITE_P(Steps, LockedByAnotherProgram, ::testing::ValuesIn(lock_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreFailure, LockHeldElsewhereIsTold) {
    // EWOULDBLOCK gets its own reason line: another program is using the file.
    EXPECT_EQ(failure_text(ScoreResult{ScoreStep::open, EWOULDBLOCK, "lock"}, false),
              "A pontokat tartalmazó legek.dat fájl nem olvasható.\r\n"
              "A legek.dat fájlt most egy másik program használja.");
}

// ---------------------------------------------------------------------------------------
// Two programs entering scores into one file at the same time

// Enters the scores first, first + 2, ... (200 of them, rising) into table 5, and checks
// after each entry that the table written still holds this program's previous score,
// unless nine higher scores have legitimately pushed it out. An entry of the other program
// that overwrote a newer table (a lost update) breaks that.
std::string enter_rising_scores(const std::string& path, int first, char who, int start_fd) {
    // Each program on a core of its own, when there are two, so that their entries overlap.
    cpu_set_t cpus;
    // Pins A to CPU 0 and B to CPU 1. The result of sched_setaffinity is not checked, so on one
    // core both still run.
    CPU_ZERO(&cpus);
    CPU_SET(who == 'A' ? 0 : 1, &cpus);
    ::sched_setaffinity(0, sizeof cpus, &cpus);
    char go;
    // Both programs block here until the parent closes its write end. The read then returns 0, end
    // of file, and both begin together.
    if (::read(start_fd, &go, 1) < 0) return "start";
    // -1, together with the > 0 check, skips the first entry.
    int previous = -1;
    for (int i = 0; i < 200; ++i) {
        // B enters the odd scores 1 to 399 and A the even scores 2 to 400, so all 400 scores
        // differ.
        const int score = first + 2 * i;
        ScoreRecord table;
        const EntryResult entry =
            enter_score(table, 5, static_cast<std::int16_t>(score),
                        std::string(1, who) + " " + std::to_string(score), path);
        // A failed read always counts. A failed write counts only when a place was taken, since
        // otherwise nothing is written.
        if (!entry.read.ok() || (entry.place && !entry.write.ok())) return "file step failed";
        if (previous > 0) {
            // Example: B's 101 must still be in the table when B enters 103, unless all nine
            // places hold more than 101.
            const bool kept =
                std::find(table.scores.begin(), table.scores.end(), previous) != table.scores.end();
            const bool pushed_out = std::all_of(table.scores.begin(), table.scores.end(),
                                                [&](std::int16_t s) { return s > previous; });
            if (!kept && !pushed_out) {
                return std::string(1, who) + " lost its score " + std::to_string(previous) +
                       " before entering " + std::to_string(score);
            }
        }
        previous = score;
    }
    return "";
}

TEST_F(ScoreFileTest, TwoProgramsEnteringAtOnceLoseNoScore) {
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::string report_a, report_b;
    const pid_t b = ::fork();
    if (b == 0) {
        ::close(start[1]);
        const std::string report = enter_rising_scores(path, 1, 'B', start[0]);
        // A child's failure text goes to stderr, and exit code 1 marks it.
        std::fprintf(stderr, "%s", report.c_str());
        ::_exit(report.empty() ? 0 : 1);
    }
    const pid_t a = ::fork();
    if (a == 0) {
        ::close(start[1]);
        const std::string report = enter_rising_scores(path, 2, 'A', start[0]);
        std::fprintf(stderr, "%s", report.c_str());
        ::_exit(report.empty() ? 0 : 1);
    }
    ::close(start[0]);
    ::close(start[1]);  // both start at once
    int status_a = 0, status_b = 0;
    ::waitpid(a, &status_a, 0);
    ::waitpid(b, &status_b, 0);
    EXPECT_TRUE(WIFEXITED(status_a) && WEXITSTATUS(status_a) == 0);
    EXPECT_TRUE(WIFEXITED(status_b) && WEXITSTATUS(status_b) == 0);
    // The nine best of all 400 entries are in table 5, in order, each with its name.
    const Bytes file = read_file(path);
    // Only table 5 was written, so the file is 5 × 243 = 1215 bytes.
    ASSERT_EQ(file.size(), 5 * kRecordLength);
    const ScoreRecord table = record_of(file, 5);
    for (int i = 0; i < kPlaces; ++i) {
        // The best nine are 400 down to 392. Even scores are A's and odd ones B's, each with its
        // own name.
        const int score = 400 - i;
        EXPECT_EQ(table.scores[i], score);
        EXPECT_EQ(name_text(table.names[i]),
                  padded((score % 2 ? "B " : "A ") + std::to_string(score)));
    }
    // The 4 × 243 = 972 bytes of the gap before record 5 must all be 0.
    for (std::size_t i = 0; i < 4 * kRecordLength; ++i) ASSERT_EQ(file[i], 0) << i;
}

TEST_F(ScoreFileTest, EntryTriesAgainUntilTheOtherProgramLetsGoAndRanksIntoItsTable) {
    write_file(path, fixture("ranked.dat"));
    // Another program holds the lock ...
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    int refused_pipe[2];
    ASSERT_EQ(::pipe(refused_pipe), 0);
    // ... while this program's entry starts: its first try is refused, and it tells so;
    // then it keeps trying, with a patience far beyond any delay of a loaded machine.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(other);  // the lock belongs to the other program's descriptor alone
        ::close(refused_pipe[0]);
        ::alarm(50);
        ScoreRecord table = empty_record();
        // A patience of 0 tries the lock once. It must be refused as held elsewhere, with no place
        // taken.
        const EntryResult first =
            enter_score(table, 1, 15, "Ede", path, std::chrono::milliseconds(0));
        const char told = held_elsewhere(first.read) && first.place == 0 ? 'r' : 'x';
        [[maybe_unused]] auto written = ::write(refused_pipe[1], &told, 1);
        // Then waits up to 40 s for the lock. alarm(50) ends the child should even that hang.
        const EntryResult entry = enter_score(table, 1, 15, "Ede", path, std::chrono::seconds(40));
        ::_exit(entry.place == 3 && entry.write.ok() ? 0 : 1);
    }
    ::close(refused_pipe[1]);
    char told = 0;
    // The parent waits for the child's answer before writing, so the child's first try surely met
    // the held lock.
    ASSERT_EQ(::read(refused_pipe[0], &told, 1), 1);
    ::close(refused_pipe[0]);
    EXPECT_EQ(told, 'r') << "the first try was not refused as held by another program";
    int status = 0;
    // The other program enters 30 for Zsófi and lets go; the waiting entry ranks into that.
    ScoreRecord theirs = record_of(fixture("ranked.dat"), 1);
    // The other program's own entry: 30 takes place 1 of ranked.dat's record.
    insert_score(theirs, 30, cp("Zsófi"));
    const RecordBytes bytes = encode_record(theirs);
    // Written through the locked descriptor at offset 0. The close then releases the lock, and the
    // waiting entry reads this table.
    ASSERT_EQ(::pwrite(other, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(other);
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the entry did not take place 3";
    const ScoreRecord table = record_of(read_file(path), 1);
    // 15 ranks below 30 and 20 and above both tens: place 3, which the child also checks.
    EXPECT_EQ(table.scores, (std::array<std::int16_t, 9>{30, 20, 15, 10, 10, 5, 0, 0, 0}));
    EXPECT_EQ(name_text(table.names[0]), padded(cp("Zsófi")));
    EXPECT_EQ(name_text(table.names[2]), padded("Ede"));
}

// An entry is reported as placed only when it is in the file. Each case makes one step
// fail; the entry then takes no place, the file keeps every byte, and the table shows what
// the file holds as far as it could be read.
struct UnwrittenCase {
    const char* name;
    int error_number;  // of the failing step
    bool read_ok;      // whether the file's table could still be read
    std::function<EntryResult(ScoreRecord&, const std::string&)> entry;
};

std::ostream& operator<<(std::ostream& out, const UnwrittenCase& c) {
    return out << c.name;
}

class UnwrittenEntry : public ScoreFileTest, public ::testing::WithParamInterface<UnwrittenCase> {};

TEST_P(UnwrittenEntry, TakesNoPlaceAndChangesNoByte) {
    const UnwrittenCase& c = GetParam();
    // FullDiskEmptyFile starts from 0 bytes, the other cases from ranked.dat.
    const Bytes before =
        c.name == std::string("FullDiskEmptyFile") ? Bytes{} : fixture("ranked.dat");
    write_file(path, before);
    const std::string report = in_bounded_child([&] {
        std::ostringstream out;
        ScoreRecord table = empty_record();
        // 99 marks the held table, so a case whose read failed can be told from one that read the
        // file.
        table.scores[0] = 99;  // the table held before the entry
        const ScoreRecord held = table;
        const EntryResult entry = c.entry(table, path);
        if (entry.place != 0) out << "placed " << entry.place << "; ";
        if (entry.ok()) out << "reported ok; ";
        if (entry.failure().error_number != c.error_number)
            out << "failed with " << entry.failure().error_number << ": " << entry.failure().reason
                << "; ";
        // When the read succeeded, the table must be record 1 as the file holds it, without the
        // entry; otherwise it must be the table held.
        const ScoreRecord expected = c.read_ok ? record_of(before, 1) : held;
        if (table != expected) out << "the table is not what the file holds; ";
        return out.str();
    });
    EXPECT_EQ(report, "");
    EXPECT_TRUE(read_file(path) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwrittenEntry,
    ::testing::Values(UnwrittenCase{"LockHeldByAnother", EWOULDBLOCK, false,
                                    [](ScoreRecord& table, const std::string& p) {
                                        const LockHolder other(p, LOCK_EX);
                                        // When the lock could not be taken, an empty EntryResult
                                        // reports ok, so the case fails as "reported ok".
                                        if (!other.held()) return EntryResult{};
                                        return enter_score(table, 1, 15, "Ede", p,
                                                           std::chrono::milliseconds(0));
                                    }},
                      UnwrittenCase{"FullDiskEmptyFile", EFBIG, true,
                                    [](ScoreRecord& table, const std::string& p) {
                                        ::signal(SIGXFSZ, SIG_IGN);
                                        // With an empty file the zero record is read, and 15 takes
                                        // place 1. Writing its 243 bytes crosses the 100-byte
                                        // limit and fails with EFBIG.
                                        const rlimit limit{100, 100};
                                        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                                            return EntryResult{};
                                        return enter_score(table, 1, 15, "Ede", p);
                                    }},
                      UnwrittenCase{"FullDisk", EFBIG, true,
                                    [](ScoreRecord& table, const std::string& p) {
                                        ::signal(SIGXFSZ, SIG_IGN);
                                        const rlimit limit{100, 100};  // inside record 1
                                        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                                            return EntryResult{};
                                        // 15 takes place 2 of ranked.dat's 20, 10, 10, 5. The
                                        // rewrite of record 1 crosses byte 100 and fails, so the
                                        // file keeps ranked.dat's bytes.
                                        return enter_score(table, 1, 15, "Ede", p);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });
