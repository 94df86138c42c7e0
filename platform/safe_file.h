// Writing files so that a failure, a killed program or a crash of the system leaves the old one whole.
#pragma once

#include "platform/bytes.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

/// A new, empty file beside the target. It is written by its `path()` and takes the target's place at `commit()`;
/// without a commit it is removed. Such files that saves into the same folder left when their process was killed are
/// removed first; those of processes that may still run are not touched.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::filesystem::path& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    /// False when the folder takes no new file, or the target is write-protected or no ordinary file.
    bool created() const { return !m_path.empty(); }
    /// Why the file could not be made or could not take the target's place; empty while nothing failed.
    std::error_code error() const { return m_error; }

    /// Has the target's extension.
    const std::filesystem::path& path() const { return m_path; }

    /// Flushes the file, which its writer must have closed, to the disk and renames it over the target. The rename
    /// alone keeps a killed program from leaving a part of a file; the flush is for a crash of the system or a power
    /// cut, after which the disk might otherwise hold the new name without all of its contents.
    [[nodiscard]] bool commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_path;
    int m_lock = -1;  ///< Held open, and locked, while the file is ours.
    int m_slot = -1;  ///< Where an end at once finds the file; -1 when it does not.
    std::error_code m_error;
};

/// Removes the files of the replacements that have not taken their target's place, for an end at once that leaves
/// their destructors out. Does only what is safe in a signal handler.
void removeUnfinishedReplacements();

/// While one lives, `ReplacementFile::commit()` hands the flush and the rename to a thread of their own and returns
/// true at once: for an end that has little time, and more to do meanwhile than to wait for the disk.
/// `finishCommits` says how they went.
class CommitsBeside {
public:
    CommitsBeside();
    ~CommitsBeside();
    CommitsBeside(const CommitsBeside&) = delete;
    CommitsBeside& operator=(const CommitsBeside&) = delete;
};

/// A commit handed to a thread that did not take its target's place.
struct UnfinishedCommit {
    std::filesystem::path target;
    std::error_code reason;  ///< `std::errc::timed_out` for one that the disk held up past the deadline
};

/// Waits for the commits handed to threads, until `deadline` at most, and returns those that failed. One that has not
/// been renamed by then never is: its file is removed, and the target stays as it was.
std::vector<UnfinishedCommit> finishCommits(std::chrono::steady_clock::time_point deadline);

/// Makes `contents` the whole of the file, through a `ReplacementFile`. Where that fails, `reason` says why.
[[nodiscard]] bool replaceFile(const std::filesystem::path& target, ByteView contents,
                               std::error_code* reason = nullptr);

/// The whole of an ordinary file; nothing when it cannot be read or holds more than `limit` bytes.
std::optional<ByteArray> readFile(const std::filesystem::path& path, std::size_t limit = std::size_t{1} << 30);

/// The error of the last call to the system, an input or output error where it left none.
std::error_code lastError();

/// Returns when what was written to a file or folder is on the disk.
bool syncFile(const std::filesystem::path& path);

}  // namespace platform
