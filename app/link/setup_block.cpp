#include "app/link/setup_block.h"

#include "app/link/protocol.h"
#include "app/link/user_text.h"
#include "app/services/day_number.h"
#include "app/services/string_tools.h"
#include "app/services/time_text.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

/// Byte 0 tells the order of the date in the title.
constexpr int DateOrderField = 131;

/// The time stamp counts seconds, and is the only number of the protocol with its low byte first.
constexpr std::size_t StampSize = 8;
constexpr double StampEpoch = 34700;  // 1 January 1995
constexpr double LastDay = 2958465;   // 31 December 9999
constexpr double SecondsPerDay = 86400;

struct Field {
    int Id;
    SetupFieldPlace Place;

    std::size_t end() const { return Place.Offset + SetupFieldHeadSize + Place.Length + 1; }
};

/// The fields up to the first that is not marked as having a successor, as far as they lie within the block.
std::vector<Field> fieldsOf(ByteView block)
{
    std::vector<Field> fields;
    platform::ByteReader reader(block, std::endian::big);
    reader.skip(BinaryPrefix.size());
    for (bool more = true; more;) {
        const std::size_t offset = reader.position();
        more = reader.u8() == SetupMoreMarker;
        const int id = reader.u8();
        const std::uint16_t length = reader.u16();
        reader.skip(length + 1);
        if (!reader.ok())
            break;
        fields.push_back({id, {offset, length}});
    }
    return fields;
}

DateGuess dateOrder(ByteView field)
{
    switch (field.front()) {
    case 0:
        return DateGuess::DayFirst;
    case 1:
        return DateGuess::MonthFirst;
    default:
        return DateGuess::Regional;
    }
}

}  // namespace

std::optional<SetupFieldPlace> InsSetupFindField(ByteView block, int id)
{
    const std::vector<Field> fields = fieldsOf(block);
    const auto found = std::ranges::find(fields, id, &Field::Id);
    return found != fields.end() ? std::optional(found->Place) : std::nullopt;
}

bool InsSetupWellFormed(ByteView block)
{
    const std::vector<Field> fields = fieldsOf(block);
    return platform::asText(block).starts_with(BinaryPrefix) && !fields.empty() &&
           block[fields.back().Place.Offset] == SetupLastMarker && fields.back().end() == block.size();
}

ByteView InsSetupField(ByteView block, int id)
{
    const auto place = InsSetupFindField(block, id);
    return place ? block.subspan(place->Offset + SetupFieldHeadSize, place->Length) : ByteView();
}

ByteView InsSetupFieldTail(ByteView block, int id)
{
    const ByteView data = InsSetupField(block, id);
    return data.subspan(std::min(data.size(), StampSize));
}

ByteView InsSetupNameHead(ByteView block)
{
    const ByteView data = InsSetupField(block, SetupTitleField);
    return data.first(std::min(data.size(), StampSize));
}

std::optional<std::string> InsSetupTitle(ByteView block, InstrumentType model)
{
    const ByteView data = InsSetupField(block, SetupTitleField);
    if (data.empty())
        return {};
    return SuNameFilter(platform::asText(InsIs7xx(model) ? InsSetupFieldTail(block, SetupTitleField) : data));
}

double InsSetupDate1995(ByteView block, int id)
{
    platform::ByteReader reader(InsSetupField(block, id));
    const double day = StampEpoch + static_cast<double>(reader.read<std::uint64_t>()) / SecondsPerDay;
    return reader.ok() && day <= LastDay ? day : DayNumberNow();
}

double InsSetupDate(ByteView block, InstrumentType model)
{
    if (InsIs7xx(model))
        return InsSetupDate1995(block, SetupTitleField);

    const ByteView order = InsSetupField(block, DateOrderField);
    const std::string title = InsSetupTitle(block, model).value_or("");
    const std::string date = SuTextPart(SuTextLines(model) + 1, title, '\0');
    const std::string time = SuTextPart(SuTextLines(model) + 2, title, '\0');
    if (order.empty() || date.empty() || time.empty())
        return DayNumberNow();
    return StrParseDateTime(date, time, dateOrder(order));
}

SetupBlock InsSetupSetText(ByteView block, int id, std::string_view text)
{
    const auto place = InsSetupFindField(block, id);
    if (!place || text.size() > std::numeric_limits<std::uint16_t>::max())
        return {block.begin(), block.end()};

    platform::ByteWriter writer(std::endian::big);
    writer.append(block.first(place->Offset + 1)).u8(id).u16(std::ssize(text));
    writer.text(text).u8(InsChecksum(platform::asBytes(text)));
    writer.append(block.subspan(Field{id, *place}.end()));
    return std::move(writer).bytes();
}

SetupBlock InsSetupSetStampedText(ByteView block, int id, std::string_view text, ByteView stamp)
{
    return InsSetupSetText(block, id, std::string(platform::asText(stamp)).append(text));
}

SetupBlock InsSetupSetName(ByteView block, InstrumentType model, std::string_view name)
{
    return InsSetupSetText(block, SetupTitleField, InsSetupNameMerge(block, model, name));
}

std::string InsSetupNameMerge(ByteView block, InstrumentType model, std::string_view name)
{
    if (!InsSetupFindField(block, SetupTitleField))
        return {};
    std::string title = InsSetupTitle(block, model).value_or("");
    if (name.empty())
        return title;

    std::string merged(name);
    if (merged.back() != '\0')
        merged += '\0';
    const int storedParts = StrCountItems(title, '\0');
    for (int part = StrCountItems(merged, '\0'); part < storedParts; ++part)
        merged += SuTextPart(part, title, '\0') + '\0';
    return merged;
}
