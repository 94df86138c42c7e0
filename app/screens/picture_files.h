// Picture files (BMP, PCX) and plot files (HPGL) in screen windows. All of these report their own failures, and return
// whether they succeeded. A failed save leaves an existing file whole and the window unsaved.
#pragma once

#include <filesystem>
#include <span>

bool BmpOpen(const std::filesystem::path& path);
bool PcxOpen(const std::filesystem::path& path);
/// An empty file is passed over without a message.
bool HglOpen(const std::filesystem::path& path);

// These save the first of `windows`, which may be of any kind: as shown, or with `fullSize` the graph alone at its
// default size.
bool BmpSaveWin(const std::filesystem::path& path, std::span<const int> windows, bool fullSize);
bool PcxSaveWin(const std::filesystem::path& path, std::span<const int> windows, bool fullSize);

/// Writes the plot of the first of `windows` as it was read.
bool HglSave(const std::filesystem::path& path, std::span<const int> windows);

/// Dates a screen or setup window by the time at which a file was last changed, or else by the present time.
void PicFileDate(int window, const std::filesystem::path& path);
