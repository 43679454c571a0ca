/*
 * Writes the task-related records of the batch file, one section after another over the same list
 * of tasks. WriteBatchActivities collects the tasks once, drops types 1 and 3 for the records, and
 * passes the rest through one writer function per section. Branch markers take a detour through
 * the plan: MarkBranches stores them as custom settings on the tasks, and WriteRiskCodes reads
 * them back, so the first must have finished for all tasks before the second starts. Values too
 * wide for their risk code columns throw BatchError, which ends the export.
 */
#include "modules/mallor_export/plan_batch_activities.h"

#include <charconv>
#include <cmath>

#include "modules/common/automation_calls.h"
#include "modules/common/module_message.h"
#include "modules/mallor_export/batch/batch_error.h"
#include "modules/mallor_export/batch/batch_fields.h"
#include "modules/mallor_export/batch/batch_operations.h"
#include "modules/mallor_export/batch/export_texts.h"
#include "modules/mallor_export/plan_batch_support.h"

namespace quel::mallor {
namespace {

constexpr std::int32_t kStartMilestone = 2;
constexpr std::int32_t kFinishMilestone = 5;
constexpr std::int32_t kHammock = 4;
constexpr int kBranchNotesField = 2;
// Risk objects are only read: the export must never create one.
constexpr std::int32_t kReturnOnlyIfExists = 0;

// Decides which tasks get records. Type 1 tasks appear elsewhere, as the work breakdown titles
// that WriteWorkBreakdown writes.
bool IsExported(Dispatch& task) {
  const std::int32_t type = GetLong(task, "TaskType");
  return type != 1 && type != 3;
}

std::string ActivityIdOf(Dispatch& task) { return FormatActivityId(GetText(task, "ID")); }

// Under the default rounding mode halves go to the even neighbour: 62.5 gives 62 and 63.5 gives
// 64.
int WholeNumber(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string BranchSetting(Dispatch& task) {
  return CallMethod(*GetObjectValue(task, "UserFields"), "GetCustomSetting",
                    {Variant::I4(kBranchNotesField), Variant::Text("Mallor Converter"), Variant::Text("Branch"),
                     Variant::Text("")})
      .TextValue();
}

// Changes the plan itself, not just the file; the caller keeps automatic time analysis off
// meanwhile.
void SetBranchSetting(Dispatch& task, const std::string& value) {
  CallMethod(*GetObjectValue(task, "UserFields"), "SaveCustomSetting",
             {Variant::I4(kBranchNotesField), Variant::Text("Mallor Converter"), Variant::Text("Branch"),
              Variant::Text(value)});
}

// The shortest decimal text of a number, "." for the point.
std::string ShortestNumber(double value) {
  // The longest shortest-form double, such as -2.2250738585072014e-308, has 24 characters, so the
  // conversion cannot run out of room and its error code need not be checked.
  char text[32];
  const auto result = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, result.ptr);
}

// Refuses a value rather than shortening it, since a cut number would still read as a valid but
// different one. 12.5 fills the 4 columns exactly; 12.25 needs 5 and throws.
std::string RiskValueField(double value, Dispatch& task, const char* what) {
  const std::string text = ShortestNumber(value);
  if (text.size() > 4) {
    throw BatchError("The " + std::string(what) + " " + text + " of the task " + GetText(task, "ID") +
                     " does not fit the 4 columns of its risk code");
  }
  return LeftIn(text, 4);
}

void WriteActivity(Dispatch& task, BatchOperations& writer, int planCalendars,
                   const std::vector<std::string>& calendarNames) {
  const std::int32_t type = GetLong(task, "TaskType");
  const std::string id = ActivityIdOf(task);
  // Starts at the number after the last plan calendar, which is the one WriteResourceCalendars
  // uses for the seven-day calendar. Only the plan calendars are searched, by name, and the first
  // match wins: with 3 of them, the second gives 2 and a task without a calendar keeps 4.
  int calendarIndex = planCalendars + 1;
  if (const Ref<Dispatch> calendar = ObjectOrNothing(task, "Calendar")) {
    const std::string name = GetText(*calendar, "Name");
    for (int i = 0; i < planCalendars; ++i) {
      if (calendarNames[static_cast<std::size_t>(i)] == name) {
        calendarIndex = i + 1;
        break;
      }
    }
  }
  const double percent = GetReal(task, "PercentComplete");
  const std::int32_t remaining = GetLong(task, "RemainingDuration");
  BatchActivity add;
  add.id = id;
  add.durationType = 'R';
  add.duration = remaining;
  add.calendarId = std::to_string(calendarIndex).substr(0, 1);
  // Translates the plan's task types to the batch file's: 2 becomes 3, 5 becomes 4, 4 becomes 5,
  // and the remaining exported types become 0.
  add.activityType = type == kStartMilestone ? 3 : type == kFinishMilestone ? 4 : type == kHammock ? 5 : 0;
  add.percentComplete = WholeNumber(percent);
  add.title = GetText(task, "Description");
  add.dateType = type == kStartMilestone ? 13 : 0;
  add.fractionalPercentComplete = percent;
  add.longestPathFlag = GetBool(task, "AlwaysCritical") ? 'C' : ' ';
  writer.ProjectActivities(add);

  const Ref<Dispatch> dates = GetObjectValue(task, "Dates");
  // Writes one follow-up record of input type 'C' for the activity just added, with only the given
  // fields set; the others keep BatchActivity's defaults. The activity must therefore have been
  // written first, as it is above.
  auto change = [&](int dateType, double date, int durationType = 0, int duration = 0) {
    BatchActivity record;
    record.inputType = 'C';
    record.id = id;
    record.dateType = dateType;
    record.imposedDateAndTime = date;
    record.durationType = durationType;
    record.duration = duration;
    writer.ProjectActivities(record);
  };
  const double actualStart = GetReal(*dates, "ActualStart");
  // A date of 0 or less means that there is none, here and for the finish and constraint dates
  // below.
  if (actualStart > 0) change(1, actualStart);
  const std::int32_t original = GetLong(task, "OriginalDuration");
  // The original duration counts only once the task has started and only if it is at least 1. With
  // original 10 and remaining 4, a started task gets 10 and one not yet started gets 4.
  change(0, 0, 'O', actualStart > 0 && original >= 1 ? original : remaining);
  const double actualFinish = GetReal(*dates, "ActualFinish");
  if (actualFinish > 0) change(2, actualFinish);
  const std::int32_t constraint = GetLong(*dates, "Constraint");
  const double constraintDate = GetReal(*dates, "ConstraintDate");
  // Constraint 4 becomes date type 9, 3 becomes 3 and 6 becomes 8, each only with a date;
  // constraint 9 becomes 16 and needs none. Other constraints write no record.
  if (constraint == 4 && constraintDate > 0) change(9, constraintDate);
  if (constraint == 9) change(16, 0);
  if (constraint != 4 && constraintDate > 0) {
    if (constraint == 3) change(3, constraintDate);
    if (constraint == 6) change(8, constraintDate);
  }
  writer.PrintLineBreak(1);
}

void WriteRelationships(Dispatch& task, BatchOperations& writer) {
  const bool startMilestone = GetLong(task, "TaskType") == kStartMilestone;
  const std::string id = ActivityIdOf(task);
  // Links are written from the predecessor's side only, so a link does not appear again under its
  // successor.
  ForEachMember(*GetObjectValue(*GetObjectValue(task, "Links"), "Succeeding"), [&](Dispatch& link) {
    const Ref<Dispatch> successor = GetObjectValue(link, "Task");
    int type = GetLong(link, "LinkType");
    // The predecessor's correction comes first and the successor's works on its result. Between
    // two start milestones, type 3 turns into 1 here and then into 0 below; with an ordinary
    // predecessor, type 3 turns into 2.
    if (startMilestone && type == 3) type = 1;
    if (GetLong(*successor, "TaskType") == kStartMilestone) {
      if (type == 1) type = 0;
      else if (type == 3) type = 2;
    }
    writer.AssignActivityRelationships(
        50, id, {{{ActivityIdOf(*successor), type, GetLong(link, "Lag"), GetBool(link, "Driving")}, {}, {}}}, false);
  });
}

void WriteAssignments(Dispatch& task, BatchOperations& writer) {
  const std::string id = ActivityIdOf(task);
  const std::int32_t remaining = GetLong(task, "RemainingDuration");
  const double percent = GetReal(task, "PercentComplete");
  ForEachMember(*GetObjectValue(task, "ResourceAssignments"), [&](Dispatch& assignment) {
    const Ref<Dispatch> resource = GetObjectValue(assignment, "Resource");
    const std::int32_t loading = GetLong(*resource, "DefaultLoading");
    const double amount = GetReal(assignment, "Amount");
    BatchAssignment record;
    record.activityId = id;
    record.resource = GetText(*resource, "Name");
    // Loading 3 spreads the amount over the remaining duration: 40 over 8 gives 5. With nothing
    // remaining the whole amount is kept, which also avoids dividing by zero.
    record.originalAmount = loading == 3 && remaining != 0 ? amount / remaining : amount;
    record.rtc = 'R';
    record.actualAmountType = 1;
    record.actualAmount = std::nearbyint(GetReal(assignment, "Actual"));
    record.forecastAmountType = 1;
    record.forecastAmount = GetReal(assignment, "Remaining");
    record.percentComplete = WholeNumber(percent);
    record.resourceDesignator = std::to_string(loading).substr(0, 1);
    record.fractionalPercentComplete = percent;
    writer.AssignResources(record);
  });
}

// Puts "node" on each exported task that has a risk branch and the probability on the tasks it
// leads to.
void MarkBranches(const std::vector<Ref<Dispatch>>& tasks) {
  // Markers from an earlier export are still stored in the plan, so all tasks are cleared first,
  // including those that are not exported. Without this, old markers would end up in the risk
  // codes and trigger the message below.
  for (const Ref<Dispatch>& task : tasks) SetBranchSetting(*task, "");
  for (const Ref<Dispatch>& task : tasks) {
    if (!IsExported(*task)) continue;
    const Ref<Dispatch> branch = ObjectOrNothing(*task, "RiskBranch", {Variant::I4(kReturnOnlyIfExists)});
    if (!branch) continue;
    const Ref<Dispatch> targets = ObjectOrNothing(*branch, "RiskTasks");
    if (!targets) continue;
    // After the clearing above, a marker here can only come from this run: an earlier task in the
    // list has this one as a branch target. The user is told, and "node" then replaces the
    // probability.
    if (!BranchSetting(*task).empty()) {
      ShowModuleMessage("", FillPlaceholders("The %x already is a branch of another risk and willbe written over",
                                             {GetText(*task, "ID")}),
                        PromptButtons::Ok, PromptIcon::None);
    }
    SetBranchSetting(*task, "node");
    ForEachMember(*targets, [&](Dispatch& riskTask) {
      const Ref<Dispatch> target = ObjectOrNothing(riskTask, "Task");
      if (!target) return;
      // Stored as a whole number of at most 4 characters, so 35.4 becomes "35".
      SetBranchSetting(*target, std::to_string(WholeNumber(GetReal(riskTask, "ProbabilityOfExistence"))).substr(0, 4));
    });
  }
}

// Builds one string whose parts are told apart by position alone: three durations of 4 columns,
// the existence probability in 6 and the branch marker in up to 4. The parts end at columns 4, 8,
// 12, 18 and 22, the numbers WriteDictionaries passes for its five codes, so both places must
// change together.
void WriteRiskCodes(Dispatch& task, BatchOperations& writer) {
  std::string code;
  const Ref<Dispatch> duration = ObjectOrNothing(task, "RiskRemainingDuration", {Variant::I4(kReturnOnlyIfExists)});
  if (duration && GetBool(*duration, "RiskOn")) {
    code += RiskValueField(GetReal(*duration, "Min"), task, "minimum remaining duration");
    code += RiskValueField(GetReal(*duration, "MostLikely"), task, "most likely remaining duration");
    code += RiskValueField(GetReal(*duration, "Max"), task, "maximum remaining duration");
  } else {
    // A missing or switched-off duration risk still takes its 12 columns; otherwise the
    // probability and the marker would move left.
    code += Blanks(12);
  }
  const Ref<Dispatch> existence = ObjectOrNothing(task, "RiskExistence", {Variant::I4(kReturnOnlyIfExists)});
  if (existence) {
    const std::string probability = FixedDecimals(GetReal(*existence, "Probability"), 2);
    // With two decimals, 100 is "100.00" and just fits, while 1000 needs 7 columns and throws.
    if (probability.size() > 6) {
      throw BatchError("The existence probability " + probability + " of the task " + GetText(task, "ID") +
                       " does not fit the 6 columns of its risk code");
    }
    code += LeftIn(probability, 6);
  } else {
    code += Blanks(6);
  }
  code += BranchSetting(task);
  writer.AssignActivityCodesToActivity(ActivityIdOf(task), false, code);
}

void WriteDataValues(Dispatch& task, BatchOperations& writer) {
  const std::string id = ActivityIdOf(task);
  const Ref<Dispatch> dates = GetObjectValue(task, "Dates");
  const Ref<Dispatch> statistics = GetObjectValue(task, "RiskStatistics");
  // The names PS, PF, CRIT and SENS must match the fields that WriteDictionaries defines earlier
  // in the file, and the 5 below is the width given there for CRIT and SENS.
  writer.AssignDataToActivities(id, "PS", FormatBatchDate(GetReal(*dates, "Start"), false), false);
  writer.AssignDataToActivities(id, "PF", FormatBatchDate(GetReal(*dates, "Finish"), false), false);
  writer.AssignDataToActivities(id, "CRIT", Cut(FixedDecimals(GetReal(*statistics, "CriticalityIndex"), 2), 5), false);
  writer.AssignDataToActivities(id, "SENS", Cut(FixedDecimals(GetReal(*statistics, "DurationSensitivity"), 2), 5),
                                false);
}

}  // namespace

void WriteBatchActivities(Dispatch& plan, BatchOperations& writer, int planCalendars,
                          const std::vector<std::string>& calendarNames) {
  // The list is taken once, so that all sections go through the same tasks in the same order.
  std::vector<Ref<Dispatch>> tasks;
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&](Dispatch& task) { tasks.emplace_back(&task); });
  std::vector<Ref<Dispatch>> exported;
  for (const Ref<Dispatch>& task : tasks) {
    if (IsExported(*task)) exported.push_back(task);
  }
  for (const Ref<Dispatch>& task : exported) WriteActivity(*task, writer, planCalendars, calendarNames);
  for (const Ref<Dispatch>& task : exported) WriteRelationships(*task, writer);
  writer.PrintLineBreak(1);
  for (const Ref<Dispatch>& task : exported) WriteAssignments(*task, writer);
  writer.PrintLineBreak(1);
  // Gets the full list, not just the exported tasks, because markers are cleared on all of them
  // and a branch may lead to any task.
  MarkBranches(tasks);
  for (const Ref<Dispatch>& task : exported) WriteRiskCodes(*task, writer);
  for (const Ref<Dispatch>& task : exported) WriteDataValues(*task, writer);
  writer.PrintLineBreak(1);
  for (const Ref<Dispatch>& task : exported) {
    // The activity is filed under its parent's work breakdown code, not its own; a task without a
    // parent gets no record.
    const Ref<Dispatch> parent = ObjectOrNothing(*task, "ParentTask", {Variant::Bool(false)});
    if (!parent) continue;
    writer.AssignWBStoActivity(ActivityIdOf(*task), StripWbsSeparators(GetTaskWbs(*parent)));
    writer.PrintLineBreak(1);
  }
}

}  // namespace quel::mallor
