// Saving through a temporary file: a failure at any step keeps the old file's bytes and
// leaves nothing behind. Failures are made in ways that hold for root too, since CI may
// run as root, where permissions stop no write.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "files/file_reason.h"
#include "files/safe_save.h"
#include "tests/support/temp_folder.h"

namespace trelvo::files {
namespace {

bool write_text(std::ostream& out, const std::string& text)
{
    out << text;
    return static_cast<bool>(out);
}

TEST(SafeSave, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions)
{
    TempFolder dir;
    const std::string name = dir / "hus.tb2";
    EXPECT_FALSE(gem_sikkert(name, [](std::ostream& o) { return write_text(o, "1\r\n24\r\n"); }));
    EXPECT_EQ(read_bytes(name), "1\r\n24\r\n");

    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    EXPECT_FALSE(gem_sikkert(name, [](std::ostream& o) { return write_text(o, "2\r\n12\r\n"); }));
    EXPECT_EQ(read_bytes(name), "2\r\n12\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"hus.tb2"});
}

TEST(SafeSave, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const std::string old_bytes = "3\r\n24\r\n";
    const std::string long_text(64 * 1024, 'x');
    struct Case {
        const char* what;
        std::string target;  // relative to the folder
        bool writer_ok;
        bool limit_size;     // the file-size limit stands in for a full disk
    };
    const Case cases[] = {
        {"a name whose folder does not exist", "nowhere/hus.tb2", true, false},
        {"a folder in the path that is a file", "hus.tb2/hus.tb2", true, false},
        {"a folder by the name", "folder.tb2", true, false},
        {"a writer that could not finish", "hus.tb2", false, false},
        {"the disk full half way", "hus.tb2", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        write_bytes(dir / "hus.tb2", old_bytes);
        std::filesystem::create_directory(dir.path() / "folder.tb2");
        const auto before = dir.names();

        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto saved_signal = std::signal(SIGXFSZ, SIG_IGN);
        if (c.limit_size) {
            rlimit small = saved;
            small.rlim_cur = 4096;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        const std::error_code e = gem_sikkert(dir / c.target, [&](std::ostream& o) {
            return write_text(o, long_text) && c.writer_ok;
        });
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, saved_signal);

        EXPECT_TRUE(e);
        EXPECT_EQ(read_bytes(dir / "hus.tb2"), old_bytes);
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.tb2"));
        EXPECT_EQ(dir.names(), before);
    }
}

// Who saves. Permissions bind only an ordinary user, so as root the save runs in a child that
// has become one: the pupil (nobody's id) or, for the shared-folder cases, another user.
// Not as root, only the user the test runs as can save, and cases that need two users skip.
constexpr uid_t kPupil = 65534;
constexpr uid_t kOther = 65533;
bool root() { return ::geteuid() == 0; }
uid_t pupil() { return root() ? kPupil : ::geteuid(); }

struct SaveResult {
    bool ran = false;
    FilGrund grund = FilGrund::andet;
    bool ok = false;
};

SaveResult save_as(uid_t uid, const std::string& name, const std::string& bytes)
{
    if (uid != ::geteuid() && !root()) return {};
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (uid != ::geteuid()) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) _exit(3);
        }
        const std::error_code e = gem_sikkert(name, [&](std::ostream& o) { return write_text(o, bytes); });
        const int answer[2] = {e ? 1 : 0, static_cast<int>(grund_af(e))};
        _exit(::write(fds[1], answer, sizeof answer) == sizeof answer ? 0 : 4);
    }
    ::close(fds[1]);
    int answer[2] = {0, 0};
    const bool got = ::read(fds[0], answer, sizeof answer) == sizeof answer;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got) return {};
    return {true, static_cast<FilGrund>(answer[1]), answer[0] == 0};
}

struct Node {
    std::string kind;  // "file", "link -> target", "fifo", "dir"
    std::string bytes;
    unsigned mode = 0;
    uid_t uid = 0;
    ino_t inode = 0;
    bool operator==(const Node&) const = default;
};

Node node(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        Node none;
        none.kind = "none";
        return none;
    }
    Node n;
    n.mode = st.st_mode & 07777;
    n.uid = st.st_uid;
    n.inode = st.st_ino;
    if (S_ISLNK(st.st_mode)) n.kind = "link -> " + std::filesystem::read_symlink(path).string();
    else if (S_ISFIFO(st.st_mode)) n.kind = "fifo";
    else if (S_ISDIR(st.st_mode)) n.kind = "dir";
    else if (S_ISCHR(st.st_mode)) n.kind = "device";
    else {
        n.kind = "file";
        n.bytes = read_bytes(path).value_or("?");
    }
    return n;
}

TEST(SafeSave, EachKindOfTargetIsSavedOrRefusedAsItsOwnerWouldExpect)
{
    const std::string old_bytes = "1\r\n24\r\n";
    const std::string new_bytes = "2\r\n12\r\n";
    using G = FilGrund;
    struct Case {
        const char* what;
        const char* target;      // in the folder "del" of the temporary folder
        uid_t saver;
        bool saved;              // else refused with grund, everything as it was
        G grund;
        const char* real;        // the file whose bytes change: the target, or where its link goes
        bool same_inode;         // rewritten in place rather than replaced
    };
    const uid_t other = kOther;
    const Case cases[] = {
        {"a new file", "ny.tb1", pupil(), true, G::andet, "ny.tb1", false},
        {"the pupil's own file, kept 0640", "egen.tb1", pupil(), true, G::andet, "egen.tb1", false},
        {"a read-only file", "laast.tb1", pupil(), false, G::ikke_tilladt, "", false},
        {"another user's file in the shared folder", "andens.tb1", pupil(), false, G::ikke_tilladt, "", false},
        {"the pupil's file saved by another user who may write it", "faelles.tb1", other, true, G::andet, "faelles.tb1", true},
        {"the pupil's file saved by root (a teacher)", "egen.tb1", 0, true, G::andet, "egen.tb1", false},
        {"a link to a file in another folder", "link.tb1", pupil(), true, G::andet, "../andet/maal.tb1", false},
        {"a file with a second hard link", "haard.tb1", pupil(), true, G::andet, "haard.tb1", true},
        {"a writable file in a read-only folder", "../laast/skriv.tb1", pupil(), true, G::andet, "../laast/skriv.tb1", true},
        {"a new file in a read-only folder", "../laast/ny.tb1", pupil(), false, G::ikke_tilladt, "", false},
        {"a missing folder", "borte/hus.tb1", pupil(), false, G::ingen_mappe, "", false},
        {"a folder by the name", "mappe.tb1", pupil(), false, G::en_mappe, "", false},
        {"a pipe by the name", "roer.tb1", pupil(), false, G::ikke_almindelig_fil, "", false},
        {"a link to a device", "fuld.png", pupil(), false, G::ikke_almindelig_fil, "", false},
        {"the dialog's filter as a name", "*.tb1", pupil(), false, G::navn_er_filter, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only root can give a file to another user, or save as one.
        const bool two_users = c.saver != pupil() || std::string(c.target) == "andens.tb1";
        if (two_users && !root()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": needs a second user (run as root)\n";
            continue;
        }
        TempFolder top;
        const std::string del = top / "del", andet = top / "andet", laast = top / "laast";
        for (const std::string& d : {del, andet, laast}) std::filesystem::create_directory(d);
        const auto make = [&](const std::string& path, unsigned mode, uid_t uid) {
            write_bytes(path, old_bytes);
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
            if (root()) { ASSERT_EQ(::chown(path.c_str(), uid, uid), 0); }
        };
        make(del + "/egen.tb1", 0640, pupil());
        make(del + "/laast.tb1", 0444, pupil());
        make(del + "/andens.tb1", 0644, kOther);
        make(del + "/faelles.tb1", 0666, pupil());
        make(andet + "/maal.tb1", 0600, pupil());
        make(del + "/haard.tb1", 0644, pupil());
        ASSERT_EQ(::link((del + "/haard.tb1").c_str(), (andet + "/haard2.tb1").c_str()), 0);
        make(laast + "/skriv.tb1", 0666, pupil());
        std::filesystem::create_symlink("../andet/maal.tb1", del + "/link.tb1");
        std::filesystem::create_symlink("/dev/full", del + "/fuld.png");
        std::filesystem::create_directory(del + "/mappe.tb1");
        ASSERT_EQ(::mkfifo((del + "/roer.tb1").c_str(), 0666), 0);
        // A shared folder that everyone may write in, and one that takes no new file.
        ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(del.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(andet.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(laast.c_str(), 0555), 0);

        std::map<std::string, Node> before;
        for (const std::string& d : {del, andet, laast})
            for (const auto& e : std::filesystem::directory_iterator(d)) before[e.path()] = node(e.path());

        const SaveResult r = save_as(c.saver, del + "/" + c.target, new_bytes);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.ok, c.saved);
        if (!c.saved) { EXPECT_EQ(static_cast<int>(r.grund), static_cast<int>(c.grund)); }

        // Nothing but the real file changed, and nothing new appeared, temporaries included.
        std::map<std::string, Node> after;
        for (const std::string& d : {del, andet, laast})
            for (const auto& e : std::filesystem::directory_iterator(d)) after[e.path()] = node(e.path());
        const std::string real = c.saved ? std::filesystem::weakly_canonical(del + "/" + c.real).string() : "";
        for (auto& [path, n] : after) {
            if (path != real) {
                if (before.count(path)) {
                    // The other name of a hard link sees the new bytes too.
                    if (std::string(c.target) == "haard.tb1" && path == andet + "/haard2.tb1") continue;
                    EXPECT_EQ(n, before[path]) << path;
                }
                continue;
            }
            EXPECT_EQ(n.bytes, new_bytes) << path;
            if (!before.count(path)) continue;  // a new file
            // Mode and owner are kept whoever saves, and in place means the very same file.
            EXPECT_EQ(n.mode, before[path].mode) << path;
            EXPECT_EQ(n.uid, before[path].uid) << path;
            if (c.same_inode) { EXPECT_EQ(n.inode, before[path].inode) << path; }
        }
        std::size_t new_names = 0;
        for (const auto& [path, n] : after) new_names += before.count(path) ? 0 : 1;
        EXPECT_EQ(new_names, c.saved && !before.count(real) ? 1u : 0u);
        if (std::string(c.target) == "haard.tb1") { EXPECT_EQ(read_bytes(andet + "/haard2.tb1"), new_bytes); }
        ::chmod(laast.c_str(), 0755);
    }
}

// The whole file in one read: byte by byte would take seconds in the sanitizer build.
std::string whole_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path, ec)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

TEST(SafeSave, AKilledSaveLeavesTheOldOrTheNewFileWholeAndNoTemporary)
{
    // Two pictures of 4 MB each, saved over each other until the saver is killed at a
    // random moment; forty times.
    TempFolder dir;
    const std::string name = dir / "stor.tb2";
    const std::string a(4 << 20, 'a'), b(4 << 20, 'b');
    ASSERT_FALSE(gem_sikkert(name, [&](std::ostream& o) { return write_text(o, a); }));
    std::mt19937 rng(15);
    int old_seen = 0, new_seen = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                (void)gem_sikkert(name, [&](std::ostream& o) { return write_text(o, i % 2 ? a : b); });
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string bytes = whole_file(name);
        ASSERT_TRUE(bytes == a || bytes == b) << "round " << round;
        (bytes == a ? old_seen : new_seen)++;
        // A named temporary can be left only in the moment between its name and the rename,
        // and the next save removes it.
        EXPECT_LE(dir.names().size(), 2u) << "round " << round;
    }
    ASSERT_FALSE(gem_sikkert(name, [&](std::ostream& o) { return write_text(o, a); }));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"stor.tb2"});
    std::cout << "killed 40 times: " << old_seen << " times a, " << new_seen << " times b\n";
}

}  // namespace
}  // namespace trelvo::files
