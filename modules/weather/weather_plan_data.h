#pragma once
// Where the weather of a plan lives, read and written through the plan's
// automation objects: every piece is an ordinary plan object, saved with
// the plan. The plan's mark is the custom setting ("WEATHERMOD", "Options",
// "IsWeatherPlan") = "TRUE"; weather tasks sit under the summary task
// "WEATHER" and carry their kind and their window dates in the "weather"
// section of their second notes field; a period's first and last day are
// the task user fields "Weather-start" and "Weather-end"; its amount of
// weather is its remaining-duration risk and its likelihood its existence
// risk. The module counts weather in days, the plan in sub-units of its
// planning unit. Days are whole OLE dates (days since 30 December 1899).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel::weather {

inline constexpr std::string_view kWeatherSummaryId = "WEATHER";
inline constexpr std::string_view kWeatherStartField = "Weather-start";
inline constexpr std::string_view kWeatherEndField = "Weather-end";
inline constexpr int kWeatherNotesField = 2;
inline constexpr std::string_view kWeatherSettingsSection = "weather";

// The "tasktype" setting of weather tasks.
inline constexpr std::string_view kWeatherTaskSummary = "10";
inline constexpr std::string_view kWeatherTaskPeriod = "1";
inline constexpr std::string_view kWeatherTaskWindowStart = "3";
inline constexpr std::string_view kWeatherTaskWindowEnd = "4";

// False for no plan (or one that cannot be read); true exactly when the
// plan's mark is "TRUE".
bool ReadWeatherPlanFlag(Dispatch* plan);
// Writes "TRUE" or "FALSE"; nothing without a plan.
void WriteWeatherPlanFlag(Dispatch* plan, bool weather);

// Days and sub-units of a plan whose planning unit has `unitsPerDay`
// periods a day (1, 24 or 96) and whose working day has `hoursPerDay`
// hours. False, with the reason, on a 32-bit overflow or on 0 hours a day.
struct WeatherUnits {
  int unitsPerDay = 1;
  int hoursPerDay = 8;
};
WeatherUnits WeatherUnitsOf(Dispatch& plan);
bool DaysToSubUnits(const WeatherUnits& units, std::int64_t days, std::int32_t& subUnits, std::string* why = nullptr);
// Rounded to the nearest whole day, halves to the even day.
bool SubUnitsToDays(const WeatherUnits& units, std::int64_t subUnits, std::int32_t& days, std::string* why = nullptr);

// A task's weather setting (notes field 2, section "weather").
std::string GetWeatherSetting(Dispatch& task, std::string_view entry, std::string_view fallback);
void SaveWeatherSetting(Dispatch& task, std::string_view entry, std::string_view value);
// The task's "nosplit" setting reads true (without regard to case).
bool IsNoSplitTask(Dispatch& task);

// The day of a window task's "startdate": written "yyyy-mm-dd"; older
// plans hold the text of a date in the plan's date format. False when there
// is none or it reads as no date.
bool ReadWeatherStartDate(Dispatch& task, int dateFormat, int& day);
void WriteWeatherStartDate(Dispatch& task, int day);
// The text "yyyy-mm-dd" of a day, and a date text read in the plan's date
// format (_PlanOptions.DateFormat) or as "yyyy-mm-dd".
std::string WeatherDayText(int day);
bool ReadWeatherDayText(std::string_view text, int dateFormat, int& day);

// The day of a task's date user field; false when it holds no date.
bool ReadWeatherDateField(Dispatch& task, std::string_view field, int& day);

// The whole day of an OLE date, and the OLE date of the start of a day.
int DayOfDate(double oleDate);
inline double DateOfDay(int day) { return static_cast<double>(day); }

}  // namespace quel::weather
