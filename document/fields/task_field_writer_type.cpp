/*
 * Turns typed text into a change of a task's type, calendar or parent, with TaskFieldWrite
 * carrying the document, the task, its index and the text. The type rule finds the wanted type by
 * prefix, then picks a conversion from the current and wanted types; leaving Monitor or Hammock
 * first clears the monitoring or the looping logic links. One-letter type words are expanded to
 * the full type name and sent through the type field. A rule answers with EndWrite and a result
 * code, or with GoOnAfterChange once the text is accepted.
 */
#include "document/fields/task_field_writer_type.h"

#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/fields/task_field_ids.h"
#include "model/links/logic_loop_check.h"
#include "model/string_ids.h"
#include "model/summaries/monitor_tasks.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Edit error of a summary whose type is written.
constexpr int kErrorSummaryType = 3;

std::string TaskTypeName(std::int32_t type) {
  // The type's number is the token index, so the order of names in the resource string must follow
  // the type constants.
  return GetHashToken(LoadResString(kStrTaskTypeNames), static_cast<int>(type));
}

// The name begins with the text (the text no longer than the name).
bool IsPrefixOf(std::string_view text, std::string_view name) {
  // Lengths and cut are both in UTF-16 units, so non-ASCII names compare correctly. An empty text
  // is a prefix of every name, which is why WriteTaskTypeField refuses it before matching.
  const int length = Utf16Length(text);
  return length <= Utf16Length(name) && Utf16Left(name, length) == text;
}

// The type the text names; the current type when it names none.
std::int32_t TypeFromText(const std::string& upper, std::int32_t current) {
  std::int32_t type = current;
  // The loop runs on after a match, so the last match wins: "M" first fits Monitor and is then
  // taken over by Start Milestone, while "MO" stays Monitor. Summary is not a candidate and cannot
  // be asked for by name.
  for (const std::int32_t candidate : {kTaskNormal, kTaskMonitor, kTaskHammock, kTaskStartMilestone,
                                       kTaskFinishMilestone}) {
    if (IsPrefixOf(upper, MakeUpper(TaskTypeName(candidate))) ||
        (candidate == kTaskStartMilestone && upper == "M")) {
      type = candidate;
    }
  }
  return type;
}

int MakeMilestone(TaskFieldWrite& write, std::int32_t type) {
  return write.document.MakeMilestoneTask(write.taskIndex, write.showMessages, type);
}

int MakeHammock(TaskFieldWrite& write) { return write.document.MakeHammockTask(write.taskIndex, write.showMessages); }

int MakeNormal(TaskFieldWrite& write) { return write.document.MakeNormalTask(*write.task); }

// 0 done, 1 refused or cancelled.
int MakeMonitor(TaskFieldWrite& write) {
  // Everything but kMonitorDone counts as a refusal here; RemoveMonitor does the reverse and lets
  // everything but kMonitorRefused pass as done.
  if (write.document.MakeMonitorTask(write.taskIndex, write.showMessages) != kMonitorDone) return kMonitorRefused;
  if (write.showMessages) write.document.UpdateViewBases(nullptr, kHintGeneral);
  return kMonitorDone;
}

// 0 removed (or none to remove), 1 cancelled.
int RemoveMonitor(TaskFieldWrite& write) {
  return write.document.RemoveMonitorTask(write.taskIndex, write.showMessages) == kMonitorRefused ? kMonitorRefused
                                                                                                 : kMonitorDone;
}

// Removes the task's logic links, predecessors first, each time the first
// one left in its group. Hierarchy entries stay: they are not links the
// hammock's logic uses.
void RemoveLogicLinks(TaskFieldWrite& write, bool predecessors) {
  CBrenmoDoc& document = write.document;
  while (true) {
    // Read afresh on each turn, because removing a link changes the task's counts and may move its
    // first link.
    const CTask& task = *write.task;
    // A task's links lie in one run, predecessors before successors: with FirstLink 10 and three
    // predecessors, the successors start at 13.
    const int first = predecessors ? task.FirstLink : task.FirstLink + task.PredecessorCount;
    const int count = predecessors ? task.PredecessorCount : task.SuccessorCount;
    int found = -1;
    for (int i = first; i < first + count; ++i) {
      if (!IsHierarchyLinkKind(document.GetLink(i)->Kind)) {
        found = i;
        break;
      }
    }
    if (found < 0) return;
    // A copy, since RemoveLink changes the list that GetLink points into.
    const CLink link = *document.GetLink(found);
    // RemoveLink takes the predecessor's index first. The stored link names only the other end, so
    // the two tasks swap places with the direction.
    const bool removed = predecessors ? document.RemoveLink(link.Task, write.taskIndex, link.Lag, link.Kind)
                                      : document.RemoveLink(write.taskIndex, link.Task, link.Lag, link.Kind);
    // A half without its twin (damaged data) cannot be removed this way.
    if (!removed) return;
  }
}

// A hammock that would close a loop as another type loses its links first.
// False when the user keeps them.
bool ClearHammockLoopLinks(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (task.PredecessorCount + task.SuccessorCount == 0) return true;
  // The type is changed only for the check, so that loops are judged as if the task were no
  // hammock. It is set back before the prompt and before every return below.
  task.TaskType = kTaskNormal;
  const int loop = write.document.CheckLogicLoops(false);
  task.TaskType = kTaskHammock;
  if (loop != kLogicLoopFound) return true;
  // Without messages nobody is asked, and the links are removed as if the answer were Yes.
  if (write.showMessages) {
    PromptRequest request;
    request.text = LoadResString(kStrHammockLoopQuestion);
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    request.defaultResult = PromptResult::Yes;
    if (write.document.Context().Prompt().Ask(request).result != PromptResult::Yes) return false;
  }
  // The removal addresses links by task index, so a task without a valid index skips it and the
  // conversion still goes on.
  if (!write.document.GetRecords().IsTaskIndex(write.taskIndex)) return true;
  RemoveLogicLinks(write, true);
  RemoveLogicLinks(write, false);
  return true;
}

}  // namespace

TaskFieldRuleEnd WriteTaskTypeField(TaskFieldWrite& write) {
  const std::string upper = MakeUpper(write.text);
  if (upper.empty()) return EndWrite(kTaskFieldRefused);
  CTask& task = *write.task;
  // Taken before any conversion, because the conversions change the task's type while the choice
  // below must rest on the old one.
  const std::int32_t current = task.TaskType;
  // A text that names no type gives the current type back.
  const std::int32_t wanted = TypeFromText(upper, current);
  int result = 0;
  switch (current) {
    case kTaskNormal:
      if (wanted == kTaskStartMilestone || wanted == kTaskFinishMilestone) result = MakeMilestone(write, wanted);
      if (wanted == kTaskHammock) result = MakeHammock(write);
      if (wanted == kTaskMonitor) result = MakeMonitor(write);
      break;
    case kTaskSummary:
      // Refused whatever type the text names, even none.
      return write.Refuse(kErrorSummaryType);
    case kTaskStartMilestone:
    case kTaskFinishMilestone:
      if (wanted == kTaskNormal) result = MakeNormal(write);
      if (wanted == kTaskStartMilestone && current == kTaskFinishMilestone) result = MakeMilestone(write, wanted);
      if (wanted == kTaskFinishMilestone && current == kTaskStartMilestone) result = MakeMilestone(write, wanted);
      if (wanted == kTaskHammock) result = MakeHammock(write);
      if (wanted == kTaskMonitor) result = MakeMonitor(write);
      break;
    case kTaskMonitor:
      // Asking for Monitor again must stop here, or the monitoring would be removed and not set up
      // anew.
      if (wanted == kTaskSummary || wanted == kTaskMonitor) break;
      // Monitoring goes before the new type is made; if the user cancels, the task stays a
      // monitor.
      if (RemoveMonitor(write) != kMonitorDone) return EndWrite(kTaskFieldRefused);
      if (wanted == kTaskNormal) result = MakeNormal(write);
      if (wanted == kTaskStartMilestone || wanted == kTaskFinishMilestone) result = MakeMilestone(write, wanted);
      if (wanted == kTaskHammock) result = MakeHammock(write);
      break;
    case kTaskHammock:
      if (!ClearHammockLoopLinks(write)) return EndWrite(kTaskFieldRefused);
      if (wanted == kTaskNormal) result = MakeNormal(write);
      if (wanted == kTaskStartMilestone || wanted == kTaskFinishMilestone) result = MakeMilestone(write, wanted);
      if (wanted == kTaskMonitor) result = MakeMonitor(write);
      break;
    default:
      break;
  }
  // Only 1 refuses. A result left at 0 because no conversion applied goes on like a successful
  // one.
  return result == 1 ? EndWrite(kTaskFieldRefused) : GoOnAfterChange();
}

bool WriteRemainingDurationTypeWord(TaskFieldWrite& write, TaskFieldRuleEnd& end) {
  const std::string lower = MakeLower(write.text);
  // Longer texts such as "5d" are left to the duration rule.
  if (Utf16Length(lower) != 1) return false;
  // The letters come from the type names in the resources, so they change with those names.
  const auto letterOf = [](std::int32_t type) { return Utf16Left(MakeLower(TaskTypeName(type)), 1); };
  const auto writeType = [&write, &end](std::int32_t type) {
    // The full name is passed, not the letter: "M" alone would be read as Start Milestone by the
    // type field, but here it means Monitor.
    end = EndWrite(write.WriteOtherField(task_field::kTaskType, TaskTypeName(type), write.showMessages, write.column));
    return true;
  };
  const std::int32_t type = write.task->TaskType;
  if (lower == letterOf(kTaskStartMilestone)) {
    // The task already has this type: the letter is used up with result 0 and nothing is written.
    if (type == kTaskStartMilestone) {
      end = EndWrite(0);
      return true;
    }
    return writeType(kTaskStartMilestone);
  }
  if (lower == letterOf(kTaskFinishMilestone)) {
    if (type == kTaskFinishMilestone) {
      end = EndWrite(0);
      return true;
    }
    return writeType(kTaskFinishMilestone);
  }
  if (lower == letterOf(kTaskMonitor)) {
    // A task not yet stored cannot become a monitor here; the letter is accepted without effect.
    if (write.taskIndex == kUnstoredTaskIndex || type == kTaskMonitor) {
      end = EndWrite(0);
      return true;
    }
    return writeType(kTaskMonitor);
  }
  // Unlike the letters above, h and n on a task already of that type return false, and the text
  // goes on to the duration rule.
  if (lower == letterOf(kTaskHammock) && type != kTaskHammock) return writeType(kTaskHammock);
  if (lower == letterOf(kTaskNormal) && type != kTaskNormal) return writeType(kTaskNormal);
  return false;
}

TaskFieldRuleEnd WriteCalendarField(TaskFieldWrite& write) {
  CBrenmoDoc& document = write.document;
  const std::string& text = write.text;
  // -2 means nothing found yet and keeps the passes going; -1 is a real result, no calendar.
  int calendar = -2;
  if (MakeUpper(text) == MakeUpper(LoadResString(kStrNoCalendar))) {
    calendar = -1;
  } else {
    const std::vector<std::string> names = document.GetCalendarNames();
    const std::string lowerText = MakeLower(text);
    // Exact, prefix, exact without case, prefix without case: the first
    // pass that matches decides, the last match within it wins.
    for (int pass = 0; pass < 4 && calendar == -2; ++pass) {
      // With calendars "Day" and "Day Shift", "Day" gives 0 in the exact pass, "Da" gives 1 as the
      // last prefix match, and "day" gives 0 in the third pass.
      for (std::size_t i = 0; i < names.size(); ++i) {
        const bool noCase = pass >= 2;
        const std::string name = noCase ? MakeLower(names[i]) : names[i];
        const std::string& wanted = noCase ? lowerText : text;
        const bool prefix = pass % 2 == 1;
        if (prefix ? IsPrefixOf(wanted, name) : wanted == name) calendar = static_cast<int>(i);
      }
    }
  }
  if (calendar == write.task->Calendar) return EndWrite(0);
  if (calendar == -2) return EndWrite(kTaskFieldRefused);
  // The position in GetCalendarNames is stored as the calendar's index, so both must keep the same
  // order.
  write.task->Calendar = calendar;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteParentTaskField(TaskFieldWrite& write) {
  std::string errorText;
  int errorCode = 0;
  // The error text and code stay local; the caller learns only that the write was refused.
  if (!write.document.SetTaskParentFromText(write.taskIndex, write.text, false, write.showMessages, errorText,
                                            errorCode, true)) {
    return EndWrite(kTaskFieldRefused);
  }
  // Set only after the parent was accepted, so a refused text leaves the flag as it was.
  write.hierarchyHint = true;
  return GoOnAfterChange();
}

}  // namespace quel
