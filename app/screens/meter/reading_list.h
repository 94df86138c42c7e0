// The list in which the instrument describes its readings: seven comma-separated fields for each.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ListedReading {
    int Code = 0;
    bool Available = false;
    int Source = 0;  ///< 1 to 4 are the inputs; 12 and 21 combine A and B.
    int UnitCode = 0;
    int Function = 0;
    bool Relative = false;
    int Decimals = 0;   ///< The decimal exponent of the resolution.
    std::string Reply;  ///< The value, from a model that is asked for each reading in place of a list.
};

/// Gives a reading its slot, from 1 to `MaxReadings`.
using SlotRule = std::function<int(int code, int position)>;

/// All `MaxReadings` slots; a free one has code 0. A later reading overwrites an earlier one of the same slot with the
/// fields that it has. A number out of range counts as 0.
std::vector<ListedReading> MtParseList(std::string_view reply, const SlotRule& slotOf);
