#pragma once
// Weather data written and read straight on a plan document, for the
// samples, tests and benchmarks (the module itself goes through the
// automation objects). Where the weather of a plan lives: every piece is an
// ordinary plan object, saved with the plan. The plan's mark is the custom setting
// ("WEATHERMOD", "Options", "IsWeatherPlan") = "TRUE"; weather tasks sit
// under the summary task "WEATHER" and carry their kind and their window
// dates in the "weather" section of their second notes field; a period's
// first and last day are the task user fields "Weather-start" and
// "Weather-end"; its amount of weather is its remaining-duration risk and
// its likelihood its existence risk. The module counts weather in days, the
// plan in sub-units of its planning unit.
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/weather/weather_plan_data.h"

namespace quel {

class CBrenmoDoc;
class CTask;

// The names, kinds and units of the weather data are the module's.
using weather::kWeatherEndField;
using weather::kWeatherNotesField;
using weather::kWeatherSettingsSection;
using weather::kWeatherStartField;
using weather::kWeatherSummaryId;
using weather::kWeatherTaskPeriod;
using weather::kWeatherTaskSummary;
using weather::kWeatherTaskWindowEnd;
using weather::kWeatherTaskWindowStart;
using weather::DaysToSubUnits;
using weather::SubUnitsToDays;
using weather::WeatherUnits;

// False for no plan; true exactly when the plan's mark is "TRUE".
bool ReadWeatherPlanFlag(const CBrenmoDoc* plan);
// Writes "TRUE" or "FALSE"; nothing without a plan.
void WriteWeatherPlanFlag(CBrenmoDoc* plan, bool weather);

// "Weather-start" (a start date field) and "Weather-end" (a finish date
// field); a name the plan has already stays as it is.
void AddWeatherUserFields(CBrenmoDoc& plan);

// A task's weather setting (notes field 2, section "weather").
std::string GetWeatherSetting(const CTask& task, std::string_view entry, std::string_view fallback);
void SaveWeatherSetting(CTask& task, std::string_view entry, std::string_view value);
// The task's "nosplit" setting reads true (without regard to case).
bool IsNoSplitTask(const CTask& task);

// The units of the plan document.
WeatherUnits WeatherUnitsOf(const CBrenmoDoc& plan);

// The axis day of a window task's "startdate". Written "yyyy-mm-dd"; older
// plans hold the text of a date, read in the plan's date format and then in
// the user's. False when there is none or it reads as no day of the plan.
bool ReadWeatherStartDate(const CBrenmoDoc& plan, const CTask& task, int& day);
void WriteWeatherStartDate(const CBrenmoDoc& plan, CTask& task, int day);

// The axis day of a task's date user field; false when the plan has no such
// field or the task no date in it.
bool ReadWeatherDateField(const CBrenmoDoc& plan, int task, std::string_view field, int& day);
// Writes the day (a period's last day at 22:00 outside day plans, as the
// finish of its working day); false with the plan's reason when refused.
bool WriteWeatherDateField(CBrenmoDoc& plan, int task, std::string_view field, int day, bool lastDay,
                           std::string& why);

// The end task of the window whose start task this is: the task of its
// first succeeding link; -1 when it has none.
int WindowEndTask(const CBrenmoDoc& plan, int startTask);

// The plan time at the start of an axis day, and the axis day of a plan time.
int WeatherDayStart(const CBrenmoDoc& plan, int day);
int WeatherDayOf(const CBrenmoDoc& plan, int date);

}  // namespace quel
