#pragma once
// The numbering of reporting periods shared by the cash-flow collection
// period, the display and discount periods and every period list. The names
// shown to the user are the tokens of one string-table list, in this order.
#include <string>

namespace quel {

inline constexpr int kPeriodTypeDay = 0;
inline constexpr int kPeriodTypeWeek = 1;
inline constexpr int kPeriodTypeFourWeeks = 2;
inline constexpr int kPeriodTypeMonth = 3;
inline constexpr int kPeriodTypeTwelveWeeks = 4;
inline constexpr int kPeriodTypeQuarter = 5;
inline constexpr int kPeriodTypeYear = 6;
inline constexpr int kPeriodTypeHour = 7;
// One sub-unit; never offered in a period list.
inline constexpr int kPeriodTypeQuarterHour = 8;
// From one of the plan's custom period boundaries to the next.
inline constexpr int kPeriodTypeCustom = 9;

inline constexpr bool IsPeriodType(int type) { return type >= kPeriodTypeDay && type <= kPeriodTypeCustom; }

// The user's name of a period type ("day", "week", ...); empty for a number
// that is not a period type.
std::string GetPeriodTypeName(int type);

}  // namespace quel
