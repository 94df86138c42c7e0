// Waveform and spectrum windows in a curve stream: a CUR file, or a section of a document.
#pragma once

#include "app/files/open.h"
#include "kw47/cur.h"

#include <filesystem>
#include <span>

// Reading. Failures are reported here.

LoadResult CurLoad(const std::filesystem::path& path);

/// Of an open stream. The window of a curve that fails is closed again; earlier ones stay.
LoadResult CurLoadCurves(KwFile& file);

/// The progress units of reading an open stream; -1 when it has no readable directory.
int CurSizeFile(KwFile& file);

/// The present time in place of a day number that cannot be right.
double CurCheckDate(double date);

/// For a failure to read.
void CurErrMsg(const KwFile& file, CurStatus status);

// Writing.

/// Into the container's current section. The caller reports a failure and marks the windows as saved.
CurStatus CurSave(KwFile& file, std::span<const int> windows);

int CurProgressSize(std::span<const int> windows);
