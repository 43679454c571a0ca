/*
 * Gathers what a filter matcher reads from a plan document and runs a filter over the plan's
 * tasks. PlanFilterAccess builds the field, duration and calendar values and bundles them with
 * references to the document's parts; PlanFilterMatcher puts a CFilterMatcher on top, and
 * SelectPlanTasks uses one for a single pass.
 */
#include "document/plan_filter_access.h"

#include <cstddef>
#include <string>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/filters/filter_field_ids.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

std::vector<FilterCalendar> CalendarsOf(const CBrenmoDoc& document) {
  const std::vector<std::string> names = document.GetCalendarNames();
  std::vector<FilterCalendar> calendars;
  calendars.reserve(names.size());
  for (std::size_t c = 0; c < names.size(); ++c) {
    FilterCalendar calendar{names[c], {}};
    // The position in the name list is also the calendar's index, so entry c of the result
    // describes calendar c.
    document.GetCalendars().GetCalendarHoursAndDays(static_cast<int>(c), calendar.periods.hoursPerDay,
                                                    calendar.periods.daysPerWeek);
    calendars.push_back(std::move(calendar));
  }
  return calendars;
}

}  // namespace

bool FilterFieldValues::GetTaskFlagField(int fieldId, const CTask& task) const {
  switch (fieldId) {
    case filter_field::kAlwaysCritical:
    case filter_field::kIgnoreTask:
    case filter_field::kBookmarked:
      return !values_.GetTaskFieldText(fieldId, task, -1, -1, false, 0).empty();
    default:
      return values_.GetTaskFlagField(fieldId, task);
  }
}

// access_ refers to values_, durations_ and calendars_, so they must stay declared before it in
// the class: members are built in declaration order, whatever the order written here.
PlanFilterAccess::PlanFilterAccess(const CBrenmoDoc& document)
    : values_(document.GetFieldValues()),
      durations_(document.GetDurationText()),
      calendars_(CalendarsOf(document)),
      access_{document.GetRecords(),
              document.GetTaskFields(),
              values_,
              document.GetNumberFormat(),
              document.GetDates(),
              durations_,
              calendars_,
              document.PlanInfo().TimeNow} {}

// matcher_ is built from access_, so access_ must remain the earlier member.
PlanFilterMatcher::PlanFilterMatcher(const CBrenmoDoc& document, const CFilter& filter, bool excludeIgnoredTasks)
    : access_(document), matcher_(access_.Get(), filter, excludeIgnoredTasks) {}

void SelectPlanTasks(const CBrenmoDoc& document, const CFilter& filter, bool excludeIgnoredTasks,
                     std::vector<int>& tasks) {
  tasks.clear();
  // Prepared once, outside the loop, so that the plan's calendars are not gathered again for each
  // task.
  const PlanFilterMatcher matcher(document, filter, excludeIgnoredTasks);
  const int count = document.GetTaskCount();
  for (int i = 0; i < count; ++i)
    if (matcher.MatchTask(*document.GetTask(i))) tasks.push_back(i);
}

}  // namespace quel
