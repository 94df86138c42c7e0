/*
 * Fills the table of readings from the instrument. MtCheckMode comes first and caches the
 * acquisition mode, for a 31x also the input ranges; after MtClearTable, MtBuildTable queries the
 * readings, describes them and packs the accepted ones to the front. The model families differ in
 * how a reading finds its position, in how it is described, and in whether its value is taken from
 * the same reply.
 */
#include "app/screens/meter/readings.h"

#include "app/link/meter_queries.h"
#include "app/link/models.h"
#include "app/link/operations/setups.h"
#include "app/link/protocol.h"
#include "app/link/serial_link.h"
#include "app/link/units.h"
#include "app/screens/meter/instrument_codes.h"
#include "app/screens/meter/names_31x.h"
#include "app/screens/meter/reading_list.h"
#include "app/screens/meter/reading_names.h"
#include "app/screens/meter/reading_texts.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "texts/meter.h"

#include <algorithm>
#include <optional>
#include <vector>

// ReadingList holds pointers into this array. Clearing it overwrites the entries in place, so such
// pointers stay valid but then point to empty readings.
std::array<MeterReading, MaxReadings> MeterReadings;

namespace {

/// The order in which the readings of a 31x model are offered.
constexpr std::array SlotOrder = {11, 12, 21, 22, 13, 14,  15,  23,  24,  25,  31,  41,  53,  54,  55, 61,
                                  71, 81, 82, 91, 92, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110};

/// Other programs can only ask for the main readings, so all the rest share a slot while they do.
int MtSlotOfCode(int code)
{
    constexpr int SharedSlot = 18;
    if (DdeCommandActive && code != MainReadingA && code != MainReadingB)
        return SharedSlot;
    // Slots count from 1: code 11 gets 1, 21 gets 3 and 13 gets 5. A code that is not among the 31
    // in SlotOrder gets 32, which still fits MaxReadings.
    return static_cast<int>(std::ranges::find(SlotOrder, code) - SlotOrder.begin()) + 1;
}

bool MtDisplayable31x(int code)
{
    return MtIsInputReading(code) || (ConnectedType != InstrumentType::Brask311 && MtIsCursorReading(code));
}

bool MtDisplayable313(int code)
{
    return MtDisplayable31x(code) || MtIsHarmonicsReading313(code);
}

bool MtDisplayableOther(const ListedReading& listed)
{
    const int code = listed.Code;
    const bool is540 = InsIs540(ConnectedType);
    // On a 540 the codes 21, 31 and 41 rank as main readings too, so they stay on offer in the
    // modes that show little else.
    const bool isMain = code == MainReadingA || (is540 && MtIsAmong(code, {21, 31, 41}));
    switch (AcqModeCache) {
    case AcquisitionMode::Scope:
        return isMain || (is540 ? MtIsAmong(code, {61, 62, 71, 72, 73, 74, 75})
                                : code == MainReadingB || MtIsCursorReading(code));
    case AcquisitionMode::Meter:
        return isMain || code == RelativeReading;
    case AcquisitionMode::Recorder:
        return listed.Available;
    case AcquisitionMode::ScopeTrend:
        return isMain || code == MainReadingB;
    case AcquisitionMode::MeterTrend:
        return isMain;
    default:
        return false;
    }
}

void MtLoadRanges()
{
    // Both ranges come from LastSetupBlock and are only as recent as that block.
    InputRanges = {InsSetupInputRange(LastSetupBlock, 0), InsSetupInputRange(LastSetupBlock, 1)};
}

int SetupByte(int field, std::size_t index)
{
    const ByteView data = InsSetupField(LastSetupBlock, field);
    // A field that is shorter than expected reads as 0 instead of past its end.
    return index < data.size() ? data[index] : 0;
}

/// The first firmware of the 311 has no list. Its setup tells what each reading measures.
ListedReading AskForReading(int code)
{
    constexpr int FunctionFieldA = 12;
    constexpr int FunctionFieldB = 22;
    constexpr int RelativeField = 31;

    const ByteArray reply = InsQueryMeter(code, false);
    // A reply of at most one byte counts as no reading. The empty entry has code 0, by which
    // Describe31x drops it.
    if (reply.size() <= 1)
        return {};
    const int field = code < MainReadingB ? FunctionFieldA : FunctionFieldB;
    // Function and unit stand side by side: at bytes 3 and 4 for a sub reading, at 0 and 1 for the
    // others.
    const std::size_t first = code == SubReadingA || code == SubReadingB ? 3 : 0;
    // Only the main readings have a relative bit. For the rest the mask is 0, and the test below
    // comes out false.
    const int relativeBit = code == MainReadingA ? 8 : code == MainReadingB ? 4 : 0;
    return {.Code = code,
            .Available = true,
            .UnitCode = SetupByte(field, first + 1),
            .Function = SetupByte(field, first),
            .Relative = (SetupByte(RelativeField, 0) & relativeBit) != 0,
            .Reply = {reply.begin(), reply.end()}};
}

std::vector<ListedReading> AskOneByOne()
{
    std::vector<ListedReading> slots(MaxReadings);
    for (const int code : {11, 12, 13, 14, 15, 21, 22, 23, 24, 25}) {
        // While another program asks, only the two main readings are queried; the remaining slots
        // stay empty.
        if (!DdeCommandActive || code == MainReadingA || code == MainReadingB)
            slots.at(static_cast<std::size_t>(MtSlotOfCode(code) - 1)) = AskForReading(code);
    }
    return slots;
}

std::optional<std::vector<ListedReading>> AskForList()
{
    const ByteArray reply = InsQueryMeterAll();
    if (!ComOk()) {
        InsReportError();
        StatEndBusy();
        // The empty optional means a failed query. A list without a single reading is still a
        // success for MtBuildTable.
        return std::nullopt;
    }
    return MtParseList(std::string(reply.begin(), reply.end()),
                       [](int code, int position) { return InsIs31x(ConnectedType) ? MtSlotOfCode(code) : position; });
}

bool Describe31x(MeterReading& reading, const ListedReading& listed)
{
    if (ConnectedType == InstrumentType::Brask313) {
        reading.Displayable = MtDisplayable313(listed.Code);
        MtDescribe313(reading, listed);
    } else {
        reading.Displayable = MtDisplayable31x(listed.Code);
        MtDescribe31x(reading, listed);
    }
    // Has to follow the description, because MtParseReply looks for the entry's Name in the reply.
    reading.RawValue = MtParseReply(reading, listed.Reply);
    return listed.Code != 0;
}

bool DescribeOther(MeterReading& reading, const ListedReading& listed)
{
    // A reading without a known name is rejected here and takes no place in the table. For the
    // others RawValue is left empty.
    const auto name = MtNameId(listed, ConnectedType, AcqModeCache);
    if (!name)
        return false;
    reading.Displayable = MtDisplayableOther(listed);
    reading.Name = reading.Label = MtNamePrefix(listed, ConnectedType, AcqModeCache) + LangStr(*name);
    reading.Unit = InsUnitName(listed.UnitCode);
    return true;
}

}  // namespace

bool MtCheckMode()
{
    AcqModeCache = InsAcqMode();
    // A 31x is accepted in whatever mode it reports. The refusals below concern the other models,
    // and only that of an unknown model shows a message.
    if (InsIs31x(ConnectedType)) {
        MtLoadRanges();
        return true;
    }
    if (AcqModeCache == AcquisitionMode::None)
        return false;
    if (!InsIsKnown(ConnectedType))
        MsgShowId(Text::MsgModelWithoutReadings);
    return InsIsKnown(ConnectedType);
}

void MtClearTable()
{
    MeterReadings = {};
}

bool MtBuildTable()
{
    const auto slots = InsEffectiveType() == InstrumentType::Brask311 ? AskOneByOne() : AskForList();
    if (!slots)
        return false;
    const auto describe = InsIs31x(ConnectedType) ? Describe31x : DescribeOther;
    auto entry = MeterReadings.begin();
    for (const ListedReading& listed : *slots) {
        MeterReading reading = {
            .Valid = true, .Enabled = listed.Available, .Code = listed.Code, .Decimals = listed.Decimals};
        // The position moves on only for an accepted reading, so no gaps arise. Entries after the
        // last one keep what they held, which is why the table must be cleared beforehand.
        if (describe(reading, listed))
            *entry++ = reading;
    }
    return true;
}

int MtSelTextOffset()
{
    return AcqModeCache == AcquisitionMode::Scope ? 50 : 0;
}
