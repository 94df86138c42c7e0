#include "app/link/meter_queries.h"

#include "app/link/models.h"
#include "app/link/protocol.h"
#include "app/services/byte_arrays.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

ByteArray queryOneByOne(std::span<const int> readings)
{
    ByteArray replies;
    for (const int reading : readings) {
        const ByteArray reply = InsQueryMeter(reading, true);
        if (!ComOk())
            return {};
        if (!replies.empty())
            replies.push_back(',');
        replies = BaConcat(std::move(replies), reply);
    }
    return replies;
}

/// Where the bitmap behind the two counts of memories ends. 0 when there are no such counts.
int memFlagsEnd(ByteView reply)
{
    constexpr int MemoriesPerByte = 8;
    int position = 0;
    int memories = 0;
    for (int count = 0; count < 2; ++count) {
        const int comma = BaFind(position, reply, ',');
        if (comma < 0)
            return 0;
        memories += std::min(BaDecPrefix(reply.subspan(position)), MaxMemories);
        position = comma + 1;
    }
    return position + memories / MemoriesPerByte;
}

}  // namespace

ByteArray InsQueryMeter(int reading, bool valueOnly)
{
    const char* const option = valueOnly && !InsIs31x(ConnectedType) ? ",V" : "";
    return InsRunQuery("QM " + std::to_string(reading) + option, TimeoutClass::Short);
}

ByteArray InsQueryMeterAll()
{
    return InsRunQuery("QM", TimeoutClass::Medium);
}

ByteArray InsQueryReadings(std::span<const int> readings)
{
    if (ConnectedType == InstrumentType::Brask311)
        return queryOneByOne(readings);

    std::string command = "QM";
    for (char separator = ' '; const int reading : readings)
        command += std::exchange(separator, ',') + std::to_string(reading);
    return InsRunQuery(command, TimeoutClass::Short);
}

ByteArray InsQueryMemFlags()
{
    const LinkTransaction link;
    if (!link.acquired())
        return {};
    ByteArray reply = InsQuery("QF", TimeoutClass::Medium);

    // A byte of the bitmap may have the value of a CR, which then is not the end of the reply.
    const int end = memFlagsEnd(reply);
    while (ComOk() && BaLen(reply) <= end) {
        ComTimerArm(TimeoutClass::Short);
        reply = BaConcat(std::move(reply), InsReadLine(CarriageReturn));
    }
    if (end > 0 && ComGetError() == ResultCode::TimedOut)
        ComReplaceError(ResultCode::Ok);  // the bitmap was short after all
    return ComOk() ? std::move(reply) : ByteArray();
}
