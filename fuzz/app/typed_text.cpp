// Any bytes as a typed value, a date from a file, or a command of another program.

#include "app/services/number_text.h"
#include "app/services/time_text.h"
#include "app/shell/dde_arguments.h"
#include "platform/bytes.h"

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = platform::asText({data, size});

    const int resolution = StrDigitExp(text, Digit::Last);
    // The argument of value_or is evaluated even when the scaled value parses, so both readers see
    // every input.
    const double value = StrParseScaleValue(text, "s", true).value_or(StrLeadingNumber(text));
    StrValPrefixText(value, resolution, EngExponent(value), "V");
    StrFormatDuration(value, DurationForm::Clock, resolution);
    StrFormatDuration(value, DurationForm::Units, resolution);
    // The same text serves as template and as the text to fill in.
    TtlExpandTemplate(text, text, value);

    // The word and the argument that the split yields feed the date and trace readers below,
    // whether or not they make a known command.
    const DdeCommand command = DdeSplit(text);
    StrParseDateTime(command.Word, command.Argument, DateGuess::Regional);
    DdeParseTraces(command.Argument);
    DdeParseReadings(command.Argument);
    // The error reader gets only commands whose word begins with "Error".
    if (command.Word.starts_with("Error"))
        DdeParseErrorCode(command);
    return 0;
}
