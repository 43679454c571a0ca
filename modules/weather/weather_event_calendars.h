#pragma once
// Weather event data written through the plan's automation objects: the
// summary task "WEATHER", the two date user fields, an event calendar with
// its resource "Weather calendar", and the event periods (clsWeatherTask):
// sub-tasks of "WEATHER" on the calendar, "tasktype" "1", the period's
// first and last day in the user fields, the days it may take as the
// remaining-duration distribution (minimum, likely, maximum, in the plan's
// units) and how likely it is as the existence risk. Every call that the
// plan refuses throws AutomationFailure with the plan's message.
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/weather/weather_plan_data.h"
#include "platform/automation/dispatch.h"

namespace quel::weather {

inline constexpr std::string_view kWeatherCalendarDescription = "Weather calendar";
inline constexpr std::string_view kWeatherWindowDescription = "Weather window";

// The plan's task "WEATHER"; null when there is none.
Ref<Dispatch> FindWeatherSummary(Dispatch& plan);
// The same, made when missing: a summary task, "tasktype" "10", no calendar.
Ref<Dispatch> EnsureWeatherSummary(Dispatch& plan);
// "Weather-start" (a start date) and "Weather-end" (a finish date).
void AddWeatherUserFields(Dispatch& plan);

// A plan calendar of the name and a resource of the same name working to
// it, described as `description`; an existing calendar or resource is used.
Ref<Dispatch> CreateWeatherCalendar(Dispatch& plan, const std::string& name, std::string_view description);
// Removes the calendar's resource and then the calendar; either may be gone.
void RemoveWeatherCalendar(Dispatch& plan, const std::string& name);

class clsWeatherTask {
 public:
  // Reads the period from its task.
  void InitFromTask(Dispatch& plan, const Ref<Dispatch>& task);
  // Writes the period into its task.
  void UpdateTask(Dispatch& plan);

  Ref<Dispatch> m_tskTask;
  std::string m_strTaskID;
  std::string m_strTaskDesc;
  std::string m_strCalName;
  int m_dtStart = 0;  // days (OLE day numbers)
  int m_dtEnd = 0;
  double m_dOccur = 1.0;  // 0..1
  std::int32_t m_nMin = 1;  // days
  std::int32_t m_nLikely = 2;
  std::int32_t m_nMax = 3;
};

// A new period task under "WEATHER" on the calendar (minimum 1, likely 2,
// maximum 3 days, certain, unless the caller writes its own at once), its
// period not yet written.
Ref<Dispatch> NewWeatherTask(Dispatch& plan, const std::string& calendar, bool withDefaultDays = true);
// One period a month from `from` to `to` on the calendar, each named after
// its first day's month and ending the day before the same day of the next
// month (the month's last day when it has no such day). The periods made.
int AddMonthlyPeriods(Dispatch& plan, const std::string& calendar, int from, int to);
// The day `months` calendar months later: the same day of the month, or
// the month's last day when it has no such day.
int SameDayMonthsLater(int day, int months);

}  // namespace quel::weather
