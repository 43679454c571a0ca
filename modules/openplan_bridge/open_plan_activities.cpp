// Every activity of the project becomes a task: its values, type, duration
// risk, dates, date user fields, calendar and costs; then the final task
// IDs and the summaries' risks.
#include <unordered_set>

#include "companions/common/placeholders.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/locale_numbers.h"
#include "modules/common/module_host.h"
#include "modules/openplan_bridge/import_warnings.h"
#include "modules/openplan_bridge/open_plan_activity_values.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_durations.h"
#include "modules/openplan_bridge/open_plan_import.h"

namespace quel::openplan {
namespace {

constexpr int kCreateIfMissing = -1;
constexpr int kDelete = 1;
constexpr int kSummaryTask = 1;
constexpr std::size_t kLongestTaskId = 32;

// Runs one step of an activity; a failure becomes the warning that `warn`
// makes of its description, and the copy goes on.
template <typename Step, typename Warn>
void ActivityStep(OpenPlanModule& m, Step step, Warn warn) {
  // Only these two kinds of failure become warnings; any other exception passes out of the step to
  // the caller.
  try {
    step();
  } catch (const AutomationFailure& failure) {
    AddImportWarning(m, warn(FailureText(failure)));
  } catch (const DurationError& failure) {
    AddImportWarning(m, warn(failure.what()));
  }
}

}  // namespace

DurationUnits ImportDurationUnits(const OpenPlanModule& m) {
  DurationUnits units;
  units.planningUnitCode = m.PlanningUnitCode;
  units.planSubUnitsPerDay = m.planSubUnitsPerDay;
  units.minutesPerDay = m.MinutesPerDay;
  units.hoursPerDay = m.HoursPerDay;
  units.daysPerWeek = m.DaysPerWeek;
  units.daysPerMonth = m.DaysPerMonth;
  units.decimalSymbol = LocaleDecimalSymbol();
  return units;
}

std::int32_t ConvertImportDuration(OpenPlanModule& m, const DurationUnits& units, std::string text,
                                   const std::string& taskId, const std::string& fieldName) {
  std::string warning;
  const std::int32_t value = ConvertOpenPlanDuration(text, units, taskId, fieldName, warning);
  if (!warning.empty()) AddImportWarning(m, warning);
  return value;
}

// Works through the activities by position from 1 and gives each a new task. The values are copied
// in separate steps, so one that fails leaves a warning and the next still runs; the variables
// declared between the steps carry results from one to the next. The tasks keep the IDs they got
// from Add, since the source ids can be checked only as a whole, in ApplyActivityIds.
void ImportActivities(OpenPlanModule& m) {
  const Ref<Dispatch> activities = OpObject(*m.OpenPlanProject, 40);
  const std::int32_t count = OpLong(*activities, 65537);
  // Entries left from an earlier import would make the same activity ids look like duplicates.
  m.ActivityTaskIndex.clear();
  m.ActivityTaskIndex.reserve(static_cast<std::size_t>(count));
  const Ref<Dispatch> tasks = GetObjectValue(*m.ImportedPlan, "Tasks");
  const std::string dateSeparator = LocaleDateSeparator();
  const DurationUnits units = ImportDurationUnits(m);
  for (std::int32_t i = 1; i <= count; ++i) {
    Ref<Dispatch> activity;
    // Captured by reference and empty until the description step, so a failure before that gives a
    // warning with no name in it.
    std::string description;
    const auto warn = [&description](const std::string& failure) {
      return FillPlaceholders("Error loading task %x : %x", {description, failure});
    };
    try {
      activity = OpObject(*activities, 65539, {Variant::I4(i)});
    } catch (const AutomationFailure&) {
      AddImportWarning(m, "Error loading an unkown task");
      continue;
    }
    if (i % 10 == 0) ProcessModuleMessages();
    Ref<Dispatch> task;
    ActivityStep(m, [&] { task = Ref<Dispatch>(CallMethod(*tasks, "Add").ObjectValue()); }, warn);
    if (!task) continue;
    std::string activityId;
    std::string taskId;
    // The id is read before the index is tried, so a duplicate activity still keeps its task and
    // its stored id; the index holds on to the first task, and the clash becomes a warning.
    ActivityStep(m, [&] {
      activityId = OpText(*activity, 2);
      taskId = GetText(*task, "ID");
      if (!m.ActivityTaskIndex.try_emplace(activityId, taskId).second)
        throw AutomationFailure(E_INVALIDARG, kOpenPlanModuleTitle,
                                "This key is already associated with an element of this collection");
    }, warn);
    Ref<Dispatch> userFields;
    ActivityStep(m, [&] {
      userFields = GetObjectValue(*task, "UserFields");
      CallMethod(*userFields, "SaveCustomSetting",
                 {Variant::I4(2), Variant::Text("Welcom"), Variant::Text("OrigTaskID"), Variant::Text(activityId)});
    }, warn);
    ActivityStep(m, [&] {
      description = OpText(*activity, 1);
      PutValue(*task, "Description", {Variant::Text(description)});
    }, warn);
    // Kept outside the step because the distribution below needs it as its most likely value; it
    // stays 0 when the conversion throws.
    std::int32_t remaining = 0;
    ActivityStep(m, [&] {
      remaining = ConvertImportDuration(m, units, OpText(*activity, 18), taskId, "Remaining Duration");
      PutValue(*task, "RemainingDuration", {Variant::I4(remaining)});
    }, warn);
    ActivityStep(m, [&] {
      PutValue(*task, "OriginalDuration",
               {Variant::I4(ConvertImportDuration(m, units, OpText(*activity, 10), taskId, "Original Duration"))});
    }, warn);
    // A milestone or hammock gets its type and no risk. Other activities get a risk unless the
    // distribution is None; its type has to be set before the values, because the type decides
    // which members are filled.
    ActivityStep(m, [&] {
      const int type = TaskTypeOfActivity(OpText(*activity, 3));
      if (type >= 0) {
        PutValue(*task, "TaskType", {Variant::I4(type)});
        return;
      }
      const std::string distribution = OpText(*activity, 52);
      if (distribution == "None") return;
      const Ref<Dispatch> risk(CallMethod(*task, "RiskRemainingDuration", {Variant::I4(kCreateIfMissing)}).ObjectValue());
      Must(risk);
      const int typeByName = DistributionTypeOfName(distribution);
      if (typeByName >= 0) PutValue(*risk, "DistributionType", {Variant::I4(typeByName)});
      const std::int32_t optimistic = ConvertImportDuration(m, units, OpText(*activity, 50), taskId, "Optimistic Duration");
      const std::int32_t pessimistic = ConvertImportDuration(m, units, OpText(*activity, 51), taskId, "Pessimistic Duration");
      // The type is read back from the risk rather than taken from the name, since an unknown name
      // leaves the type it was created with. A triangle with durations 10, 20 and 40 gets Min 10,
      // MostLikely 20 and Max 40.
      for (const auto& [member, value] :
           DistributionValues(GetLong(*risk, "DistributionType"), optimistic, remaining, pessimistic))
        PutValue(*risk, member, {Variant::R8(value)});
    }, warn);
    Ref<Dispatch> dates;
    ActivityStep(m, [&] { dates = GetObjectValue(*task, "Dates"); }, warn);
    const auto dateWarn = [&activityId](const std::string& failure) {
      return FillPlaceholders("%x on task %x", {failure, activityId});
    };
    // Each date is a step of its own, so a date that cannot be read or set does not hold back the
    // next.
    ActivityStep(m, [&] { PutValue(Must(dates), "ActualStart", {Variant::Date(OpDate(*activity, 16))}); }, dateWarn);
    ActivityStep(m, [&] { PutValue(Must(dates), "ActualFinish", {Variant::Date(OpDate(*activity, 17))}); }, dateWarn);
    ActivityStep(m, [&] { PutValue(Must(dates), "BaselineStart", {Variant::Date(OpDate(*activity, 11))}); }, warn);
    ActivityStep(m, [&] { PutValue(Must(dates), "BaselineFinish", {Variant::Date(OpDate(*activity, 27))}); }, warn);
    for (const auto& dateField :
         {std::pair{"EarlyStart", 4}, std::pair{"EarlyFinish", 5}, std::pair{"LateStart", 6}, std::pair{"LateFinish", 7}})
      ActivityStep(m, [&] {
        const double date = OpDate(*activity, dateField.second);
        // The day-first text in the user's form; a plan that reads its
        // dates in another form takes the date itself.
        const InvokeResult asText =
            CallMember(Must(userFields), "UserField", InvokeKind::PropertyPut,
                       {Variant::Text(dateField.first), Variant::Text(DayMonthYearText(date, dateSeparator))});
        if (Failed(asText.hr))
          PutValue(Must(userFields), "UserField", {Variant::Text(dateField.first), Variant::Date(date)});
      }, warn);
    ActivityStep(m, [&] {
      std::string calendarName = OpText(*activity, 73);
      // A calendar is brought in when an activity names one the plan does not have yet; a failure
      // of that import is reported, unlike one in the block below.
      if (!PlanCalendarExists(m, calendarName)) ImportCalendar(m, calendarName);
      // A calendar that is not found, or a failure in this block, leaves the task's calendar as it
      // was, with no warning. The default calendar is looked up under the project's own value 2
      // instead of the text the activity shows.
      try {
        const std::string planName = calendarName == "< Default >" ? OpText(*m.OpenPlanProject, 2) : calendarName;
        const auto found = m.planCalendars.find(planName);
        if (found != m.planCalendars.end())
          CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(found->second)});
      } catch (const AutomationFailure&) {
      }
    }, warn);
    ActivityStep(m, [&] {
      if (OpLong(*OpObject(*activity, 87), 65537) > 0) AddActivityCosts(m, *task, *activity);
    }, warn);
  }
}

// Gives the tasks their source ids as task IDs, or none of them. ActivityTaskIndex is not updated
// here and still holds the IDs from Add, so code that finds tasks through it has to run before.
void ApplyActivityIds(OpenPlanModule& m) {
  std::vector<std::pair<Ref<Dispatch>, std::string>> tasks;
  ForEachMember(*GetObjectValue(*m.ImportedPlan, "Tasks"), [&tasks](Dispatch& task) {
    tasks.emplace_back(Ref<Dispatch>(&task), StoredActivityId(task, "origTaskID", ""));
  });
  // The ids become the task IDs only when every one fits, is there, and is
  // unique; otherwise renaming would fail part way.
  bool usable = true;
  std::unordered_set<std::string> seen;
  // The upper-case form goes into the set, so a10 and A10 count as duplicates. An id of 32 UTF-16
  // units fits, one of 33 does not.
  for (const auto& [task, id] : tasks) {
    // Task IDs do not tell letter case apart.
    if (Utf16Length(id) > static_cast<int>(kLongestTaskId) || id.empty() || !seen.insert(MakeUpper(id)).second) {
      usable = false;
      break;
    }
  }
  if (!usable) {
    for (const auto& [task, id] : tasks) PutValue(*task, "Comment", {Variant::Text(id)});
    AddImportWarning(m,
                     "WARNING: Open Plan activity ID's could not be used as Quellarion task names because they exceed "
                     "32 characters.\r\nOpenPlan activity ID's have been placed into the comment field for reference");
    return;
  }
  // Through temporary IDs, so that an activity id equal to another task's
  // generated ID is free by the time it is given.
  std::vector<std::size_t> renamed;
  for (std::size_t i = 0; i < tasks.size(); ++i)
    if (MakeUpper(GetText(*tasks[i].first, "ID")) != MakeUpper(tasks[i].second)) renamed.push_back(i);
  // The set holds upper-case ids and the prefix is upper case too, so the comparison misses none.
  // With an activity id ~OP5 the prefix grows to ~OP~, and no temporary ID can equal a final one.
  std::string prefix = "~OP";
  while (std::any_of(seen.begin(), seen.end(), [&prefix](const std::string& id) { return id.starts_with(prefix); }))
    prefix += "~";
  // The temporary IDs are all given before the first final one. If task A is to become B and B to
  // become A, a single pass would clash on the first; the index i keeps the temporary IDs apart.
  for (std::size_t i : renamed) PutValue(*tasks[i].first, "ID", {Variant::Text(prefix + std::to_string(i))});
  for (std::size_t i : renamed) PutValue(*tasks[i].first, "ID", {Variant::Text(tasks[i].second)});
}

// ImportActivities creates risks without checking for summaries, so this belongs after the task
// types are final. The method that creates a risk also removes it when given kDelete.
void RemoveSummaryRisks(OpenPlanModule& m) {
  ForEachMember(*GetObjectValue(*m.ImportedPlan, "Tasks"), [](Dispatch& task) {
    if (GetLong(task, "TaskType") == kSummaryTask)
      CallMethod(task, "RiskRemainingDuration", {Variant::I4(kDelete)});
  });
}

}  // namespace quel::openplan
