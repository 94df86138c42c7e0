// The readers of the instrument's replies, over a pseudo-terminal. The first byte chooses the query, and the rest is
// what the instrument sends behind its acknowledge.
#include "app/link/connection.h"
#include "app/link/operations/screens.h"
#include "app/link/operations/selections.h"
#include "app/link/operations/setups.h"
#include "app/link/operations/waveforms.h"
#include "app/link/setup_values.h"
#include "platform/clock.h"
#include "tests/support/link_rig.h"

namespace {

struct Query {
    const char* Command;
    void (*Run)();
};

constexpr Query Queries[] = {
    {"QW", [] { InsReadWaveform(0, ScopedBlock().handle()); }},
    {"QP", [] { InsQueryScreen(); }},
    {"0", [] { InsPrintScreen(0, ScreenFormat::Compressed); }},
    {"QS", [] { InsSetupInputRange(InsReadSetup(), 0); }},
    {"QS", [] { InsSetupDate(InsReadSetup(), InstrumentType::Brask731C); }},
    {"RP", [] { SeqFrameRange(RangeMode::FromTo, FirstFrameCode, PreviousFrameCode); }},
};

simulator::Simulator& connectedInstrument()
{
    LinkRig& rig = LinkRig::instance();
    if (!InsIsConnected()) {
        rig.connectTo("557");
        // Most inputs end in a time-out, which is then 5 ms.
        platform::Clock::setSpeed(200);
        ComState.ShortTimeout = ComState.MediumTimeout = ComState.LongTimeout = 1000;
    }
    return rig.instrument();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Query& query = Queries[data[0] % std::size(Queries)];
    const std::string reply(platform::asText({data + 1, size - 1}));
    InsFirmwareVersion(reply, InsTypeFromId(reply));

    simulator::Simulator& instrument = connectedInstrument();
    instrument.inject(Fault::answer("0\r" + reply).on(query.Command));
    query.Run();
    instrument.clearFaults();
    instrument.clearLog();
    return 0;
}
