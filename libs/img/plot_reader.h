// Splits the text of an HPGL plot into commands, numbers and labels.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace img {

class PlotReader {
public:
    explicit PlotReader(std::string_view text);

    /// The two capitals of the next command; nothing at the end of the plot. Device controls are passed over.
    std::optional<std::string> nextCommand();

    /// The command's next parameter; nothing when it is empty or there are no more.
    std::optional<double> number();

    /// Nothing when one of them is missing, and the rest of the command is skipped then.
    template <std::size_t Count>
    std::optional<std::array<double, Count>> numbers()
    {
        std::array<double, Count> values{};
        for (double& value : values) {
            const std::optional<double> parameter = number();
            if (!parameter) {
                skipCommand();
                return std::nullopt;
            }
            value = *parameter;
        }
        return values;
    }

    /// The text up to the label terminator, in capitals.
    std::string label();

    /// Moves behind the command's terminator, unless that has been read.
    void skipCommand();

private:
    enum class Parameters { Open, Terminated, Interrupted };

    char takeChar();
    std::string_view takeUpTo(char terminator);
    void skipDeviceControl();

    std::string_view m_rest;
    Parameters m_parameters = Parameters::Open;
};

}  // namespace img
