#include "app/link/meter_queries.h"

#include "app/frame/byte_arrays.h"
#include "app/link/models.h"
#include "app/link/protocol.h"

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
    return InsRunQuery("QF", TimeoutClass::Medium);
}
