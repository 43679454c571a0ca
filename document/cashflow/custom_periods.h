#pragma once
// The plan's custom reporting periods: a list of period boundaries (plan
// dates, start sense, in the order entered; N boundaries delimit N - 1
// periods), kept as a small XML text under the plan text name below:
//
//   <CustomPeriod><Dates><Date><Value>12345</Value></Date>...</Dates></CustomPeriod>
//
// and the rules of the grid in which the user edits them.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

inline constexpr std::string_view kCustomPeriodsPlanText = "CustomTimePeriods";
// Rows of the editing grid below its heading row.
inline constexpr int kCustomPeriodRows = 9999;

// The boundaries of every "Date" element (at any depth, in document order),
// each its child "Value" read as an integer (0 when missing or not a
// number). Nothing when the text is empty or does not parse.
std::optional<std::vector<int>> ReadCustomPeriodsText(std::string_view text);
// The text of a list (an empty list gives an empty "Dates" element).
std::string WriteCustomPeriodsText(std::span<const int> boundaries);

// The dates the grid shows for the plan text: at most kCustomPeriodRows;
// none when the text is empty or does not parse.
std::vector<int> CustomPeriodGridDates(std::string_view text);

// Confirming the grid. rowDates are the grid's dates from the first row on,
// each as the plan's date reader gives it (0 for a blank or unreadable
// row). The first date must not be later than the accounting start date
// (-1 when the caller has none, which refuses every confirmation);
// otherwise the rows up to the first 0 become the new list.
struct CustomPeriodConfirmation {
  bool accepted = false;
  std::string message;  // the refusal shown to the user
  std::string text;     // the new plan text when accepted
};
CustomPeriodConfirmation ConfirmCustomPeriods(int accountingStart, std::span<const int> rowDates);

}  // namespace quel
