// Opening for reading only what reading can finish: each kind of name that is no regular file
// of a sensible size is refused at once, before a byte is read, with its reason.

#include "files/bounded_read.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/file_reason.h"
#include "tests/support/temp_folder.h"

namespace trelvo::files {
namespace {

constexpr std::uint64_t kLimit = 1 << 20;

// As root every file is readable, so the unreadable case runs in a child that has become an
// ordinary user; it answers with the reason by its exit status.
int open_as_ordinary_user(const std::string& path)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(100);
        LaestFil f;
        const std::error_code e = f.aabn(path, kLimit);
        _exit(e ? static_cast<int>(grund_af(e, true)) : 99);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BoundedRead, OnlyARegularFileOfASensibleSizeIsOpened)
{
    TempFolder dir;
    write_bytes(dir / "hus.tb1", "1\r\n24\r\n");
    write_bytes(dir / "stor.tb1", "1\r\n24\r\n");
    ASSERT_EQ(::truncate((dir / "stor.tb1").c_str(), off_t{100} * 1000 * 1000 * 1000), 0);
    std::filesystem::create_directory(dir.path() / "mappe.tb1");
    ASSERT_EQ(::mkfifo((dir / "roer.tb1").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "nul.tb1");
    std::filesystem::create_symlink(dir / "hus.tb1", dir.path() / "link.tb1");

    using G = FilGrund;
    const struct {
        const char* name;
        bool opens;
        G grund;
    } cases[] = {
        {"hus.tb1", true, G::andet},
        {"link.tb1", true, G::andet},
        {"stor.tb1", false, G::for_stor},
        {"mappe.tb1", false, G::en_mappe},
        {"roer.tb1", false, G::ikke_almindelig_fil},  // would wait for a writer for ever
        {"nul.tb1", false, G::ikke_almindelig_fil},   // would never end
        {"borte.tb1", false, G::findes_ikke},
        {"borte/hus.tb1", false, G::findes_ikke},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaestFil f;
        const std::error_code e = f.aabn(dir / c.name, kLimit);
        EXPECT_EQ(!e, c.opens) << e.message();
        if (e) {
            EXPECT_EQ(grund_af(e, true), c.grund);
        } else {
            std::string bytes(64, '\0');
            f.stroem().read(bytes.data(), 64);
            EXPECT_EQ(bytes.substr(0, static_cast<std::size_t>(f.stroem().gcount())), "1\r\n24\r\n");
        }
    }

    // A file without read permission, for a user who is not its owner.
    write_bytes(dir / "hemmelig.tb1", "1\r\n24\r\n");
    ASSERT_EQ(::chmod((dir / "hemmelig.tb1").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    if (::geteuid() != 0) {
        GTEST_SKIP() << "the unreadable file needs another user (run as root)";
    }
    EXPECT_EQ(open_as_ordinary_user(dir / "hemmelig.tb1"), static_cast<int>(G::ikke_tilladt));
}

}  // namespace
}  // namespace trelvo::files
