// The instrument's side of the protocol, without a line: commands in, answers out.
#pragma once

#include "tools/simulator/models.h"
#include "tools/simulator/state.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simulator {

struct Answer {
    std::string bytes;
    std::vector<std::size_t> checkBytes = {};  ///< Where they are in `bytes`.
};

/// Removes the first command and its CR from `input`, if it is complete. Uploads hold CRs and are cut by their lengths.
std::optional<std::string> takeCommand(std::string& input);

class Instrument {
public:
    Instrument(const Model& model, double firmware, int baud);

    /// Refuses with 1 what this model does not understand to the letter, and with 2 what it cannot do now.
    Answer execute(std::string_view command);

    State state;
    const Model& model() const { return m_model; }

private:
    using Numbers = std::span<const int>;
    struct Command;

    /// What "PS" or "PW" has announced.
    struct Upload {
        bool isSetup;
        int target;
    };

    /// A screen that is being fetched block by block.
    struct PrintJob {
        std::string data;
        std::size_t blocksAsked = 0;
    };

    std::vector<Command> commandSet();
    Answer dispatch(std::string_view command);

    Answer queryStatus() const;
    Answer setBaud(int baud);
    Answer setHold(bool hold);
    Answer setMode(int mode);
    Answer pressKey(int key);
    Answer selectReplayFrame(int frame);

    Answer listReadings();
    Answer queryValues(std::string_view arguments);
    Answer queryWaveform(int code) const;

    Answer querySetup(int memory) const;
    Answer queryMemoryFlags() const;
    Answer recallSetup(int memory);
    Answer storeSetup(int memory, const Setup& setup);
    Answer announceUpload(Upload upload);
    Answer receiveUpload(Upload upload, std::string_view block);

    Answer queryPrinterStream();
    Answer startPrint(int memory, int format);
    Answer sendPrintBlock(PrintJob job, bool repeat);

    bool hasMemory(int memory) const;
    int memoryOfIndex(int index) const;
    bool mustHoldFirst() const { return state.needsHold && !state.hold && m_model.family != Family::Series31x; }
    const Picture& takeScreen(int memory);

    const Model& m_model;
    double m_firmware;
    int m_valueQueries = 0;
    std::optional<Upload> m_upload;
    std::optional<PrintJob> m_printJob;
};

}  // namespace simulator
