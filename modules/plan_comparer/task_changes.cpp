/*
 * Writes the task changes section: for each task ID both plans share, CompareTask reads the two
 * tasks through automation calls and adds rows for differences in the requested categories.
 * WriteTaskChangesSection has to run after the plan-level sections, because it uses the plans,
 * titles and common IDs they leave in the ReportContext. Calendars, parents and risk objects are
 * optional, and an empty Ref stands for a task without one. One task can give several rows, in the
 * order of the checks in CompareTask.
 */
#include "modules/plan_comparer/task_changes.h"

#include "modules/common/report_texts.h"
#include "modules/plan_comparer/comparison_calls.h"
#include "platform/automation/change_type.h"

namespace quel::comparer {
namespace {

constexpr std::int32_t kReturnOnlyIfExists = 0;

// The task's risk object of that kind when it has one; none otherwise.
Ref<Dispatch> ExistingRiskObject(Dispatch& task, const char* member) {
  return ExistingObject(task, member, {Variant::I4(kReturnOnlyIfExists)});
}

void CompareCalendars(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB) {
  const Ref<Dispatch> calendarA = ExistingObject(taskA, "Calendar", {});
  const Ref<Dispatch> calendarB = ExistingObject(taskB, "Calendar", {});
  if (!calendarA && !calendarB) return;
  const std::string nameA = calendarA ? GetText(*calendarA, "Name") : "<No Calendar>";
  const std::string nameB = calendarB ? GetText(*calendarB, "Name") : "<No Calendar>";
  // Equal names end the comparison only when both calendars exist. A task that lost its calendar
  // is therefore still reported, even if the calendar's own name equals the placeholder.
  if (calendarA && calendarB && nameA == nameB) return;
  report.writer.WriteChangeRow(id, "Calendar Changed", Variant::Text(nameA), Variant::Text(nameB), false);
}

void CompareConstraints(ReportContext& report, const std::string& id, Dispatch& datesA, Dispatch& datesB) {
  const std::int32_t typeA = GetLong(datesA, "Constraint");
  const std::int32_t typeB = GetLong(datesB, "Constraint");
  // The type numbers decide whether there is a row, and the names are only what it shows. Type and
  // date are tested separately, so one constraint can give two rows.
  if (typeA != typeB)
    report.writer.WriteChangeRow(id, "Constraint type has changed", Variant::Text(ConstraintTypeName(typeA)),
                                 Variant::Text(ConstraintTypeName(typeB)), true);
  const Variant dateA = GetValue(datesA, "ConstraintDate");
  const Variant dateB = GetValue(datesB, "ConstraintDate");
  // The dates are compared as real numbers. If A has 0 and B has a date, the row is written with
  // an empty cell for A, because zero dates are blanked.
  if (dateA.RealValue() != dateB.RealValue())
    report.writer.WriteChangeRow(id, "Constraint date has changed", dateA, dateB, true);
}

void CompareDurationUncertainty(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB) {
  const Ref<Dispatch> distributionA = ExistingRiskObject(taskA, "RiskRemainingDuration");
  const Ref<Dispatch> distributionB = ExistingRiskObject(taskB, "RiskRemainingDuration");
  // The settings are compared only when both tasks have a distribution. With one, the row tells
  // which plan has it; with none, nothing is written.
  if (distributionA && distributionB) {
    CompareDurationRisk(report, id, *distributionA, *distributionB);
  } else if (distributionA || distributionB) {
    report.writer.WriteChangeRow(id, "Has Duration Uncertainty", Variant::Text(distributionA ? "True" : "False"),
                                 Variant::Text(distributionB ? "True" : "False"), false);
  }
}

// A risk object of each task, read with failures passed over (none then).
Ref<Dispatch> RiskObjectOrNone(Dispatch& task, const char* member) {
  // Declared outside the lambda so that it stays empty, and can still be returned, when the read
  // fails before the assignment.
  Ref<Dispatch> object;
  IgnoringFailures([&] { object = ExistingRiskObject(task, member); });
  return object;
}

}  // namespace

// Numbers outside 0 to 4 share one name. CompareTask compares the numbers, so a change from 7 to 8
// still gives a row, with "Undefined" on both sides.
std::string TaskTypeName(std::int32_t taskType) {
  switch (taskType) {
    case 0: return "Normal";
    case 1: return "Summary";
    case 2: return "Milestone";
    case 3: return "Monitor";
    case 4: return "Hammock";
    default: return "Undefined";
  }
}

bool TaskUserFieldExists(Dispatch& task, const std::string& fieldId, Variant* value) {
  const InvokeResult fields = CallMember(task, "UserFields", InvokeKind::PropertyGet);
  // Failures are read from the result codes, so a missing collection or field gives false instead
  // of an exception.
  if (Failed(fields.hr) || fields.value.ObjectValue() == nullptr) return false;
  InvokeResult field =
      CallMember(*fields.value.ObjectValue(), "UserField", InvokeKind::PropertyGet, {Variant::Text(fieldId)});
  if (Failed(field.hr)) return false;
  Variant text;
  // The conversion is only a test that the value has a text form; the text itself is dropped.
  if (Failed(ChangeType(text, field.value, VT_BSTR))) return false;
  // The caller receives the value in its own type, not the converted text. It is set only when the
  // result is true, and a caller that needs only the test passes null.
  if (value != nullptr) *value = std::move(field.value);
  return true;
}

void CompareScheduledDates(ReportContext& report, const std::string& id, Dispatch& datesA, Dispatch& datesB) {
  const Variant startA = GetValue(datesA, "Start");
  const Variant startB = GetValue(datesB, "Start");
  // Start and finish are tested separately, so a task moved as a whole gives two rows and one that
  // only became longer gives just the finish row.
  if (startA.RealValue() != startB.RealValue()) report.writer.WriteChangeRow(id, "Start Different", startA, startB, true);
  const Variant finishA = GetValue(datesA, "Finish");
  const Variant finishB = GetValue(datesB, "Finish");
  if (finishA.RealValue() != finishB.RealValue())
    report.writer.WriteChangeRow(id, "Finish Different", finishA, finishB, true);
}

void CompareParentTask(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB) {
  IgnoringFailures([&] {
    Ref<Dispatch> parentA;
    Ref<Dispatch> parentB;
    // Each read has its own guard, so a failure in one plan does not stop the other from being
    // read. A parent that cannot be read counts as none in the tests below.
    IgnoringFailures([&] { parentA = ExistingObject(taskA, "ParentTask", {Variant::Bool(false)}); });
    IgnoringFailures([&] { parentB = ExistingObject(taskB, "ParentTask", {Variant::Bool(false)}); });
    if (parentA && !parentB) {
      report.writer.WriteChangeRow(id, "Parent Task Deleted", Variant::Text(GetText(*parentA, "ID")), Variant::Text(""),
                                   false);
    } else if (!parentA && parentB) {
      report.writer.WriteChangeRow(id, "Parent Task Added", Variant::Text(""), Variant::Text(GetText(*parentB, "ID")),
                                   false);
    } else if (parentA && parentB) {
      // Parents are matched by their IDs, so a parent that was only renamed or rescheduled is no
      // difference here.
      const std::string idA = GetText(*parentA, "ID");
      const std::string idB = GetText(*parentB, "ID");
      if (idA != idB)
        report.writer.WriteChangeRow(id, "Parent Task Different", Variant::Text(idA), Variant::Text(idB), false);
    }
  });
}

void CompareTask(ReportContext& report, Dispatch& taskA, Dispatch& taskB) {
  const ComparisonRequest& request = report.request;
  ReportWriter& writer = report.writer;
  // The ID is taken from plan A's task and names every row; the caller looked up both tasks by the
  // same ID.
  const std::string id = GetText(taskA, "ID");
  if (request.Has(CompareCategory::Description)) {
    const std::string a = GetText(taskA, "Description");
    const std::string b = GetText(taskB, "Description");
    if (a != b) writer.WriteChangeRow(id, "Description Changed", Variant::Text(a), Variant::Text(b), false);
  }
  if (request.Has(CompareCategory::RemDur)) {
    const std::int32_t a = GetLong(taskA, "RemainingDuration");
    const std::int32_t b = GetLong(taskB, "RemainingDuration");
    if (a != b) writer.WriteChangeRow(id, "Remaining Duration Changed", Variant::I4(a), Variant::I4(b), false);
  }
  if (request.Has(CompareCategory::Calendar)) CompareCalendars(report, id, taskA, taskB);
  if (request.Has(CompareCategory::Type)) {
    const std::int32_t a = GetLong(taskA, "TaskType");
    const std::int32_t b = GetLong(taskB, "TaskType");
    if (a != b)
      writer.WriteChangeRow(id, "Task Type Changed", Variant::Text(TaskTypeName(a)), Variant::Text(TaskTypeName(b)),
                            false);
  }
  // Constraints and scheduled dates both read the Dates object, so it is fetched once when either
  // is requested. Otherwise the references stay empty, and they are not dereferenced because the
  // two calls below repeat the same tests.
  const bool dates = request.Has(CompareCategory::Constraints) || request.Has(CompareCategory::ScheduledDates);
  const Ref<Dispatch> datesA = dates ? GetObjectValue(taskA, "Dates") : Ref<Dispatch>();
  const Ref<Dispatch> datesB = dates ? GetObjectValue(taskB, "Dates") : Ref<Dispatch>();
  if (request.Has(CompareCategory::Constraints)) CompareConstraints(report, id, *datesA, *datesB);
  if (request.Has(CompareCategory::ScheduledDates)) CompareScheduledDates(report, id, *datesA, *datesB);
  if (request.Has(CompareCategory::Logic)) ComparePrecedingLinks(report, id, taskA, taskB);
  if (request.Has(CompareCategory::RiskDur)) CompareDurationUncertainty(report, id, taskA, taskB);
  if (request.Has(CompareCategory::ResAss)) CompareResourceAssignments(report, id, taskA, taskB);
  if (request.Has(CompareCategory::TaskUserFields)) CompareUserFields(report, id, taskA, taskB);
  if (request.Has(CompareCategory::ParentTask)) CompareParentTask(report, id, taskA, taskB);
  if (request.Has(CompareCategory::RiskExis)) {
    // The references keep the objects for the length of the call, while the comparer gets plain
    // pointers that are null when a task has no such risk.
    const Ref<Dispatch> a = RiskObjectOrNone(taskA, "RiskExistence");
    const Ref<Dispatch> b = RiskObjectOrNone(taskB, "RiskExistence");
    CompareExistenceRisk(report, id, a.Get(), b.Get());
  }
  if (request.Has(CompareCategory::RiskProbBranch)) {
    const Ref<Dispatch> a = RiskObjectOrNone(taskA, "RiskBranch");
    const Ref<Dispatch> b = RiskObjectOrNone(taskB, "RiskBranch");
    CompareRiskBranch(report, id, a.Get(), b.Get());
  }
  if (request.Has(CompareCategory::RiskProbLinks)) {
    const Ref<Dispatch> a = RiskObjectOrNone(taskA, "RiskLinks");
    const Ref<Dispatch> b = RiskObjectOrNone(taskB, "RiskLinks");
    CompareRiskLinks(report, id, a.Get(), b.Get());
  }
}

// A task that one plan cannot give counts as missing and writes no row.
void WriteTaskChangesSection(ReportContext& report) {
  ReportWriter& writer = report.writer;
  // The returned header row is kept for EndChangeSection, which uses it to tell whether a change
  // row was written.
  const std::int32_t header =
      writer.StartChangeSection("Task Changes in Plan - " + report.titleB, report.titleA, report.titleB);
  const Ref<Dispatch> tasksA = GetObjectValue(*report.planA, "Tasks");
  const Ref<Dispatch> tasksB = GetObjectValue(*report.planB, "Tasks");
  // Loaded once ahead of the loop, in which CompareTask may call CompareUserFields for each pair
  // of tasks.
  LoadUserFieldDefinitions(report);
  // The rows follow the order of this list. With no common tasks the loop does nothing, and the
  // section ends with "No Changes Found".
  for (const std::string& id : report.commonTaskIds) {
    const Ref<Dispatch> taskA = FindCollectionItem(*tasksA, id);
    const Ref<Dispatch> taskB = FindCollectionItem(*tasksB, id);
    if (taskA && taskB) CompareTask(report, *taskA, *taskB);
  }
  writer.EndChangeSection(header);
}

}  // namespace quel::comparer
