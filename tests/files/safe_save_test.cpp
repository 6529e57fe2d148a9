// Saving through a temporary file: a failure at any step keeps the old file's bytes and
// leaves nothing behind. Failures are made in ways that hold for root too, since CI may
// run as root, where permissions stop no write.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace trelvo::files
