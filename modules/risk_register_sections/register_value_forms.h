#pragma once
// The value forms of the older register text: flags, type letters, dates
// and numbers as the register window reads them back. Numbers always use
// the point, whatever the user's decimal symbol.
#include <stdexcept>
#include <string>
#include <string_view>

namespace quel {
struct UserLocale;
}

namespace quel::regsections {

// A value the writer cannot put into the register; the text names it.
class RegisterWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "1" for a non-zero flag, "0" for zero.
std::string FlagText(long long flag);

// "O" for an opportunity ("Opportunity" in any case, or "O"); every other
// type, "threat" in any case and the empty type included, is a threat "T".
std::string RiskTypeLetter(std::string_view type);

// Empty for an empty text; otherwise the text read as a date in the user's
// short-date order (the order cells are read in), written as year, month
// and day followed by "0": "202403150". Throws RegisterWriteError naming
// `what` for a text that is no date.
std::string RegisterDateText(std::string_view text, const UserLocale& locale, std::string_view what);

// Up to 15 significant digits, "." as the decimal point, no grouping.
std::string NumberText(double value);
// The same, with a leading blank when the number is not negative.
std::string SignedNumberText(double value);

}  // namespace quel::regsections
