#include "platform/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

/// Saving to a symbolic link replaces the file that it names, not the link.
fs::path realTarget(const fs::path& target)
{
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(target, error), error);
    return error ? target : resolved;
}

/// Why the target cannot be replaced; nothing when it can.
std::optional<std::error_code> whyNotReplaceable(const fs::path& target)
{
    std::error_code error;
    const auto type = fs::status(target, error).type();
    if (type == fs::file_type::not_found)
        return target.has_filename() ? std::nullopt : std::optional(std::make_error_code(std::errc::is_a_directory));
    if (type == fs::file_type::directory)
        return std::make_error_code(std::errc::is_a_directory);
    if (type != fs::file_type::regular)
        return std::make_error_code(std::errc::invalid_argument);
    if (access(target.c_str(), W_OK) != 0)
        return lastError();
    return std::nullopt;
}

constexpr int Attempts = 1000;
constexpr std::string_view Prefix = ".saving-";

/// The name of a file beside a target with `extension`, by its process and the number of its attempt.
std::string replacementName(pid_t process, int attempt, const std::string& extension)
{
    return std::string(Prefix) + std::to_string(process) + "-" + std::to_string(attempt) + extension;
}

/// The process whose save gave a file this name; nothing for a name that no save gives.
std::optional<pid_t> replacementProcess(const fs::path& name)
{
    const std::string text = name.string();
    if (!text.starts_with(Prefix))
        return std::nullopt;
    const char* const end = text.data() + text.size();
    pid_t process = 0;
    const auto [dash, processRead] = std::from_chars(text.data() + Prefix.size(), end, process);
    int attempt = 0;
    const auto attemptRead = dash == end ? std::errc::invalid_argument : std::from_chars(dash + 1, end, attempt).ec;
    // Read back, as digits alone do not make the name: "-01" or "-0.KWF.bak" are none of ours.
    if (processRead != std::errc() || attemptRead != std::errc() || process <= 0 || attempt < 0 ||
        attempt >= Attempts || replacementName(process, attempt, name.extension().string()) != text)
        return std::nullopt;
    return process;
}

/// Only a process that does not exist is gone. One that belongs to another user, or that took the number of a process
/// that has ended, counts as running.
bool hasEnded(pid_t process)
{
    return kill(process, 0) != 0 && errno == ESRCH;
}

/// Removes the file if it is an ordinary one of this user that no process holds locked. A save holds its file locked,
/// which covers the processes that this one cannot see: those of another machine or container. A file that cannot be
/// locked is kept. Only calls that are safe in a signal handler.
void removeIfUnheld(const char* path)
{
    const int file = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return;
    struct stat opened = {};
    struct stat named = {};
    if (fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(file, LOCK_EX | LOCK_NB) == 0 && lstat(path, &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)  // The name still stands for the file that was locked.
        unlink(path);
    close(file);
}

/// Removes the files of saves into `folder` whose process was killed before it could remove them. Their names hold
/// their process, so that no later save would ever take them up.
void removeLeftovers(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (const auto process = replacementProcess(entry->path().filename()); process && hasEnded(*process))
            removeIfUnheld(entry->path().c_str());
}

/// The replacement files that live, for an end at once. A signal handler may neither allocate nor lock, so the names
/// are kept in fixed buffers, and a slot's state says whether its name may be read. A save takes one slot; a few are
/// for saves that another one interrupts.
///
/// A name is there before its file is made, so that an end in between leaves no empty file. Until it is made, the name
/// may also stand for a file of another process of the same number, in another container: such a file is removed only
/// where nobody holds it locked.
enum SlotState { FreeSlot, SlotBeingFilled, NamedSlot, FilledSlot };

struct UnfinishedFile {
    std::atomic<int> state{FreeSlot};
    std::array<char, PATH_MAX> path{};
};

std::array<UnfinishedFile, 4> UnfinishedFiles;

/// The slot that holds the name now, of a file that is still to be made; -1 when none is free, or the name is too
/// long.
int rememberUnfinished(const fs::path& path)
{
    if (path.native().size() >= PATH_MAX)
        return -1;
    for (std::size_t slot = 0; slot < UnfinishedFiles.size(); ++slot) {
        UnfinishedFile& file = UnfinishedFiles[slot];
        if (int free = FreeSlot; file.state.compare_exchange_strong(free, SlotBeingFilled)) {
            std::memcpy(file.path.data(), path.c_str(), path.native().size() + 1);
            file.state = NamedSlot;
            return static_cast<int>(slot);
        }
    }
    return -1;
}

/// Once the file has been renamed or removed: an end between the two only misses a name that is gone.
void forgetUnfinished(int slot)
{
    if (slot >= 0)
        UnfinishedFiles[static_cast<std::size_t>(slot)].state = FreeSlot;
}

/// Once the file of the slot's name has been made, by this process.
void madeUnfinished(int slot)
{
    if (slot >= 0)
        UnfinishedFiles[static_cast<std::size_t>(slot)].state = FilledSlot;
}

/// A new file, held locked while it lives, and the slot in which an end at once finds it.
struct Created {
    fs::path path;
    int file;
    int slot;
};

std::optional<Created> createBeside(const fs::path& target, std::error_code& reason)
{
    reason = std::make_error_code(std::errc::file_exists);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        fs::path path = target.parent_path() / replacementName(getpid(), attempt, target.extension().string());
        const int slot = rememberUnfinished(path);
        if (const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); file >= 0) {
            madeUnfinished(slot);
            flock(file, LOCK_EX | LOCK_NB);  // Fails only where there are no locks, and there nothing is removed.
            return Created{std::move(path), file, slot};
        }
        const std::error_code error = lastError();
        forgetUnfinished(slot);  // The name is another's, or was never made.
        if (error != std::errc::file_exists) {
            reason = error;
            break;
        }
    }
    return std::nullopt;
}

/// Readies a written file to take the target's place: on the disk, with the target's permissions. The reason where the
/// disk does not take it.
std::error_code readyToRename(const fs::path& path, const fs::path& target)
{
    if (!syncFile(path))
        return lastError();
    std::error_code error;
    if (const auto old = fs::status(target, error); fs::exists(old))
        fs::permissions(path, old.permissions(), error);  // Not every file system has them.
    return {};
}

/// A flush and a rename on a thread of their own, and what came of them. Once the rename has been given up, the
/// thread leaves the file alone. The fields after `slot` are guarded by `CommitsLock`.
struct CommitBeside {
    fs::path path;
    fs::path target;
    int lock;
    int slot;
    bool renamed = false;
    bool givenUp = false;
    bool done = false;  ///< with the folder flushed too
    std::error_code error;
};

std::mutex CommitsLock;
std::condition_variable CommitsDone;
std::vector<std::shared_ptr<CommitBeside>> Commits;
/// How many `CommitsBeside` live; only the thread of the event loop makes them.
int CommitsBesideCount = 0;

void commitOnThread(const std::shared_ptr<CommitBeside>& commit)
{
    std::error_code error = readyToRename(commit->path, commit->target);
    bool renamed = false;
    bool givenUp = false;
    {
        // Under the lock, so that a rename cannot come after the end has given it up and removed the file, and so that
        // an end that finds the error told finds the file removed too: it may end the process at once.
        const std::scoped_lock hold(CommitsLock);
        givenUp = commit->givenUp;
        if (!givenUp && !error)
            fs::rename(commit->path, commit->target, error);
        renamed = commit->renamed = !givenUp && !error;
        commit->error = error;
        if (!renamed && !givenUp) {
            unlink(commit->path.c_str());
            forgetUnfinished(commit->slot);
        }
    }
    if (renamed) {
        forgetUnfinished(commit->slot);
        syncFile(commit->target.parent_path());
    }
    close(commit->lock);
    // Told under the lock, so that the waiter cannot go on, and the process end, while the thread still touches it.
    const std::scoped_lock hold(CommitsLock);
    commit->done = true;
    CommitsDone.notify_all();
}

}  // namespace

std::error_code lastError()
{
    return {errno != 0 ? errno : EIO, std::system_category()};
}

ReplacementFile::ReplacementFile(const fs::path& target) : m_target(realTarget(target))
{
    if (const auto refused = whyNotReplaceable(m_target)) {
        m_error = *refused;
        return;
    }
    removeLeftovers(m_target.parent_path());  // First, as they may fill the disk.
    if (auto created = createBeside(m_target, m_error)) {
        m_path = std::move(created->path);
        m_lock = created->file;
        m_slot = created->slot;
        m_error.clear();
    }
}

ReplacementFile::~ReplacementFile()
{
    if (created())
        unlink(m_path.c_str());
    forgetUnfinished(m_slot);
    if (m_lock >= 0)
        close(m_lock);
}

bool ReplacementFile::commit()
{
    if (!created())
        return false;
    if (CommitsBesideCount > 0) {
        auto commit = std::make_shared<CommitBeside>(
            CommitBeside{std::exchange(m_path, {}), m_target, std::exchange(m_lock, -1), std::exchange(m_slot, -1)});
        {
            const std::scoped_lock hold(CommitsLock);
            Commits.push_back(commit);
        }
        try {
            std::thread(commitOnThread, commit).detach();
        } catch (const std::system_error&) {
            commitOnThread(commit);  // no thread to be had: the caller waits for the disk after all
        }
        return true;
    }
    if ((m_error = readyToRename(m_path, m_target)))
        return false;
    std::error_code error;
    fs::rename(m_path, m_target, error);
    if (error) {
        m_error = error;
        return false;
    }
    m_path.clear();
    forgetUnfinished(std::exchange(m_slot, -1));
    close(std::exchange(m_lock, -1));
    syncFile(m_target.parent_path());
    return true;
}

void removeUnfinishedReplacements()
{
    for (UnfinishedFile& file : UnfinishedFiles) {
        if (const int state = file.state.load(); state == FilledSlot)
            unlink(file.path.data());
        else if (state == NamedSlot)
            removeIfUnheld(file.path.data());
    }
}

CommitsBeside::CommitsBeside()
{
    ++CommitsBesideCount;
}

CommitsBeside::~CommitsBeside()
{
    --CommitsBesideCount;
}

std::vector<UnfinishedCommit> finishCommits(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock hold(CommitsLock);
    CommitsDone.wait_until(
        hold, deadline, [] { return std::ranges::all_of(Commits, [](const auto& commit) { return commit->done; }); });
    std::vector<UnfinishedCommit> failed;
    for (const auto& commit : std::exchange(Commits, {})) {
        if (commit->renamed)
            continue;  // its folder may still be on its way to the disk, which the new name does not wait for
        if (!commit->done && !commit->error) {
            commit->givenUp = true;
            unlink(commit->path.c_str());
            forgetUnfinished(commit->slot);
            commit->error = std::make_error_code(std::errc::timed_out);
        }
        failed.push_back({commit->target, commit->error});
    }
    return failed;
}

bool replaceFile(const fs::path& target, ByteView contents, std::error_code* reason)
{
    ReplacementFile replacement(target);
    std::error_code error = replacement.error();
    if (replacement.created()) {
        errno = 0;
        std::ofstream file(replacement.path(), std::ios::binary);
        file << asText(contents);
        file.close();
        if (!file.good())
            error = lastError();  // the stream keeps no reason, but the call that failed left it
        else if (replacement.commit())
            return true;
        else
            error = replacement.error();
    }
    if (reason)
        *reason = error;
    return false;
}

std::optional<ByteArray> readFile(const fs::path& path, std::size_t limit)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error || size > limit)
        return std::nullopt;
    ByteArray contents(size);
    if (!std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(contents.data()), std::ssize(contents)))
        return std::nullopt;
    return contents;
}

bool syncFile(const fs::path& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool synced = fsync(file) == 0 || errno == EINVAL;  // EINVAL: the file system has no such thing
    close(file);
    return synced;
}

}  // namespace platform
