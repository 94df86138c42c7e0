// The numbers in the instrument's replies. Nothing here depends on the model or on the user's region.
#pragma once

#include <string>
#include <string_view>

/// The numbers that the instrument sends in place of a value that it cannot show.
enum class Overload { None, Above, Below, NoValue };

/// The number that the text begins with, or 0. Blanks inside it are skipped.
double MtNumber(std::string_view text);

Overload MtOverload(std::string_view text);

/// False for an overload.
bool MtIsNumber(std::string_view text);

/// The text is one number, and neither its length nor its exponent is beyond what an instrument can mean.
bool MtIsPlausible(std::string_view text);

struct SplitNumber {
    std::string Mantissa;
    int Exponent = 0;
};

SplitNumber MtSplitExp(std::string_view text);

/// "+0012.5E-3" becomes "+12.5E-3".
std::string MtStripZeros(std::string_view text);

/// Makes the mantissa a whole number: "1.234E+0" becomes "1234E-03".
std::string MtPointToEnd(std::string_view text);

/// The value of the mantissa's last digit: "1E-2" for "12.50". A text without a point stays as it is.
std::string MtResolutionText(std::string_view text);

/// Stands for an exponent that is not known.
inline constexpr int UnknownExponent = -18;

/// The written exponent, but at least `minimum`. That of 0 or of an overload says nothing and gives `minimum` too.
int MtValueExp(std::string_view text, int minimum);

/// Seconds per division for a recording at that interval.
double MtSpanOfInterval(double seconds);
