/*
 * Reads a plot from front to back by cutting pieces off a view, so the text must outlive the
 * reader. A caller takes a command first and then its numbers or its label; `m_parameters` records
 * whether the current command can still supply numbers. Whatever a caller leaves unread is passed
 * over in the search for the next command, unless it looks like one.
 */
#include "libs/img/plot_reader.h"

#include "platform/numbers.h"

#include <algorithm>

namespace img {
namespace {

constexpr char Cancel = '\x18';
constexpr char Escape = '\x1B';
constexpr char CommandTerminator = ';';
constexpr char Separator = ',';
constexpr char LabelTerminator = '\x03';

constexpr std::string_view FirstLetters = "ACDEFILOPRSTUVXY";
constexpr std::string_view NumberCharacters = "0123456789+-.";
constexpr std::string_view ControlsWithParameters = "@HIMN{";
constexpr std::size_t LongestNumber = 10;

bool isAmong(char character, std::string_view set)
{
    return set.find(character) != std::string_view::npos;
}

char toCapital(char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

}  // namespace

// Without a cancel character `find` gives `npos`, and the whole text is kept.
PlotReader::PlotReader(std::string_view text) : m_rest(text.substr(0, text.find(Cancel))) {}

std::optional<std::string> PlotReader::nextCommand()
{
    while (!m_rest.empty()) {
        const char first = takeChar();
        if (first == Escape) {
            skipDeviceControl();
        } else if (isAmong(first, FirstLetters)) {
            m_parameters = Parameters::Open;
            // If the text ends after the first letter, the second character is a null character.
            return std::string{first, takeChar()};
        }
    }
    return std::nullopt;
}

// Spaces do not end a number: "1 0,5;" gives 10, then 5, then nothing. In "10,,20;" the second
// call gives nothing, but a third would give 20.
std::optional<double> PlotReader::number()
{
    std::string digits;
    while (m_parameters == Parameters::Open && !m_rest.empty()) {
        const char character = m_rest.front();
        if (character == CommandTerminator) {
            m_parameters = Parameters::Terminated;
        } else if (isAmong(character, NumberCharacters)) {
            // Further characters are consumed but dropped, so that they do not turn up as another
            // number.
            if (digits.size() < LongestNumber)
                digits += character;
        } else if (character != Separator && character != ' ') {
            m_parameters = Parameters::Interrupted;  // it may begin the next command
            break;
        }
        m_rest.remove_prefix(1);
        if (character == Separator)
            break;
    }

    if (digits.empty())
        return std::nullopt;
    std::string_view text = digits;
    // Characters that make no number count as 0, because an empty result would mean a missing
    // parameter.
    return platform::takeNumber(text).value_or(0);
}

std::string PlotReader::label()
{
    std::string text(takeUpTo(LabelTerminator));
    std::ranges::transform(text, text.begin(), toCapital);
    return text;
}

void PlotReader::skipCommand()
{
    // Once the terminator has been read, searching for another would swallow the next command.
    // After an interruption the search does run, and passes over the command that began there.
    if (m_parameters != Parameters::Terminated)
        takeUpTo(CommandTerminator);
    m_parameters = Parameters::Terminated;
}

char PlotReader::takeChar()
{
    if (m_rest.empty())
        return '\0';
    const char character = m_rest.front();
    m_rest.remove_prefix(1);
    return toCapital(character);
}

std::string_view PlotReader::takeUpTo(char terminator)
{
    const std::string_view taken = m_rest.substr(0, m_rest.find(terminator));
    // When the terminator is missing, everything has been taken and there is no further character
    // to remove.
    m_rest.remove_prefix(std::min(taken.size() + 1, m_rest.size()));
    return taken;
}

void PlotReader::skipDeviceControl()
{
    char control = takeChar();
    if (control == '.')
        control = takeChar();
    // Controls outside this set end with their letter; the others run up to a colon.
    if (isAmong(control, ControlsWithParameters))
        takeUpTo(':');
}

}  // namespace img
