// The plan calendars made from Open Plan's: non-working weekdays, holidays,
// and a warning when a working day's hours differ from the project's day.
#include "companions/common/placeholders.h"
#include "modules/common/automation_calls.h"
#include "modules/openplan_bridge/import_warnings.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_import.h"

namespace quel::openplan {
namespace {

constexpr const char* kDefaultCalendarName = "< Default >";

// Open Plan counts days from Sunday (1); the plan's week from Monday (0).
int PlanWeekDay(int openPlanDay) { return (openPlanDay + 5) % 7; }

// Swallows only AutomationFailure, so one failed step is skipped and the import goes on; other
// exceptions still pass through.
template <typename Step>
void IgnoringFailure(Step step) {
  try {
    step();
  } catch (const AutomationFailure&) {
  }
}

}  // namespace

// Each stage runs in its own IgnoringFailure and leaves an empty reference, text or zero behind
// when it fails. Later stages reach those references through Must, which turns an empty one into
// another swallowed failure. An empty calendarName is replaced in the caller's string too.
void ImportCalendar(OpenPlanModule& m, std::string& calendarName) {
  Dispatch& project = *m.OpenPlanProject;
  std::string setName;
  Ref<Dispatch> set;
  IgnoringFailure([&] {
    setName = OpText(project, 2);
    set = OpObject(*OpObject(*m.OpenPlanApplication, 22), 65539, {Variant::Text(setName)});
  });
  if (calendarName.empty()) calendarName = kDefaultCalendarName;
  Ref<Dispatch> source;
  IgnoringFailure([&] {
    const std::int32_t count = OpLong(Must(set), 65537);
    for (std::int32_t i = 1; i <= count && !source; ++i) {
      Ref<Dispatch> candidate = OpObject(Must(set), 65539, {Variant::I4(i)});
      if (OpText(*candidate, 4) == calendarName) source = candidate;
    }
  });
  // The default calendar takes the set's name in the plan; PlanCalendarExists repeats this mapping
  // when it looks a calendar up.
  const std::string planName = calendarName == kDefaultCalendarName ? setName : calendarName;
  Ref<Dispatch> calendar;
  IgnoringFailure([&] {
    calendar = Ref<Dispatch>(
        CallMethod(*GetObjectValue(*m.ImportedPlan, "Calendars"), "Add", {Variant::Text(planName)}).ObjectValue());
    // Recorded only once Add has returned, so PlanCalendarExists does not find a calendar whose
    // creation failed.
    m.planCalendars[planName] = calendar;
  });
  bool unusual = false;
  std::string pattern;
  IgnoringFailure([&] { pattern = OpText(Must(source), 7); });
  for (int day = 1; day <= 7; ++day) {
    // pattern[0] is Sunday, day 1, which PlanWeekDay turns into (1 + 5) % 7 = 6. Days beyond the
    // end of a short or unread pattern count as working days.
    if (static_cast<std::size_t>(day) <= pattern.size() && pattern[static_cast<std::size_t>(day - 1)] == '0') {
      // Every sub-unit of the day, so that hour and quarter-hour plans do
      // not work the rest of a day off.
      IgnoringFailure([&] {
        for (int subUnit = 1; subUnit <= m.planSubUnitsPerDay; ++subUnit)
          CallMethod(Must(calendar), "SetTemplateWorkingTime",
                     {Variant::I4(0), Variant::I4(PlanWeekDay(day)), Variant::I4(subUnit)});
      });
      continue;
    }
    // Stays 0 when the day's times cannot be read, which counts as unusual unless MinutesPerDay is
    // 0 as well. With 480 minutes per day, a first entry from 480 to 1020 gives 540 and sets the
    // warning.
    int length = 0;
    IgnoringFailure([&] {
      const Ref<Dispatch> first = OpObject(*OpObject(*OpObject(Must(source), 5, {Variant::I4(day)}), 2), 2, {Variant::I4(1)});
      length = OpShort(*first, 2) - OpShort(*first, 1);
    });
    if (length != m.MinutesPerDay) unusual = true;
  }
  // Each holiday becomes a one-day, non-working exception whose start and finish are the same
  // date. A failure ends the loop, and the exceptions added before it stay.
  IgnoringFailure([&] {
    const Ref<Dispatch> holidays = OpObject(Must(source), 3);
    const std::int32_t count = OpLong(*holidays, 131073);
    const Ref<Dispatch> exceptions = GetObjectValue(Must(calendar), "CalendarExceptions");
    for (std::int32_t i = 1; i <= count; ++i) {
      const double date = OpDate(*OpObject(*holidays, 65539, {Variant::I4(i)}), 1);
      CallMethod(*exceptions, "AddDaily",
                 {Variant::Date(date), Variant::Date(date), Variant::Bool(false), Variant::I4(1), Variant::Text("")});
    }
  });
  if (unusual) {
    const std::string hours = std::to_string(m.HoursPerDay);
    AddImportWarning(
        m, planName == setName
               ? FillPlaceholders("%x contains an unusual hours per working day compared to the standard %x hours for this project.",
                                  {planName, hours})
               : FillPlaceholders("%x - %x contains an unusual hours per working day compared to the standard %x hours for this project.",
                                  {setName, planName, hours}));
  }
}

// A name containing "Default" is looked up under the project's own text, and a failure of that
// read reaches the caller, unlike those in ImportCalendar.
bool PlanCalendarExists(OpenPlanModule& m, const std::string& calendarName) {
  std::string name = calendarName;
  if (calendarName.find("Default") != std::string::npos) name = OpText(*m.OpenPlanProject, 2);
  return m.planCalendars.count(name) > 0;
}

}  // namespace quel::openplan
