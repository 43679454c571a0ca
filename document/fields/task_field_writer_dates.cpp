// Field rules of the start and nudged date, the computed dates, the
// baseline dates, the constraint and the just-in-time window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer_dates.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// Edit error codes.
constexpr int kErrorItemNotAllowed = 15;

// Modes of an elapsed duration between two dates.
constexpr int kStartToStart = 0;
constexpr int kFinishToFinish = 3;
// NudgeTask's mode that moves the date.
constexpr int kNudgeDate = 0;

// Reads a date of the plan's format; false (reported with showMessages)
// when the text is not a date on the axis.
bool ReadDate(const TaskFieldWrite& write, bool finish, int& date) {
  return write.document.GetDates().ParseDate(write.text, write.showMessages, finish, date);
}

bool ConstrainsStart(int type) { return type >= kConstraintStartOn && type <= kConstraintMustStartOn; }
bool ConstrainsFinish(int type) { return type >= kConstraintFinishOn && type <= kConstraintMustFinishOn; }

// The constraint type whose name the text is (compared upper-cased, whole);
// -1 for any other text.
int FindConstraintType(const std::string& text) {
  StringArray names;
  LoadStringList(names, kStrConstraintList);
  const std::string wanted = MakeUpper(text);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (MakeUpper(names[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

// A blank text clears the baseline date.
TaskFieldRuleEnd WriteBaselineDate(TaskFieldWrite& write, bool finish) {
  CTask& task = *write.task;
  int date = 0;
  if (!CBrenmoDoc::IsBlankText(write.text) && !ReadDate(write, finish, date)) return EndWrite(kTaskFieldRefused);
  (finish ? task.TargetFinish : task.TargetStart) = date;
  write.document.UpdateOriginalDurationFromTargets(write.taskIndex);
  return GoOnAfterChange();
}

}  // namespace

TaskFieldRuleEnd WriteNudgedStartField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock) return write.Refuse(kErrorItemNotAllowed);
  if (CBrenmoDoc::IsBlankText(write.text)) {
    if (task.NudgeDate == 0) return EndWrite(0);
    task.NudgeDate = 0;
    return GoOnAfterChange();
  }
  int date = 0;
  if (!ReadDate(write, false, date)) return EndWrite(kTaskFieldRefused);
  if (date == task.NudgeDate) return EndWrite(0);
  // A finish milestone is placed by its finish, every other task by its
  // start.
  const int amount = task.TaskType == kTaskFinishMilestone
                         ? write.document.GetElapsedDuration(task.Finish, date, kFinishToFinish)
                         : write.document.GetElapsedDuration(task.Start, date, kStartToStart);
  task.EarlyStart = task.Start;
  task.EarlyFinish = task.Finish;
  // The nudge records the nudged date; the after-change step reports it.
  write.document.NudgeTask(write.taskIndex, kNudgeDate, amount, false);
  return GoOnAfterChange();
}

TaskFieldRuleEnd RefuseComputedDateField(TaskFieldWrite& write) { return write.Refuse(kErrorItemNotAllowed); }

TaskFieldRuleEnd WriteBaselineStartField(TaskFieldWrite& write) { return WriteBaselineDate(write, false); }

TaskFieldRuleEnd WriteBaselineFinishField(TaskFieldWrite& write) { return WriteBaselineDate(write, true); }

TaskFieldRuleEnd WriteConstraintTypeField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  const int type = FindConstraintType(write.text);
  if (type < 0) return GoOnAfterChange();
  task.ConstraintType = type;
  if (ConstrainsStart(type)) {
    task.ConstraintDate = task.EarlyStart;
  } else if (ConstrainsFinish(type)) {
    task.ConstraintDate = task.EarlyFinish;
  } else {
    task.ConstraintDate = 0;
  }
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteConstraintDateField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (CBrenmoDoc::IsBlankText(write.text)) {
    if (task.ConstraintDate == 0) return EndWrite(0);
    task.ConstraintDate = 0;
    return GoOnAfterChange();
  }
  int date = 0;
  if (!ReadDate(write, !ConstrainsStart(task.ConstraintType), date)) return EndWrite(kTaskFieldRefused);
  if (date == task.ConstraintDate) return EndWrite(0);
  // Kept whatever the type, so that a type chosen later finds it.
  task.ConstraintDate = date;
  return GoOnAfterChange();
}

namespace {

// The window's end the text sets (a start, or with finishSide its finish);
// an unset other end takes the same date, and a milestone's finish is the
// sub-unit before its start.
TaskFieldRuleEnd WriteJustInTimeDate(TaskFieldWrite& write, bool finishSide) {
  CTask& task = *write.task;
  if (CBrenmoDoc::IsBlankText(write.text)) {
    task.JustInTimeStart = 0;
    task.JustInTimeFinish = 0;
    return GoOnAfterChange();
  }
  int date = 0;
  if (!ReadDate(write, finishSide, date)) return EndWrite(kTaskFieldRefused);
  std::int32_t& set = finishSide ? task.JustInTimeFinish : task.JustInTimeStart;
  std::int32_t& other = finishSide ? task.JustInTimeStart : task.JustInTimeFinish;
  set = date;
  if (other == 0) other = date;
  if (IsMilestoneTaskType(task.TaskType)) other = finishSide ? date + 1 : date - 1;
  return GoOnAfterChange();
}

}  // namespace

TaskFieldRuleEnd WriteJustInTimeStartField(TaskFieldWrite& write) { return WriteJustInTimeDate(write, false); }

TaskFieldRuleEnd WriteJustInTimeFinishField(TaskFieldWrite& write) { return WriteJustInTimeDate(write, true); }

}  // namespace quel
