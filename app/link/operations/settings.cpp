/*
 * Moves the repeat and result settings of the three repeating kinds between the table in memory
 * and one section of the settings file. Reading and writing share the same keys and word tables,
 * so a changed word or prefix has to suit files that are already stored. On reading, an unknown
 * word gives way to a default and a count is forced into its range. Writing stores the values as
 * they stand.
 */
#include "app/link/operations/settings.h"

#include "platform/numbers.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

constexpr std::string_view Section = "Transfer";

// By value.
constexpr std::string_view KindPrefixes[] = {"Screen", "Waveform", "Meter", ""};
constexpr std::string_view RepeatWords[] = {"Single", "Continuous"};
constexpr std::string_view ResultWords[] = {"New", "Overwrite", "Record"};
constexpr std::string_view MultipleWords[] = {"No", "Yes"};
// These catch a missing entry but not two in the wrong order, which would give stored words
// another meaning.
static_assert(std::size(KindPrefixes) == static_cast<std::size_t>(TransferKind::Count), "a prefix for each kind");
static_assert(std::size(RepeatWords) == static_cast<std::size_t>(RepeatMode::Count), "a word for each mode");
static_assert(std::size(ResultWords) == static_cast<std::size_t>(ResultMode::Count), "a word for each mode");

constexpr TransferKind StoredKinds[] = {TransferKind::Screen, TransferKind::Waveform, TransferKind::Meter};
static_assert(std::size(StoredKinds) == RepeatingKinds, "each kind that repeats");

// Entries stand in the order of `TransferKind`, and a field left out keeps the default of
// `TransferSettings`. The 300 of the meter has no effect until its mode is changed to `Single`.
constexpr TransferTable DefaultTransfers = {{{
    {.NewMode = ResultMode::Overwrite, .Multiple = false},
    {.NewMode = ResultMode::Overwrite},
    {.AcqMode = RepeatMode::Continuous, .AcqTimes = 300, .NewMode = ResultMode::Overwrite},
}}};

std::string keyOf(TransferKind kind, std::string_view field)
{
    // `Waveform` and "AcqTimes" give "WaveformAcqTimes".
    return std::string(KindPrefixes[static_cast<int>(kind)]).append(field);
}

template <typename Value>
Value readWord(const IniFile& file, const std::string& key, std::span<const std::string_view> words, Value fallback)
{
    const std::string text = IniGetStr(file, Section, key, "");
    // The first word that the text begins with wins, and case matters. Its position is the value:
    // "Overwrite" is at 1, which is `ResultMode::Overwrite`, and "Yes" at 1 is true.
    const auto word = std::ranges::find_if(words, [&](std::string_view start) { return text.starts_with(start); });
    return word != words.end() ? static_cast<Value>(word - words.begin()) : fallback;
}

int readCount(const IniFile& file, const std::string& key, int fallback, int least, int most)
{
    // The fallback is clamped too. A stored `AcqTimes` of 0 becomes 1, and 20000 becomes 9999.
    return std::clamp(platform::roundToInt(IniGetDbl(file, Section, key, fallback)), least, most);
}

}  // namespace

TransferTable StoredTransfers = DefaultTransfers;

TransferSettings IniGetTransfer(const IniFile& file, TransferKind kind, const TransferSettings& defaults)
{
    return {
        .AcqMode = readWord(file, keyOf(kind, "AcqMode"), RepeatWords, defaults.AcqMode),
        .AcqTimes = readCount(file, keyOf(kind, "AcqTimes"), defaults.AcqTimes, 1, MaxAcqTimes),
        .AcqInterval = readCount(file, keyOf(kind, "AcqInterval"), defaults.AcqInterval, 0, MaxAcqInterval),
        .NewMode = readWord(file, keyOf(kind, "NewMode"), ResultWords, defaults.NewMode),
        .Multiple = readWord(file, keyOf(kind, "Multiple"), MultipleWords, defaults.Multiple),
    };
}

void IniPutTransfer(IniFile& file, TransferKind kind, const TransferSettings& settings)
{
    // The mode is an index into the words, so a `Count` here would read past their end.
    IniPutStr(file, Section, keyOf(kind, "AcqMode"), RepeatWords[static_cast<int>(settings.AcqMode)]);
    IniPutInt(file, Section, keyOf(kind, "AcqTimes"), settings.AcqTimes);
    IniPutInt(file, Section, keyOf(kind, "AcqInterval"), settings.AcqInterval);
    IniPutStr(file, Section, keyOf(kind, "NewMode"), ResultWords[static_cast<int>(settings.NewMode)]);
    IniPutStr(file, Section, keyOf(kind, "Multiple"), MultipleWords[settings.Multiple ? 1 : 0]);
}

void MultTrReadIni(const IniFile& file)
{
    // `Setup` has no entry in the table, whose `at` would throw for it. What the file lacks comes
    // from the defaults and not from the present settings, so reading again drops unsaved changes.
    for (const TransferKind kind : StoredKinds)
        StoredTransfers[kind] = IniGetTransfer(file, kind, DefaultTransfers[kind]);
}

void MultTrWriteIni(IniFile& file)
{
    for (const TransferKind kind : StoredKinds)
        IniPutTransfer(file, kind, StoredTransfers[kind]);
}
