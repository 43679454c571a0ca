#pragma once
// Making weather data in a plan: the summary task "WEATHER", weather
// calendars (a plan calendar and a resource of the same name working to
// it), weather periods and windows under the summary, and the amount-0
// assignment that exposes a task to a weather calendar. The weather window,
// the sample plans and the tests all make their weather through these.
// Dates are axis days of the plan. A step the plan refuses returns false
// (or -1) with the reason in `why`.
#include <string>
#include <string_view>
#include <utility>

namespace quel {

class CBrenmoDoc;

// "Weather calendar" and "Weather window": the description of the
// resource of an event calendar and of a window calendar.
inline constexpr std::string_view kWeatherCalendarDescription = "Weather calendar";
inline constexpr std::string_view kWeatherWindowDescription = "Weather window";

// The task "WEATHER"; -1 when the plan has none.
int FindWeatherSummary(const CBrenmoDoc& plan);
// The task "WEATHER", made once (a summary with "tasktype" "10" and no
// calendar) when the plan has none.
int EnsureWeatherSummary(CBrenmoDoc& plan, std::string& why);

// The plan calendar of that name, added when missing, and the resource of
// that name (added when missing) set to work to it with `description`.
// The calendar's index.
int CreateWeatherCalendar(CBrenmoDoc& plan, std::string_view name, std::string_view description,
                          std::string& why);

// A new weather period on the calendar under "WEATHER": "tasktype" "1" and
// a remaining-duration risk of 1, 2 and 3 days. Its description and days
// are the caller's. The task's index.
int NewWeatherTask(CBrenmoDoc& plan, int calendar, std::string& why);

// One period a month from `from` while the period starts before `to`:
// each named after its month, each ending the day before the same day a
// month later (the month's last day when that day is missing). The number
// made; -1 on a refusal (the periods made before stay).
int AddMonthlyPeriods(CBrenmoDoc& plan, int calendar, int from, int to, std::string& why);

// A new weather window on the calendar under "WEATHER": a start task
// ("tasktype" "3") and an end task ("4") joined start to end by a
// finish-to-start link, their earliest dates `start` and `finish`, their
// distributions 0 to 0 days. The two tasks' indexes; -1s on a refusal.
std::pair<int, int> NewWindowTasks(CBrenmoDoc& plan, int calendar, int start, int finish, std::string& why);

// The task works to the weather calendar: it holds the calendar's
// resource with amount 0.
bool AssignWeatherCalendar(CBrenmoDoc& plan, int task, std::string_view calendarName, std::string& why);

}  // namespace quel
