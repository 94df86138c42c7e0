/*
 * Checks that a file is replaced whole or not at all, and that saves cut short are cleaned up. A
 * save writes its own file beside the target and then renames it over the target, so the tests
 * look at both the target's contents and the names left in the folder. Saves that must be killed
 * or held up run in a forked process, which SaveInAnotherProcess steers through two pipes. The
 * SafeFile fixture gives each test a fresh folder with one old file.
 */
#include "platform/safe_file.h"
#include "platform/termination.h"
#include "tests/basics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

/// A save in a process of its own, which has written its file and waits before the rename.
class SaveInAnotherProcess {
public:
    /// `catching`: the process answers a request to end as the program does, in order and within the grace.
    SaveInAnotherProcess(const fs::path& target, const std::string& contents, bool catching = false)
    {
        // Through m_written the child tells that its file is there, and through m_go the parent
        // lets it carry on to the rename.
        if (pipe(m_written) != 0 || pipe(m_go) != 0)
            throw std::runtime_error("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            if (catching)
                platform::catchTermination([] {});
            // _exit leaves at once, so the child does not go on to run the remaining tests or the
            // exit handlers copied from the parent.
            _exit(save(target, contents));
        }
        char created = 0;
        // Blocks until the child has written its file, so a test can count on finding it once the
        // constructor returns. A byte of 0 means that the file could not be created.
        if (m_pid < 0 || read(m_written[0], &created, 1) != 1 || !created)
            throw std::runtime_error("the save in another process did not begin");
    }
    ~SaveInAnotherProcess()
    {
        // Once the child has been waited for, m_pid is 0, and a signal to 0 would go to the whole
        // process group.
        if (m_pid > 0)
            kill();
        for (const int end : {m_written[0], m_written[1], m_go[0], m_go[1]})
            close(end);
    }
    SaveInAnotherProcess(const SaveInAnotherProcess&) = delete;
    SaveInAnotherProcess& operator=(const SaveInAnotherProcess&) = delete;

    pid_t pid() const { return m_pid; }

    /// As a user kills the program in the middle of a save.
    void kill()
    {
        ::kill(m_pid, SIGKILL);
        // Waiting makes sure that the process is gone on return, since a later save removes only
        // the files of processes that have ended.
        waitpid(std::exchange(m_pid, 0), nullptr, 0);
    }

    /// The status with which it ends; -1 when a signal ended it.
    int waitForEnd()
    {
        int status = 0;
        waitpid(std::exchange(m_pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// True when the rename succeeded.
    bool finish()
    {
        int status = 0;
        // The byte ends the child's wait in save, and its status is 0 when commit returned true.
        return write(m_go[1], "g", 1) == 1 && waitpid(std::exchange(m_pid, 0), &status, 0) > 0 && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

private:
    // Runs in the child and gives its exit status: 0 when the rename succeeded, 1 when it failed,
    // 2 for a broken pipe and 3 for an exception, which must not reach the test runner's copy in
    // the child.
    int save(const fs::path& target, const std::string& contents) noexcept
    {
        try {
            ReplacementFile replacement(target);
            // The stream is a temporary, closed at the end of this statement, so the contents are
            // in the file before the parent is told.
            std::ofstream(replacement.path(), std::ios::binary) << contents;
            const char created = replacement.created() ? 1 : 0;
            char go = 0;
            if (write(m_written[1], &created, 1) != 1 || read(m_go[0], &go, 1) != 1)
                return 2;
            return replacement.commit() ? 0 : 1;
        } catch (...) {
            return 3;
        }
    }

    int m_written[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_pid = 0;
};

/// The number of a process that has ended.
pid_t GonePid()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its number and would look like an
    // existing process.
    waitpid(pid, nullptr, 0);
    return pid;
}

struct SafeFile : testing::Test {
    SafeFile() { WriteFile(target, "old"); }

    // Counts links and folders as well, so whatever a save leaves behind changes the number.
    auto fileCount() const { return std::distance(fs::directory_iterator(folder.path()), {}); }

    std::set<std::string> names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.insert(entry.path().filename());
        return names;
    }

    // Must stay before target, which is built from it.
    ScratchFolder folder;
    fs::path target = folder / "measurement.KWF";
};

TEST_F(SafeFile, FailedReplacementLeavesTheOldFileWhole)
{
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard one stays, as an ordinary process could not raise
    // it again.
    const rlimit fullDisk{100, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write fail with an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    std::error_code reason;
    const bool replaced = replaceFile(target, ByteArray(200, 'x'), &reason);
    // Put back before the checks, whose output may itself go to a file longer than 100 bytes.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(reason, std::errc::file_too_large) << "what the system says when the file may not grow";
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
    // The target and the link, and no file of the save.
    EXPECT_EQ(fileCount(), 2);
}

/// For an end with little time, the flush and the rename go on beside it, and the end hears what came of them.
TEST_F(SafeFile, ACommitBesideReplacesItsTargetOrSaysWhyNot)
{
    const auto later = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    {
        const CommitsBeside beside;
        EXPECT_TRUE(replaceFile(target, asBytes("new")));
    }
    // Waits for the commit handed over above, so the contents may be read only after it.
    EXPECT_THAT(finishCommits(later), testing::IsEmpty());
    EXPECT_EQ(FileContents(target), "new");

    {
        const CommitsBeside beside;
        ReplacementFile replacement(target);
        WriteFile(replacement.path(), "newer");
        // A folder that holds a file takes the target's place meanwhile, and no rename can replace it.
        fs::remove(target);
        // Done after the replacement was created, when the target was still a file; a folder would
        // have been refused at the start.
        fs::create_directory(target);
        WriteFile(target / "inside", "");
        EXPECT_TRUE(replacement.commit()) << "It is only handed over.";
    }
    const auto unfinished = finishCommits(later);
    ASSERT_EQ(unfinished.size(), 1U);
    EXPECT_EQ(unfinished.front().target.filename(), target.filename());
    EXPECT_THAT(unfinished.front().reason, testing::AnyOf(std::make_error_code(std::errc::is_a_directory),
                                                          std::make_error_code(std::errc::directory_not_empty)));
    EXPECT_EQ(names(), std::set<std::string>{"measurement.KWF"}) << "Nothing is left beside it.";
    EXPECT_THAT(finishCommits(later), testing::IsEmpty()) << "Each is told once.";
}

TEST_F(SafeFile, RefusesWhatIsNoFile)
{
    EXPECT_FALSE(ReplacementFile(folder.path()).created());
    EXPECT_FALSE(ReplacementFile(folder / "missing/file").created());
    EXPECT_FALSE(ReplacementFile("/dev/null").created());
    EXPECT_FALSE(readFile(folder.path()));
    // The target holds 3 bytes, one more than the limit given.
    EXPECT_FALSE(readFile(target, 2));

    // Each with the reason that the caller reports.
    const std::pair<fs::path, std::errc> cases[] = {
        {folder.path(), std::errc::is_a_directory},
        {folder / "missing/file", std::errc::no_such_file_or_directory},
        {"/dev/null", std::errc::invalid_argument},
    };
    for (const auto& [path, expected] : cases) {
        std::error_code reason;
        EXPECT_FALSE(replaceFile(path, asBytes("new"), &reason));
        EXPECT_EQ(reason, expected) << path;
    }
}

TEST_F(SafeFile, ALaterSaveRemovesWhatASaveKilledPartWayLeft)
{
    // SIGKILL leaves the process no chance to tidy up, so its file stays.
    SaveInAnotherProcess(target, std::string(std::size_t{1} << 20, 'n')).kill();
    ASSERT_EQ(fileCount(), 2) << "the killed save left its file";
    EXPECT_EQ(FileContents(target), "old");

    // A save under another name in the same folder is enough to clear it away.
    EXPECT_TRUE(replaceFile(folder / "other.KWF", asBytes("other")));
    EXPECT_THAT(names(), testing::ElementsAre("measurement.KWF", "other.KWF"));
}

TEST_F(SafeFile, ASaveThatTheEndsGraceCutsShortLeavesNothingBesideItsTarget)
{
    // Written, and waiting where a flush to a slow disk would: the event loop does not run, and the alarm ends it.
    SaveInAnotherProcess save(target, std::string(std::size_t{1} << 20, 'n'), true);
    ASSERT_EQ(fileCount(), 2);
    ::kill(save.pid(), SIGTERM);
    // An orderly exit with status 143, which waitForEnd tells apart from death by the signal
    // itself, for which it gives -1.
    EXPECT_EQ(save.waitForEnd(), 128 + SIGTERM);
    EXPECT_THAT(names(), testing::ElementsAre("measurement.KWF"));
    EXPECT_EQ(FileContents(target), "old");
}

TEST_F(SafeFile, RemovesOnlyTheLeftoversOfOurOwnSavesWhoseProcessHasGone)
{
    SaveInAnotherProcess running(folder / "running.KWF", "running");
    const std::string gone = ".saving-" + std::to_string(GonePid());
    // The form is .saving-, the process number, a dash, a number from 0 to 999 without leading
    // zeros, and an extension or none. The names kept below each depart from it or belong to the
    // running save.
    const std::vector<std::string> leftovers{gone + "-0.KWF", gone + "-1", gone + "-999.ini"};
    for (const auto& name : leftovers)
        WriteFile(folder / name, "left over");

    // Names that no save gives, a running save's, and files of gone saves that are no ordinary file of ours or are
    // held by a process that this one cannot see.
    for (const auto& name : {gone + "-0.KWF.bak", gone + ".KWF", gone + "-01.KWF", gone + "-0x.KWF", gone + "--3.KWF",
                             gone + "-1000.KWF", gone.substr(1) + "-0.KWF", std::string(".saving--5-0.KWF"),
                             ".saving-" + std::to_string(running.pid()) + "-7.KWF"})
        WriteFile(folder / name, "kept");
    fs::create_directory(folder / (gone + "-2.KWF"));
    fs::create_symlink(target, folder / (gone + "-3.KWF"));
    WriteFile(folder / (gone + "-4.KWF"), "a process that we cannot see holds it");
    const int holder = open((folder / (gone + "-4.KWF")).c_str(), O_RDONLY | O_CLOEXEC);
    // The lock belongs to this open file, so the save further down meets it even though it runs in
    // the same process. It lasts until holder is closed, which must come after that save.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    // Only root may give a file to another user, so this case is left out for others.
    if (geteuid() == 0) {
        WriteFile(folder / (gone + "-5.KWF"), "another user's");
        ASSERT_EQ(chown((folder / (gone + "-5.KWF")).c_str(), 65534, 65534), 0);
    }
    const int ownFile =
        open((folder / (".saving-" + std::to_string(running.pid()) + "-0.KWF")).c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(flock(ownFile, LOCK_EX | LOCK_NB), 0) << "a save holds its file, for those who cannot see its process";
    close(ownFile);
    // Taken before the save: all that is there, less the three leftovers. Replacing the target
    // adds no name to it.
    std::set<std::string> kept = names();
    for (const auto& name : leftovers)
        ASSERT_EQ(kept.erase(name), 1);

    EXPECT_TRUE(replaceFile(target, asBytes("new")));
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(FileContents(target), "new");
    // Comes after the names are compared, as this rename changes them. It succeeds only if the
    // cleaning left the running save's file alone.
    EXPECT_TRUE(running.finish());
    EXPECT_EQ(FileContents(folder / "running.KWF"), "running");
    close(holder);
}

}  // namespace
