// Reads the records of a recording file into curves. It trusts nothing in them, and knows nothing of windows.
#pragma once

#include "kw47/wave_records.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

/// A recording file that is open for reading; there can be one at a time. Past its end, all that is read is 0 or empty.
class RecordingInput {
public:
    explicit RecordingInput(const std::filesystem::path& path);
    ~RecordingInput();
    RecordingInput(const RecordingInput&) = delete;
    RecordingInput& operator=(const RecordingInput&) = delete;

    /// The file could not be opened, or something was read past its end.
    bool stopped() const { return m_stopped; }
    std::int64_t position() const { return m_position; }

    int byte();
    std::int32_t integer(int size);
    std::string text();
    double real();

private:
    int m_handle = 0;
    bool m_stopped;
    std::int64_t m_position = 0;
};

/// A text of the file has at most this many characters before its terminator.
inline constexpr std::size_t KwrLongestText = 255;

/// Reads the signature and the format bytes.
bool KwrCheckHeader(RecordingInput& input);

enum class KwrParseEnd {
    Read,  ///< the end of the recording or of the file, or `goOn` said no
    Cut,   ///< a channel was full, and the file holds levels that it could not take
    OutOfMemory,
};

/// Zero bytes in a row, where records are due, at which the recording ends (see `KwrParseTags`).
inline constexpr int KwrZeroRunEnd = 4096;

/// Applies the records to the channels, of which there is at least one, up to the end of the recording or of the file.
/// `goOn` is asked between cycles and before a record that takes time, but never within a change of scale.
///
/// A run of `KwrZeroRunEnd` zero bytes where records are due is where the written data end: the recorder writes no tag
/// 0, and flushes after every cycle, so only a crash leaves them, as a tail that the file system had made room for. The
/// stray zero bytes of a shorter run are skipped.
KwrParseEnd KwrParseTags(RecordingInput& input, std::span<WaveDataRecord* const> channels,
                         const std::function<bool()>& goOn);
