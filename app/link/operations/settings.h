// How each kind of transfer repeats and where its results go: section [Transfer] of the settings.
#pragma once

#include "app/services/settings.h"

#include <array>

// Each enum ends in a `Count`, which is no value of it: the tables by value are checked against it.

enum class TransferKind { Screen = 0, Waveform = 1, Meter = 2, Setup = 3, Count };
/// The kinds before `Setup` repeat and have settings; setups never repeat.
inline constexpr std::size_t RepeatingKinds = static_cast<std::size_t>(TransferKind::Setup);

enum class RepeatMode { Single = 0, Continuous = 1, Count };

enum class ResultMode {
    New = 0,        ///< new windows for every transfer
    Overwrite = 1,  ///< each transfer refills the windows of the one before
    Record = 2,     ///< likewise, and it is saved in a numbered file
    Count
};

inline constexpr int MaxAcqTimes = 9999;
inline constexpr int MaxAcqInterval = 9999;

/// The defaults are those of a transfer that does not repeat.
struct TransferSettings {
    RepeatMode AcqMode = RepeatMode::Single;
    int AcqTimes = 1;     ///< how many transfers `Single` makes
    int AcqInterval = 0;  ///< seconds between the starts of two transfers
    ResultMode NewMode = ResultMode::New;
    bool Multiple = true;  ///< the items of a transfer share one window

    bool operator==(const TransferSettings&) const = default;
};

/// Setups never repeat, so they have no entry.
struct TransferTable {
    std::array<TransferSettings, RepeatingKinds> Kinds;

    TransferSettings& operator[](TransferKind kind) { return Kinds.at(static_cast<std::size_t>(kind)); }
    const TransferSettings& operator[](TransferKind kind) const { return Kinds.at(static_cast<std::size_t>(kind)); }
};

/// What the user has set.
extern TransferTable StoredTransfers;

TransferSettings IniGetTransfer(const IniFile& file, TransferKind kind, const TransferSettings& defaults);
void IniPutTransfer(IniFile& file, TransferKind kind, const TransferSettings& settings);

void MultTrReadIni(const IniFile& file);
void MultTrWriteIni(IniFile& file);
