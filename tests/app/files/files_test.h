// The program, and what the tests of opening and saving have in common.
#pragma once

#include "app/files/open.h"
#include "app/files/save.h"
#include "app/services/status.h"
#include "app/waveforms/tables.h"
#include "app/windows/closing.h"
#include "app/windows/window_table.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"
#include "texts/files.h"

#include <QTimer>

#include <vector>

class FilesTest : public AppTest {
protected:
    SaveResult save(const std::filesystem::path& name, const std::vector<int>& windows) const
    {
        return FileSaveByExt(data / name, {.Picture = true, .CurveText = true}, windows, false);
    }

    static void closeAll()
    {
        for (const int window : WinAll())
            WinClose(window);
    }

    /// In place of the open windows.
    LoadResult reopen(const std::filesystem::path& name) const
    {
        closeAll();
        return FileOpenByExt(data / name, true);
    }

    /// In place of the open windows, with the stop requested at the `turn`th turn of the event loop. Whether the turn
    /// came before the load ended.
    bool openStoppedAt(const std::filesystem::path& name, int turn) const
    {
        closeAll();
        int turns = 0;
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (++turns == turn)
                MnSetStopState(StopState::Requested);
        });
        stopper.start(0);
        FileOpenByExt(data / name, true);
        stopper.stop();
        const bool cut = MnStopState() == StopState::Requested;
        MnSetStopState(StopState::None);
        return cut;
    }

    static const WaveDataRecord& shownCurve(int window) { return *WvShownCurve(WavActiveTrace(window)); }

    static std::vector<std::int32_t> levelsOf(const CurveBlock& block)
    {
        const LockedElems<const std::int32_t> levels(block.LevelBlock, block.Count);
        return {levels.begin(), levels.end()};
    }

    const ScratchFolder data;
};
