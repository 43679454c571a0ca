#pragma once
// Numbers as a module writes them for the user: the general number format
// (at most 15 significant digits, no trailing zeros, no thousands
// separator) with the decimal symbol of the user's locale, and the
// rounding that reports use (halves to the even neighbour).
#include <string>
#include <string_view>

namespace quel {

// The user's decimal symbol (locale item 14).
std::string LocaleDecimalSymbol();
std::string LocaleNumberText(double value);
// `value` rounded to `decimals` places, halves to the even neighbour.
double RoundHalfEvenTo(double value, int decimals);

}  // namespace quel
