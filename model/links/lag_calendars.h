#pragma once
// The calendar a link's lag is counted on, and lag calendar codes as text.
// A code is 0 (the plan's default for the link's type), -1 (no calendar:
// elapsed time), -2 (the successor's calendar), -3 (the predecessor's) or
// n > 0 (the plan calendar with index n - 1).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quel {

class CTask;

inline constexpr std::int32_t kLagCalendarCodeDefault = 0;
inline constexpr std::int32_t kLagCalendarCodeNone = -1;
inline constexpr std::int32_t kLagCalendarCodeSuccessor = -2;
inline constexpr std::int32_t kLagCalendarCodePredecessor = -3;

// The plan's default code for each logic link type, indexed by kind (SS,
// SF, FS, FF).
using LagCalendarDefaults = std::array<int, 4>;

// The calendar index the lag is counted on, -1 for none. Code 0 takes the
// plan's default for the kind first; a default naming a specific calendar
// resolves to that calendar. A hierarchy link only ever resolves a specific
// calendar. The index is not checked against the calendar table.
int ResolveLagCalendar(int code, std::int32_t kind, const LagCalendarDefaults& defaults, const CTask& predecessor,
                       const CTask& successor);

// "<Default>", "<No Calendar>", "<Succeeding Task>" and "<Preceding Task>"
// (compared exactly) give 0, -1, -2 and -3; any other text is a calendar
// name (the first calendar named exactly so) giving its index + 1, or 0
// when no calendar has that name.
int LagCalendarFromText(std::string_view text, std::span<const std::string> calendarNames);
// The text of a code: the four fixed texts, a calendar's name for a code
// above 0 ("<Default>" when no calendar has that index), and "<Default>"
// for any other negative code.
std::string LagCalendarToText(int code, std::span<const std::string> calendarNames);

}  // namespace quel
