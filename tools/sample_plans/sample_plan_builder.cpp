/*
 * Turns short calls in days and names into operations on the plan document, and checks the result
 * of those that can be refused. Tasks and resources are appended, and the index handed back is the
 * last position, which callers then pass to the linking, placing and assigning methods. Milestones
 * and summaries are ordinary tasks of no duration whose type is changed afterwards. A refused step
 * throws and undoes nothing, so a plan whose build failed should be dropped.
 */
#include "tools/sample_plans/sample_plan_builder.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "model/records/assignment_record.h"
#include "model/resources/plan_resources.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

// The message joins the two texts, as in "linking failed: A1010 to A1020".
void Require(bool done, std::string_view step, std::string_view what) {
  if (!done) throw std::runtime_error(std::string(step) + " failed: " + std::string(what));
}

}  // namespace

int SamplePlanBuilder::Days(int days) const { return days * plan_.GetSubUnitsPerDay(); }

int SamplePlanBuilder::Date(int year, int month, int day) const {
  return plan_.GetDates().OleDateToDate(OleDateTime(year, month, day), false);
}

int SamplePlanBuilder::Task(std::string_view id, std::string_view description, int days, int calendar) {
  // Starts from the default task, so what is not set here keeps the plan's defaults; a calendar of
  // -1 likewise keeps the default one.
  CTask task = plan_.GetRecords().GetDefaultTask();
  task.ID = std::string(id);
  task.Description = std::string(description);
  task.RemainingDuration = Days(days);
  if (calendar >= 0) task.Calendar = calendar;
  Require(plan_.AppendTask(task, false), "adding task", id);
  return plan_.GetTaskCount() - 1;
}

int SamplePlanBuilder::Milestone(std::string_view id, std::string_view description, int type) {
  const int task = Task(id, description, 0);
  plan_.GetTask(task)->TaskType = type;
  return task;
}

int SamplePlanBuilder::Summary(std::string_view id, std::string_view description, int parent) {
  const int task = Task(id, description, 0);
  plan_.GetTask(task)->TaskType = kTaskSummary;
  if (parent >= 0) Attach(parent, task);
  return task;
}

void SamplePlanBuilder::Attach(int parent, int child) {
  Require(plan_.AttachChildTask(parent, child), "placing a task under its summary", plan_.GetTask(child)->ID);
}

void SamplePlanBuilder::Link(int from, int to, int kind, int lagDays) {
  // Both indexes must be of existing tasks: the message is put together before Require looks at
  // the result, even when the link succeeded.
  Require(plan_.AddLink(from, to, Days(lagDays), kind, false), "linking",
          plan_.GetTask(from)->ID + " to " + plan_.GetTask(to)->ID);
}

void SamplePlanBuilder::PercentLink(int from, int to, int kind, double percent) {
  Require(plan_.AddLink(from, to, 0, kind, false, kLagAsPercent, percent), "linking",
          plan_.GetTask(from)->ID + " to " + plan_.GetTask(to)->ID);
}

int SamplePlanBuilder::CalendarWithHoliday(std::string_view name, int base, int first, int last) {
  Require(plan_.AddCalendar(name), "adding calendar", name);
  const int calendar = plan_.FindCalendar(name);
  // The copy takes the base's name too: the calendar gets its own back.
  Require(calendar >= 0 && plan_.CopyCalendar(calendar, base) && plan_.RenameCalendar(calendar, name),
          "copying a calendar into", name);
  const int unitsPerDay = plan_.GetSubUnitsPerDay();
  // `last` is the start of the last day off, so the end is moved to that day's final sub-unit.
  // With 48 sub-units to a day, a last day starting at 480 ends at 527. The zeros, one for each
  // sub-unit of a day, make the days non-working.
  const CalendarExceptionRecord holiday = plan_.GetCalendars().AddCalendarException(
      "Holiday", first, last + unitsPerDay - 1, std::vector<int>(static_cast<std::size_t>(unitsPerDay), 0));
  Require(plan_.ApplyCalendarException(calendar, holiday, true), "setting the holiday of", name);
  return calendar;
}

int SamplePlanBuilder::Resource(std::string_view id, std::string_view description, double costPerUnit) {
  Require(plan_.AddResource(id, description, kLoadingNormal, costPerUnit, -1, false, false, false), "adding resource", id);
  return plan_.GetRecords().GetResourceCount() - 1;
}

void SamplePlanBuilder::Assign(int task, int resource, double amount, int loading) {
  CAssignment assignment;
  assignment.Resource = resource;
  assignment.Amount = amount;
  assignment.Loading = loading;
  Require(plan_.InsertAssignment(task, assignment, kAssignmentGroupResources), "assigning a resource to",
          plan_.GetTask(task)->ID);
}

}  // namespace quel
