/*
 * Decides which waveform sources a model offers and builds their names. Below `MathSource` a code
 * is its group times four plus the input, so a division and a remainder find both the name and
 * whether the input exists. The model picks the numbering first, and a replayed frame's number is
 * added last. Naming a math source on a 540 reads the setup from the instrument, while the other
 * names and the checks need only the code and the model.
 */
#include "app/link/sources.h"

#include "app/link/models.h"
#include "app/link/operations/selections.h"
#include "app/link/setup_values.h"
#include "app/services/language.h"
#include "app/services/string_tools.h"
#include "platform/numbers.h"
#include "texts/screens.h"
#include "texts/waveforms.h"

#include <string_view>

namespace {

constexpr int TwoInputs = 2;

/// "Math A+B", with the inputs that the instrument's setup names.
std::string mathName(int source)
{
    constexpr std::string_view Operators = "+-x";
    const auto letter = [](int operand) {
        const int input = InsMathSource(operand);
        return input >= 0 && input < MaxInputs ? std::string(1, static_cast<char>('A' + input)) : std::string();
    };
    // `source` must be 16 to 18, since it picks one of three operators; the range check in
    // `plainName` sees to that. Source 17 with the operands 0 and 1 ends in "A-B".
    std::string name = LangStr(Text::SourceMath) + ' ' + letter(0);
    name += Operators[source - MathSource];
    return name + letter(1);
}

TextId twoInputNameId(int source)
{
    if (source >= MathSource)
        return Text::SourceSum + (source - MathSource);
    constexpr std::array Groups = {Text::SourceInputA, Text::SourceFirstTrendA, Text::SourceFirstEnvelopeA,
                                   Text::SourceFirstReferenceA};
    static_assert(Groups.size() == MathSource / MaxInputs);
    const int input = source % MaxInputs;
    // Code 9 is group 2, input 1, and so takes the text after the first envelope's. Codes for C
    // and D get the empty id.
    return input < TwoInputs ? Groups[source / MaxInputs] + input : TextId{};
}

/// A model that is not known numbers its sources in four runs.
TextId generalNameId(int source)
{
    constexpr int FirstTemporary = 3;
    constexpr int FirstMemory = 10;
    if (source < FirstTemporary)
        return Text::SourceFirstInputA + source;
    if (source < FirstMemory)
        return Text::SourceTemporary1 + (source - FirstTemporary);
    if (source < FirstLogSource)
        return Text::SourceMemory1 + (source - FirstMemory);
    return Text::SourceLog1 + (source - FirstLogSource);
}

std::string plainName(InstrumentType model, int source)
{
    if (InsIs31x(model))
        return LangStr(source < TwoInputs ? Text::SourceFirstInputA + source
                                          : Text::SourceRecordA + (source - TwoInputs));
    // This must precede the range check, because the codes of these models run past
    // `LastMathSource`.
    if (!InsHasReplay(model))
        return LangStr(generalNameId(source));
    if (source < 0 || source > LastMathSource)
        return {};
    if (!InsIs540(model))
        return LangStr(twoInputNameId(source));
    return source < MathSource ? LangStr(Text::SourceInputA + source) : mathName(source);
}

}  // namespace

bool WavRegSourceOffered(InstrumentType model, int source)
{
    if (!InsIsKnown(model) || source < 0 || source > LastMathSource)
        return false;
    // Math has to be settled before the remainder is taken: 18 % 4 is 2, which the next test would
    // refuse as input C.
    if (source >= MathSource)
        return InsHasReplay(model);
    if (!InsIs540(model) && source % MaxInputs >= TwoInputs)
        return false;
    return source < CompanionSource || InsIsWideScreen(model);
}

bool WavRegSourceCheck(int source)
{
    return WavRegSourceOffered(ConnectedType, source);
}

std::string WavRegSourceName(InstrumentType model, int source, std::optional<int> frame)
{
    std::string name = plainName(model, source);
    if (frame && InsHasReplay(model))
        name += StrReplace(LangStr(Text::ScreenFrameSuffix), "%1", platform::formatPadded(*frame, 2));
    return name;
}
