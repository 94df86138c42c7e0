/*
 * Reads one setup for each memory that may be in use and turns its title and date into a list
 * entry. A model that can report its used memories is asked first, which spares the reading of the
 * empty ones. Both public functions share one reading loop and differ in the first memory and in
 * how a title becomes a name. The list is indexed by memory number throughout, so entries below
 * the first memory stay unused.
 */
#include "app/screens/setup/memory_list.h"

#include "app/link/meter_queries.h"
#include "app/link/protocol.h"
#include "app/link/setup_block.h"
#include "app/link/user_text.h"
#include "app/screens/setup/setup_reading.h"
#include "app/services/progress.h"
#include "platform/numbers.h"

#include <optional>
#include <string_view>

namespace {

constexpr int MemoriesPerByte = 8;

/// Removes a number and its comma from the reply.
std::optional<double> TakeCount(std::string_view& reply)
{
    const std::size_t comma = reply.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const double count = platform::parseNumber(reply.substr(0, comma)).value_or(0);
    reply.remove_prefix(comma + 1);
    return count;
}

/// Only some models can tell: by the counts of their ordinary and special memories, and then a bit for each.
std::vector<bool> SuMemUsedFlags(int last)
{
    // Without a reply that holds both counts, every memory stays marked as used and is tried,
    // which costs time but hides none.
    std::vector<bool> used(last + 1, true);
    if (!InsIs540TwoInputs(InsEffectiveType()))
        return used;

    const ByteArray line = InsQueryMemFlags();
    std::string_view reply = platform::asText(line);
    const std::optional<double> ordinary = TakeCount(reply);
    const std::optional<double> special = TakeCount(reply);
    if (!ordinary || !special)
        return used;

    if (reply.ends_with('\r'))
        reply.remove_suffix(1);
    // The bits of a last, partly filled byte do not count.
    const std::string_view bits =
        reply.substr(0, platform::truncateToInt<unsigned>(*ordinary + *special) / MemoriesPerByte);
    for (std::size_t memory = 0; memory < used.size(); ++memory) {
        const std::size_t byte = memory / MemoriesPerByte;
        // The lowest bit comes first: memory 10 is bit 2 of byte 1. Counts of 12 and 8 give 20 / 8
        // = 2 bytes, so memories from 16 on read as unused.
        used[memory] = byte < bits.size() && (bits[byte] >> memory % MemoriesPerByte & 1);
    }
    return used;
}

/// Of the other setups, the first line of the title says little by itself.
bool TitleIsName(int memory)
{
    return memory > 0 && !InsIs31x(ConnectedType);
}

using NameOfTitle = std::string (*)(int memory, std::string_view title);

std::vector<MemoryListEntry> ReadList(int first, int last, NameOfTitle nameOf)
{
    const std::vector<bool> used = SuMemUsedFlags(last);
    std::vector<MemoryListEntry> list(used.size());
    for (int memory = first; memory <= last; ++memory) {
        if (!used[memory])
            continue;
        ByteArray bytes;
        // Direct reading recalls nothing, so the actual setup in the instrument is not replaced.
        const ResultCode result = SuRdQuery(memory, bytes, true);
        ProgrAdd(InsSetupLen() - std::ssize(bytes));
        // This result ends the loop but keeps the entries read so far; after any other failure the
        // entry stays unused and the next memory is tried.
        if (result == ResultCode::BadAcknowledge) {
            InsReportError();
            break;
        }
        if (result == ResultCode::Ok) {
            list[memory] = {.Used = true,
                            .Name = nameOf(memory, InsSetupTitle(bytes, ConnectedType).value_or("")),
                            .Date = InsSetupDate(bytes, InsEffectiveType())};
        }
    }
    return list;
}

}  // namespace

std::vector<MemoryListEntry> SuRdList(int last)
{
    return ReadList(0, last, [](int memory, std::string_view title) {
        const std::string name = SuTextPart(1, title, '\0');
        return TitleIsName(memory) ? name : name + ", " + SuTextPart(3, title, '\0');
    });
}

std::vector<MemoryListEntry> SuRdListFrom(int first, int last)
{
    return ReadList(first, last, [](int memory, std::string_view title) {
        return TitleIsName(memory) ? SuTextPart(1, title, '\0') : std::string();
    });
}
