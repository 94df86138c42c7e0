// A reply as the list of readings, and as the value of each reading in every format.

#include "app/link/models.h"
#include "app/screens/meter/channel.h"
#include "app/screens/meter/display_format.h"
#include "app/screens/meter/names_31x.h"
#include "app/screens/meter/reading_list.h"
#include "app/screens/meter/reading_names.h"
#include "app/screens/meter/reading_numbers.h"
#include "app/screens/meter/reading_texts.h"
#include "app/services/string_tools.h"
#include "app/waveforms/curves.h"

#include <cstdint>
#include <string_view>

namespace {

void ReadAsList(std::string_view reply)
{
    // The lambda returns the position unchanged and ignores its first argument.
    for (const ListedReading& listed : MtParseList(reply, [](int, int position) { return position; })) {
        if (listed.Code == 0)
            continue;
        MeterReading reading;
        MtDescribe31x(reading, listed);
        MtDescribe313(reading, listed);
        for (const InstrumentType model : {InstrumentType::Brask557C, InstrumentType::Brask540_329}) {
            MtNameId(listed, model, AcquisitionMode::Scope);
            MtNamePrefix(listed, model, AcquisitionMode::Scope);
        }
    }
}

void FormatInEveryWay(const std::string& value, int rangeIndex)
{
    // The bound takes WholeDegrees for the last kind; a kind declared after it would not be
    // reached here.
    for (int kind = 0; kind <= static_cast<int>(FormatKind::WholeDegrees); ++kind) {
        for (const bool companion : {false, true}) {
            // A companion is formatted with the fixed number 230 in place of the number read from
            // its text, and with auto-ranging on. The caller passes range indexes from -2 to 7,
            // and % keeps the sign in C++, so the unit runs from -2 to 4.
            MtFormatDisplay(value, companion ? 230 : MtNumber(value),
                            {.Kind = static_cast<FormatKind>(kind), .Companion = companion},
                            {.RangeIndex = rangeIndex, .RangeUnit = rangeIndex % 5, .AutoRange = companion});
        }
    }
}

void RecordAsValues(std::string_view reply, InstrumentType model)
{
    // ConnectedType is shared state that outlasts this call, so it is set anew for each model
    // before the channel is initialised.
    ConnectedType = model;
    // One reading serves for the whole reply. Its code and name stay as given here, and each field
    // replaces the raw value.
    MeterReading reading = {.Code = 11, .Name = "A: DC"};
    WaveDataRecord curve;
    MtInitChannel(0, curve, &reading);
    for (const std::string_view field : StrSplit(reply, ',')) {
        reading.RawValue = MtParseReply(reading, field);
        // The range index comes from the length of the whole reply, so it is the same for each
        // field: 23 bytes give 3 - 2 = 1, and 40 bytes give -2.
        if (!reading.RawValue.empty() && MtValueKind(reading) == ValueKind::Bare)
            FormatInEveryWay(reading.RawValue, static_cast<int>(reply.size() % 10) - 2);
        // The offset is shifted only after a sample that MtSmpAdd reports as added.
        if (MtSmpAdd(curve, MtSmpLevel(curve, reading)))
            MtShiftOffset(MtNumber(reading.RawValue), curve, reading);
    }
    // The curve is local, and the engine calls this code many times in one process, so its blocks
    // are freed before it goes.
    WavRegCurveFreeBlocks(curve);
}

}  // namespace

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    ReadAsList(reply);
    RecordAsValues(reply, InstrumentType::Brask313);
    RecordAsValues(reply, InstrumentType::Brask557C);
    return 0;
}
