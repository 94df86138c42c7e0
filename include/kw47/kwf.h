// kw47kwf: the container of a document. It hands out sections and finds them again, and never looks inside one: the
// curve and window libraries work on the current section through the same `KwFile`, opened with an empty name.
#pragma once

#include "kw47/export.h"
#include "kw47/kw_file.h"

#include <filesystem>

enum class KwfFileStatus {
    Success = 0,
    NotOpened = -1,
    BadHeader = -2,            ///< not read, not ours or not written; the file is closed again
    DirectoryNotWritten = -3,  ///< the file stays open
};

enum class KwfCreateStatus {
    Success = 0,
    DirectoryFull = 1,
    BadHeader = -1,
    EntryUnreadable = -2,
    EndNotFound = -3,
    EntryNotWritten = -4,
};

enum class KwfSectStatus {
    Success = 0,
    BadHeader = -1,
    NoSuchEntry = -2,
    EntryUnreadable = -3,
    WrongStart = -4,
    EndNotFound = -5,
    EndBeforeStart = -6,
    EntryNotWritten = -7,
};

/// A negative value is a `KwfSectStatus`.
enum class KwfSection { Free = 0, Curves = 1, Windows = 2 };

/// For reading only.
KW47_EXPORT(kwf, KwfFileOpen, KwfFileStatus(KwFile& file, const std::filesystem::path& name));

/// The container can take `entryCount` sections.
KW47_EXPORT(kwf, KwfFileCreate, KwfFileStatus(KwFile& file, const std::filesystem::path& name, int entryCount));

/// 0, or -1 when closing failed.
KW47_EXPORT(kwf, KwfFileClose, int(KwFile& file, const std::filesystem::path& name));

/// Appends a section, which becomes the current one.
KW47_EXPORT(kwf, KwfSectCreate, KwfCreateStatus(KwFile& file, KwfSection type));

/// Records that the current section reaches to the end of the file. Due before the next one is created.
KW47_EXPORT(kwf, KwfSectClose, KwfSectStatus(KwFile& file));

/// Makes a directory entry current, counted from 0. It may be a free one.
KW47_EXPORT(kwf, KwfSectSeek, KwfSectStatus(KwFile& file, int index));

KW47_EXPORT(kwf, KwfSectType, KwfSection(KwFile& file));
