#include "platform/safe_file.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct SafeFile : testing::Test {
    SafeFile() { WriteFile(target, "old"); }

    auto fileCount() const { return std::distance(fs::directory_iterator(folder.path()), {}); }

    ScratchFolder folder;
    fs::path target = folder / "measurement.KWF";
};

TEST_F(SafeFile, FailedReplacementLeavesTheOldFileWhole)
{
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{100, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool replaced = replaceFile(target, ByteArray(200, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(FileContents(target), "old");
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(SafeFile, ReplacesWhatALinkNamesAndKeepsItsPermissions)
{
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(target, ownerOnly);
    fs::create_symlink(target, folder / "link");

    EXPECT_TRUE(replaceFile(folder / "link", asBytes("new")));
    EXPECT_EQ(FileContents(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), ownerOnly);
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(fileCount(), 2);
}

TEST_F(SafeFile, RefusesWhatIsNoFile)
{
    EXPECT_FALSE(ReplacementFile(folder.path()).created());
    EXPECT_FALSE(ReplacementFile(folder / "missing/file").created());
    EXPECT_FALSE(ReplacementFile("/dev/null").created());
    EXPECT_FALSE(readFile(folder.path()));
    EXPECT_FALSE(readFile(target, 2));
}

}  // namespace
