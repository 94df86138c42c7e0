#include "platform/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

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

bool mayReplace(const fs::path& target)
{
    std::error_code error;
    const auto type = fs::status(target, error).type();
    if (type == fs::file_type::not_found)
        return target.has_filename();
    return type == fs::file_type::regular && access(target.c_str(), W_OK) == 0;
}

fs::path createBeside(const fs::path& target)
{
    constexpr int Attempts = 1000;
    const std::string stem = ".saving-" + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        fs::path path = target.parent_path() / (stem + std::to_string(attempt) + target.extension().string());
        if (const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); file >= 0) {
            close(file);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

}  // namespace

ReplacementFile::ReplacementFile(const fs::path& target) : m_target(realTarget(target))
{
    if (mayReplace(m_target))
        m_path = createBeside(m_target);
}

ReplacementFile::~ReplacementFile()
{
    if (created())
        unlink(m_path.c_str());
}

bool ReplacementFile::commit()
{
    if (!created() || !syncFile(m_path))
        return false;
    std::error_code error;
    if (const auto old = fs::status(m_target, error); fs::exists(old))
        fs::permissions(m_path, old.permissions(), error);  // Not every file system has them.
    fs::rename(m_path, m_target, error);
    if (error)
        return false;
    m_path.clear();
    syncFile(m_target.parent_path());
    return true;
}

bool replaceFile(const fs::path& target, ByteView contents)
{
    ReplacementFile replacement(target);
    if (!replacement.created())
        return false;
    std::ofstream file(replacement.path(), std::ios::binary);
    file << asText(contents);
    file.close();
    return file.good() && replacement.commit();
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
