// Tests of the folder choice: build folder or installed program, the player's folder under
// the base directory rules, and the shipped music pieces that never replace a player's file.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/paths.h"
#include "testing/test_guards.h"

using namespace kelmora;
using kelmora::testing::EnvironmentGuard;
using kelmora::testing::WorkingFolderGuard;

namespace {

// The missing parent folders are made first, so a test can write a file deep inside a fresh
// temporary tree. A failed check here returns only from this helper; the calling test goes on.
void write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as "<missing>", so a comparison failure shows that the file
// is absent rather than an empty text.
QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// Keeps the permission and special bits and drops the file type. It gives 0 when stat fails, which
// never equals the 0700 or 0750 the tests expect.
mode_t mode_of(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// An installed tree <root>/usr/<bin>/kelmora with <root>/usr/share/kelmora/{Pic,*.mid}.
void make_installed_tree(const QString& root, const QString& bin) {
    // The bin folder stays empty, with no Pic beside it, so installed_data_folder follows
    // "../share/kelmora" from it to usr/share/kelmora.
    QDir().mkpath(root + "/usr/" + bin);
    write_file(root + "/usr/share/kelmora/Pic/kep.jpg", "picture");
    write_file(root + "/usr/share/kelmora/csardas.mid", "MThd shipped csardas");
    write_file(root + "/usr/share/kelmora/karikazo.mid", "MThd shipped karikazo");
}

}  // namespace

// Each slot makes its own QTemporaryDir, so no test sees another's files. Slots that may move the
// working folder hold a WorkingFolderGuard and compare against its saved() folder.
class PathsTest : public QObject {
    Q_OBJECT
  private slots:
    void installedOrBuildFolder_data();
    void installedOrBuildFolder();
    void playerFolder_data();
    void playerFolder();
    void makesFolderPrivate();
    void makeFolderReportsWhy();
    void makeFolderThroughALinkReportsWhy_data();
    void makeFolderThroughALinkReportsWhy();
    void copiesOnlyMissingPieces();
    void installedProgramWorksInPlayerFolder();
    void buildFolderKeepsCurrentFolder();
    void uncreatablePlayerFolderFallsBack_data();
    void uncreatablePlayerFolderFallsBack();
    void homeFolderWithoutHome_data();
    void homeFolderWithoutHome();
    void foldersThatAreNotUtf8StayBytes_data();
    void foldersThatAreNotUtf8StayBytes();
};

// Each row lists the folders to make under a temporary root, the program's folder and data path
// relative to it, and the expected data folder relative to the root. An empty expected value means
// none is found.
void PathsTest::installedOrBuildFolder_data() {
    QTest::addColumn<QStringList>("dirs");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");

    // A Pic folder beside the program returns an empty text before the data folder is looked at.
    QTest::newRow("build folder") << QStringList{"build/Pic"} << "build"
                                  << "../share/kelmora"
                                  << "";
    QTest::newRow("installed in games")
        << QStringList{"usr/games", "usr/share/kelmora/Pic"} << "usr/games"
        << "../share/kelmora"
        << "usr/share/kelmora";
    QTest::newRow("installed in bin")
        << QStringList{"opt/k/bin", "opt/k/share/kelmora/Pic"} << "opt/k/bin"
        << "../share/kelmora"
        << "opt/k/share/kelmora";
    QTest::newRow("deeper data folder") << QStringList{"p/bin", "p/lib/data/kelmora/Pic"} << "p/bin"
                                        << "../lib/data/kelmora"
                                        << "p/lib/data/kelmora";
    // Pic beside the program decides even though the data folder has a Pic of its own.
    QTest::newRow("Pic beside wins")
        << QStringList{"usr/games/Pic", "usr/share/kelmora/Pic"} << "usr/games"
        << "../share/kelmora"
        << "";
    // A data folder is accepted only when it holds a Pic folder.
    QTest::newRow("data folder without Pic")
        << QStringList{"usr/games", "usr/share/kelmora"} << "usr/games"
        << "../share/kelmora"
        << "";
    QTest::newRow("nothing at all") << QStringList{"x"} << "x"
                                    << "../share/kelmora"
                                    << "";
}

void PathsTest::installedOrBuildFolder() {
    QFETCH(QStringList, dirs);
    QFETCH(QString, program);
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QTemporaryDir root;
    for (const QString& dir : dirs) QVERIFY(QDir(root.path()).mkpath(dir));
    const QString found = installed_data_folder(root.filePath(program), relative);
    // An empty expected value is compared as a null QString, which is what installed_data_folder
    // returns with {}.
    QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected));
}

// The home folder is fixed at "/home/p". Any XDG value that does not start with '/' falls back to
// it.
void PathsTest::playerFolder_data() {
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unset") << QString() << "/home/p/.local/share/kelmora";
    QTest::newRow("empty") << ""
                           << "/home/p/.local/share/kelmora";
    QTest::newRow("absolute") << "/data/p"
                              << "/data/p/kelmora";
    // "/data/p/" plus "/kelmora" gives "/data/p//kelmora"; clean_path drops the empty part,
    // leaving "/data/p/kelmora".
    QTest::newRow("absolute, trailing slash") << "/data/p/"
                                              << "/data/p/kelmora";
    QTest::newRow("relative is ignored") << "data"
                                         << "/home/p/.local/share/kelmora";
    QTest::newRow("dot relative is ignored") << "./share"
                                             << "/home/p/.local/share/kelmora";
    QTest::newRow("tilde is not expanded") << "~/share"
                                           << "/home/p/.local/share/kelmora";
}

void PathsTest::playerFolder() {
    QFETCH(QString, xdg);
    QFETCH(QString, expected);
    QCOMPARE(player_folder(xdg, "/home/p"), expected);
}

// Checks the folder and also .local, the first parent it had to make, since each folder made gets
// 0700. A second call on the existing folder returns early through is_folder and leaves its 0750
// alone.
void PathsTest::makesFolderPrivate() {
    QTemporaryDir home;
    const QString folder = home.filePath(".local/share/kelmora");
    QVERIFY(make_player_folder(folder));
    QCOMPARE(mode_of(folder), mode_t(0700));
    QCOMPARE(mode_of(home.filePath(".local")), mode_t(0700));
    // An existing folder is used as it is.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0750) == 0);
    QVERIFY(make_player_folder(folder));
    QCOMPARE(mode_of(folder), mode_t(0750));
}

// The recursion reaches ".local/share", whose mkdir meets EEXIST; stat finds a regular file, so
// the reason becomes ENOTDIR.
void PathsTest::makeFolderReportsWhy() {
    QTemporaryDir home;
    write_file(home.filePath(".local/share"), "a file in the way");
    int error = 0;
    QVERIFY(!make_player_folder(home.filePath(".local/share/kelmora"), &error));
    QCOMPARE(error, ENOTDIR);

    // A file at the folder's own name takes the same EEXIST-then-stat path and also gives ENOTDIR.
    write_file(home.filePath("kelmora"), "a file named like the folder");
    error = 0;
    QVERIFY(!make_player_folder(home.filePath("kelmora"), &error));
    QCOMPARE(error, ENOTDIR);

    // The two checks above have already run; only the permission case is skipped for root.
    if (::geteuid() == 0) QSKIP("root may write into any folder");
    QVERIFY(QDir(home.path()).mkdir("locked"));
    // 0500 lets the folder be searched but not written, so mkdir of "locked/share" fails with
    // EACCES.
    QVERIFY(::chmod(QFile::encodeName(home.filePath("locked")).constData(), 0500) == 0);
    error = 0;
    QVERIFY(!make_player_folder(home.filePath("locked/share/kelmora"), &error));
    QCOMPARE(error, EACCES);
}

// A link where the player's folder or one of its parents should be: the reason given is
// the link's own (a loop, a place that does not exist), not "Not a directory".
void PathsTest::makeFolderThroughALinkReportsWhy_data() {
    QTest::addColumn<QString>("link");    // made in the home folder
    QTest::addColumn<QString>("target");  // what the link points to
    QTest::addColumn<QString>("folder");  // the folder asked for, under the home folder
    QTest::addColumn<int>("error");
    // mkdir sees the link's name and fails with EEXIST. The stat that follows fails with ELOOP,
    // and that errno is reported.
    QTest::newRow("the folder links to itself") << "kelmora"
                                                << "kelmora"
                                                << "kelmora" << ELOOP;
    QTest::newRow("a parent links to itself") << "share"
                                              << "share"
                                              << "share/kelmora" << ELOOP;
    // The link target is relative to the home folder and "gone" does not exist, so stat fails with
    // ENOENT.
    QTest::newRow("the folder links nowhere") << "kelmora"
                                              << "gone/kelmora"
                                              << "kelmora" << ENOENT;
    // Through the link, stat finds the regular file written below, so the reason becomes ENOTDIR.
    QTest::newRow("the folder links to a file") << "kelmora"
                                                << "notes"
                                                << "kelmora" << ENOTDIR;
}

void PathsTest::makeFolderThroughALinkReportsWhy() {
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, folder);
    QFETCH(int, error);
    QTemporaryDir home;
    write_file(home.filePath("notes"), "a file");
    // A relative target is resolved against the link's own folder, so "notes" names the file in
    // the home folder.
    QVERIFY(::symlink(QFile::encodeName(target).constData(),
                      QFile::encodeName(home.filePath(link)).constData()) == 0);
    int reported = 0;
    QVERIFY(!make_player_folder(home.filePath(folder), &reported));
    // Compares the strerror texts so that a failure prints readable reasons rather than bare
    // numbers.
    QCOMPARE(QString::fromLocal8Bit(std::strerror(reported)),
             QString::fromLocal8Bit(std::strerror(error)));
}

// csardas.mid is the player's and stays, notes.txt is not a *.mid, and sajat.mid is not shipped.
// That leaves karikazo.mid as the only piece copied.
void PathsTest::copiesOnlyMissingPieces() {
    QTemporaryDir root;
    make_installed_tree(root.path(), "games");
    write_file(root.filePath("usr/share/kelmora/notes.txt"), "not a piece");
    const QString player = root.filePath("player");
    write_file(player + "/csardas.mid", "the player's own csardas");
    write_file(player + "/sajat.mid", "the player's own piece");

    QCOMPARE(copy_missing_pieces(root.filePath("usr/share/kelmora"), player),
             QStringList{"karikazo.mid"});
    QCOMPARE(read_file(player + "/csardas.mid"), QByteArray("the player's own csardas"));
    QCOMPARE(read_file(player + "/karikazo.mid"), QByteArray("MThd shipped karikazo"));
    QCOMPARE(read_file(player + "/sajat.mid"), QByteArray("the player's own piece"));
    QVERIFY(!QFile::exists(player + "/notes.txt"));

    // A second start copies nothing, also over a piece the player has since changed.
    write_file(player + "/karikazo.mid", "changed by the player");
    QCOMPARE(copy_missing_pieces(root.filePath("usr/share/kelmora"), player), QStringList{});
    QCOMPARE(read_file(player + "/karikazo.mid"), QByteArray("changed by the player"));

    // A link of the player's that points nowhere keeps its name.
    QFile::remove(player + "/karikazo.mid");
    // lstat looks at the link itself, which exists, so copy_missing_pieces skips the name without
    // following the link.
    QVERIFY(QFile::link(root.filePath("gone.mid"), player + "/karikazo.mid"));
    QCOMPARE(copy_missing_pieces(root.filePath("usr/share/kelmora"), player), QStringList{});
    // Nothing was written through the link to its target.
    QVERIFY(!QFile::exists(root.filePath("gone.mid")));
}

// XDG_DATA_HOME is empty, so the player's folder lands under home/.local/share. "/started" only
// matters for a program in its build folder, and it is not expected here.
void PathsTest::installedProgramWorksInPlayerFolder() {
    QTemporaryDir root;
    const WorkingFolderGuard back;
    make_installed_tree(root.path(), "games");
    const QString home = root.filePath("home");
    QVERIFY(QDir().mkpath(home));

    const PlayerFolder settled = settle_player_folder(
        root.filePath("usr/games"), "../share/kelmora", "", QFile::encodeName(home), "/started");
    const QString player = home + "/.local/share/kelmora";
    QCOMPARE(settled.folder, QFile::encodeName(player));
    QCOMPARE(settled.problem, QByteArray());
    // The program's working folder stays where it was.
    QCOMPARE(std::filesystem::current_path(), back.saved());
    QCOMPARE(program_folder(root.filePath("usr/games"), "../share/kelmora"),
             root.filePath("usr/share/kelmora"));
    QCOMPARE(QDir(player).entryList({"*.mid"}), (QStringList{"csardas.mid", "karikazo.mid"}));
    // Nothing lands in the home folder's root or in the data folder.
    QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{".local"});
    QStringList shipped = QDir(root.filePath("usr/share/kelmora"))
                              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    shipped.sort();
    QCOMPARE(shipped, (QStringList{"Pic", "csardas.mid", "karikazo.mid"}));

    // XDG_DATA_HOME, when absolute, is where the player's folder goes.
    QCOMPARE(settle_player_folder(root.filePath("usr/games"), "../share/kelmora",
                                  QFile::encodeName(root.filePath("xdg")), QFile::encodeName(home),
                                  "/started")
                 .folder,
             QFile::encodeName(root.filePath("xdg/kelmora")));
}

// With Pic beside build, settle_player_folder hands back started_in unchanged and reports no
// problem.
void PathsTest::buildFolderKeepsCurrentFolder() {
    QTemporaryDir root;
    const WorkingFolderGuard back;
    QVERIFY(QDir(root.path()).mkpath("build/Pic"));
    const QByteArray somewhere = QFile::encodeName(root.filePath("somewhere"));
    const PlayerFolder settled =
        settle_player_folder(root.filePath("build"), "../share/kelmora", "",
                             QFile::encodeName(root.filePath("home")), somewhere);
    QCOMPARE(settled.folder, somewhere);
    QCOMPARE(settled.problem, QByteArray());
    QCOMPARE(std::filesystem::current_path(), back.saved());
    // The home folder never appears, which shows that no player's folder was attempted.
    QVERIFY(!QFileInfo::exists(root.filePath("home")));
    QCOMPARE(program_folder(root.filePath("build"), "../share/kelmora"), root.filePath("build"));
}

// The two rows reach the two fallbacks, which settle_player_folder chooses by access(data, W_OK).
void PathsTest::uncreatablePlayerFolderFallsBack_data() {
    QTest::addColumn<bool>("data_writable");
    QTest::newRow("data folder read-only") << false;
    // Root, or a tree the player installed: the data folder must stay as installed.
    QTest::newRow("data folder writable") << true;
}

void PathsTest::uncreatablePlayerFolderFallsBack() {
    QFETCH(bool, data_writable);
    // For root, access(W_OK) succeeds whatever the mode, so the read-only row cannot be shown.
    if (!data_writable && ::geteuid() == 0) QSKIP("root may write into any folder");
    QTemporaryDir root;
    const WorkingFolderGuard back;
    make_installed_tree(root.path(), "games");
    const QString data = root.filePath("usr/share/kelmora");
    // 0555 makes access(W_OK) fail for other accounts, so the data folder itself is returned along
    // with the problem.
    if (!data_writable) QVERIFY(::chmod(QFile::encodeName(data).constData(), 0555) == 0);
    // The file at home/.local makes make_player_folder fail with ENOTDIR. The problem text names
    // the player's folder it wanted.
    write_file(root.filePath("home/.local"), "a file where the folder should be");
    const PlayerFolder settled =
        settle_player_folder(root.filePath("usr/games"), "../share/kelmora", "",
                             QFile::encodeName(root.filePath("home")), "/started");
    const QString problem = QFile::decodeName(settled.problem);
    QVERIFY2(problem.contains(root.filePath("home/.local/share/kelmora")), qPrintable(problem));
    QCOMPARE(std::filesystem::current_path(), back.saved());
    if (data_writable) {
        // No folder at all: no score file can be made and no piece plays.
        QCOMPARE(settled.folder, QByteArray());
        QVERIFY2(problem.endsWith("and the music pieces do not play"), qPrintable(problem));
    } else {
        // The pieces still play from the data folder, where no score file can be made.
        QCOMPARE(settled.folder, QFile::encodeName(data));
        // Opening with ReadWrite would create legek.dat. In the read-only data folder that
        // creation fails.
        QFile scores(data + "/legek.dat");
        const bool made = scores.open(QIODevice::ReadWrite);
        scores.close();
        QVERIFY(!made);
    }
    // Restoring 0755 lets the listing below be read and lets the temporary tree be removed.
    QVERIFY(::chmod(QFile::encodeName(data).constData(), 0755) == 0);
    QStringList shipped =
        QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    shipped.sort();
    QCOMPARE(shipped, (QStringList{"Pic", "csardas.mid", "karikazo.mid"}));
    QCOMPARE(QDir(root.filePath("home"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{".local"});
}

// Unset and empty both reach getpwuid, since home_folder_bytes treats an empty qgetenv result as
// missing.
void PathsTest::homeFolderWithoutHome_data() {
    QTest::addColumn<bool>("unset");
    QTest::newRow("HOME unset") << true;
    QTest::newRow("HOME empty") << false;
}

// Without HOME the player's folder is under the account's home, not under "/".
void PathsTest::homeFolderWithoutHome() {
    QFETCH(bool, unset);
    EnvironmentGuard home_variable("HOME");
    if (unset)
        home_variable.unset();
    else
        home_variable.set("");
    const QString home = home_folder();
    const struct passwd* entry = ::getpwuid(::geteuid());
    QVERIFY(entry);
    QCOMPARE(home, QFile::decodeName(entry->pw_dir));
    // Once HOME is set and not empty, it takes precedence over the account's entry.
    home_variable.set("/home/somebody");
    QCOMPARE(home_folder(), QString("/home/somebody"));
}

// A home folder or XDG_DATA_HOME whose name is not UTF-8 (a Latin-2 "é" is the byte 0xE9)
// is used by its bytes: the player's folder is made under it, the program is given it by
// its bytes and the pieces are copied there; no folder of another name appears.
void PathsTest::foldersThatAreNotUtf8StayBytes_data() {
    // The folder whose name is not UTF-8 is given either as HOME or as XDG_DATA_HOME.
    QTest::addColumn<bool>("xdg");
    QTest::newRow("HOME") << false;
    QTest::newRow("XDG_DATA_HOME") << true;
}

void PathsTest::foldersThatAreNotUtf8StayBytes() {
    QFETCH(bool, xdg);
    QTemporaryDir root;
    const WorkingFolderGuard back;
    make_installed_tree(root.path(), "games");
    // The name is built as bytes, so it reaches mkdir exactly as written.
    const QByteArray base = QFile::encodeName(root.path()) + "/\xe9home";
    QCOMPARE(::mkdir(base.constData(), 0700), 0);

    // HOME holds the same bytes, so home_folder_bytes must return them unchanged.
    EnvironmentGuard home_variable("HOME", base.toStdString());
    QCOMPARE(home_folder_bytes(), base);
    // In the XDG row, home names a folder that does not exist, so the player's folder can only
    // come from XDG_DATA_HOME.
    const QByteArray home = xdg ? QFile::encodeName(root.filePath("home")) : base;
    const QByteArray xdg_data_home = xdg ? base : QByteArray();
    const PlayerFolder settled = settle_player_folder(
        root.filePath("usr/games"), "../share/kelmora", xdg_data_home, home, "/started");
    QCOMPARE(settled.problem, QByteArray());
    const QByteArray player = base + (xdg ? "/kelmora" : "/.local/share/kelmora");
    QCOMPARE(settled.folder, player);
    struct stat st {};
    QVERIFY(::stat((player + "/csardas.mid").constData(), &st) == 0);
    // 20 is the length of "MThd shipped csardas", so the shipped piece arrived whole.
    QCOMPARE(st.st_size, off_t(20));
    QVERIFY(::stat((player + "/karikazo.mid").constData(), &st) == 0);
    // Read by bytes: Qt's listing passes over a name that is not UTF-8.
    QList<QByteArray> names;
    // The root must hold exactly usr and the folder named by bytes. A folder made under a
    // re-encoded name would show up as a third entry.
    if (DIR* dir = ::opendir(QFile::encodeName(root.path()).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (QList<QByteArray>{"usr", "\xe9home"}));
}

// Runs the tests under a QCoreApplication, since no widget is shown.
QTEST_GUILESS_MAIN(PathsTest)
#include "paths_test.moc"
