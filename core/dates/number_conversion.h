#pragma once
// Locale-free conversions between numbers and text. Files, XML and every
// engine text use the point as decimal symbol whatever the user's locale;
// these never consult the C locale.
#include <cstddef>
#include <string>
#include <string_view>

namespace quel {

// As printf "%.*f" in the C locale (decimals 0-30).
std::string FormatFixed(double value, int decimals);
// As printf "%f" in the C locale: six decimals.
std::string FormatDouble(double value);

// As strtod in the C locale: skips leading blanks, reads an optional sign,
// digits with an optional point and an optional exponent, and stops at the
// first character that cannot continue the number. Gives 0 (and *used 0)
// when no number starts the text.
double ParseDoublePrefix(std::string_view text, std::size_t* used = nullptr);
// A number in a stored form ("%f" and the like): the whole text, blanks
// aside, must be one finite number written with the point. False (value
// untouched) otherwise, so a decimal comma is never taken for a point.
bool ParseStoredDouble(std::string_view text, double& value);

// As atol/_wtol: leading blanks, optional sign, digits; stops at the first
// other character; saturates at the limits of the type.
long long ParseIntegerPrefix(std::string_view text, std::size_t* used = nullptr);
// The same, saturated to int.
int ParseIntPrefix(std::string_view text);

}  // namespace quel
