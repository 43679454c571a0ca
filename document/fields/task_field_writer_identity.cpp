/*
 * Turns an edited text into one of a task's identity, text or flag values: a rule checks or
 * converts the text, stores the result in the task record and returns how the write ends. The ID
 * rule reaches furthest, since the document, the ID index, the task IDs cached in risk entries and
 * the host's task object have to follow a rename in a fixed order. The yes/no rules share one test
 * of the first letter. The ignore rule hands a stored task to the risk model's switches and treats
 * a loose record by itself.
 */
#include "document/fields/task_field_writer_identity.h"

#include <cstdint>
#include <string>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer_host.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/links/link_list_text_tokens.h"
#include "model/records/plan_records.h"
#include "model/summaries/summary_hierarchy.h"
#include "model/string_ids.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/sampling/iteration_link_twins.h"
#include "risk/sampling/iteration_task_switches.h"
#include "risk/risk.h"
#include "risk/inputs/risk_entry_bookkeeping.h"

namespace quel {

namespace {

// Edit error codes.
constexpr int kErrorNotUnique = 1;
constexpr int kErrorOutOfPercentRange = 13;
constexpr int kErrorBlankId = 24;
constexpr int kErrorInvalidIdCharacters = 122;
constexpr int kErrorCanStretchType = 125;

// The stored Can Stretch codes of Default, No and Yes.
constexpr std::int32_t kCanStretchCodes[] = {-1, 2, 0};

// The task member a text field keeps its text in.
std::string* StoredText(CTask& task, int fieldId) {
  // A pointer to the member lets one rule write all six texts; null marks a field this file keeps
  // no text for, which the caller turns into a refusal.
  switch (fieldId) {
    case task_field::kDescription:
      return &task.Description;
    case task_field::kWbs:
      return &task.WBS;
    case task_field::kObs:
      return &task.OBS;
    case task_field::kComment:
      return &task.Comment;
    case task_field::kNotes1:
      return &task.Notes1;
    case task_field::kNotes2:
      return &task.Notes2;
    default:
      return nullptr;
  }
}

}  // namespace

bool IsYesWord(std::string_view text) {
  // Only the first letter decides: with "Yes" loaded, "y", "YES" and "yellow" are all yes, while "
  // yes" with a leading blank is no.
  if (text.empty()) return false;
  return Utf16Left(MakeUpper(text), 1) == Utf16Left(MakeUpper(LoadResString(kStrYes)), 1);
}

TaskFieldRuleEnd WriteTaskIdField(TaskFieldWrite& write) {
  CBrenmoDoc& document = write.document;
  CTask& task = *write.task;
  const std::string id = MakeUpper(write.text);
  // Runs on the upper-cased ID and before the comparison with the present one, so even an
  // unchanged ID has to pass it.
  if (!IsValidTaskId(id)) return write.Refuse(kErrorInvalidIdCharacters);
  PlanRecords& records = document.GetRecords();
  // Two index values stand for a task that has no row in the table; such a task has no index entry
  // or task object to address by row.
  const bool stored = write.taskIndex != kUnstoredTaskIndex && write.taskIndex != kUnstoredTaskIndex2;
  // An unchanged ID skips these tests, as a stored task would otherwise find itself in the lookup
  // and be told it is a duplicate.
  if (id != task.ID) {
    if (id.empty() || id == " ") return write.Refuse(kErrorBlankId);
    // Hashed: a walk of the table per rename made renaming every task of
    // a plan cost time in the square of its size.
    int other = -1;
    if (records.LookupTaskIndex(id, other)) {
      write.Warn(kErrorNotUnique);
      return EndWrite(kTaskFieldDuplicateId);
    }
  }
  // Copied before the record is overwritten, because both the notice and the index update need the
  // old ID.
  const std::string oldId = task.ID;
  document.NotifyTaskRenumbered(oldId, id);
  task.ID = id;
  // With a row the index is told which task changed and from which ID; without one it is
  // invalidated as a whole.
  if (stored) records.OnTaskIdChanged(write.taskIndex, oldId);
  else records.InvalidateTaskIdIndex();
  SummaryHierarchy& tree = document.GetSummaryHierarchy();
  // Caching walks the whole risk list, so renames inside a bulk change are only noted here.
  if (tree.IsInBulkChange()) tree.NoteTaskRenamedInBulk();
  else CacheRiskEntryTaskIds(document);
  if (stored) write.host.RefreshTaskObject(write.taskIndex);
  return GoOnAfterChange();
}

void CacheRiskEntryTaskIds(CBrenmoDoc& document) {
  const PlanRecords& records = document.GetRecords();
  for (int r = 0; r < document.GetRiskList().GetCount(); ++r) {
    CRisk* risk = document.GetRisk(r);
    if (risk == nullptr || !risk->IsProbabilisticKind()) continue;
    // Reads the IDs from the task records, so it has to run after the new ID is stored; an index
    // that finds no task gives an empty text.
    CacheEntryTexts(*risk, [&records](int index) -> std::string {
      const CTask* named = records.TryGetTask(index);
      return named != nullptr ? named->ID : std::string();
    });
  }
}

TaskFieldRuleEnd WriteStoredTextField(TaskFieldWrite& write) {
  std::string* stored = StoredText(*write.task, write.fieldId);
  if (stored == nullptr) return RefuseUnavailableField(write);
  *stored = write.text;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WritePriorityField(TaskFieldWrite& write) {
  const long long priority = ParseIntegerPrefix(write.text);
  // Tested in the wide type before the cast: 4294967297 would narrow to 1 and pass as a priority.
  if (priority < 0 || priority > 100) return write.Refuse(kErrorOutOfPercentRange);
  write.task->Priority = static_cast<std::int32_t>(priority);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteProjectNumberField(TaskFieldWrite& write) {
  const long long number = ParseIntegerPrefix(write.text);
  const int count = write.host.GetProjectCount();
  // 0 up to and including the count is accepted, so with the default host's count of 0 only
  // project number 0 can be stored.
  if (number < 0 || number > count) {
    if (write.showMessages) {
      PromptRequest request;
      request.text = Format(LoadResString(kStrProjectMissing), count);
      request.caption = LoadResString(kStrApplicationTitle);
      request.icon = PromptIcon::Warning;
      write.document.Context().Prompt().Ask(request);
    }
    return EndWrite(kTaskFieldRefused);
  }
  write.task->ProjectNumber = static_cast<std::int32_t>(number);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteAlwaysCriticalField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (IsYesWord(write.text)) {
    // These two types keep their flag as it is on a yes; a no is handled below for every type.
    if (task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock) return GoOnAfterChange();
    if (task.AlwaysCritical) return EndWrite(0);
    task.AlwaysCritical = true;
    return GoOnAfterChange();
  }
  if (!task.AlwaysCritical) return EndWrite(0);
  task.AlwaysCritical = false;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteIgnoreTaskField(TaskFieldWrite& write) {
  const bool ignore = IsYesWord(write.text);
  PlanRecords& records = write.document.GetRecords();
  // Both the index and the record must match: a copy of a task that carries a stored task's index
  // takes the other branch and leaves the table alone.
  if (records.IsTaskIndex(write.taskIndex) && records.GetTask(write.taskIndex) == write.task) {
    // The risk model's switch: duration and nudge date kept aside, the
    // links to tasks that take part follow.
    LinkTwinTable twins;
    // The twin table is built first because the switches are prepared from it, and both must be
    // ready before the task is switched.
    twins.Build(records);
    IterationTaskSwitches switches;
    switches.Prepare(records, twins);
    switches.SetTaskIgnored(write.taskIndex, ignore);
    switches.Release();
  } else {
    // A record outside the table has no links to follow.
    CTask& task = *write.task;
    // Values are saved only on the change from no to yes. With 40 remaining, the first yes saves
    // 40 and sets 0; a second yes saving again would store 0, and a later no could not bring the
    // 40 back.
    if (ignore && !task.IgnoreTask) {
      task.SavedRemainingDuration = task.RemainingDuration;
      task.SavedNudgeDate = task.NudgeDate;
      task.RemainingDuration = 0;
      task.NudgeDate = 0;
    } else if (!ignore && task.IgnoreTask) {
      task.RemainingDuration = task.SavedRemainingDuration;
      task.NudgeDate = task.SavedNudgeDate;
    }
    task.IgnoreTask = ignore;
  }
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteBookmarkField(TaskFieldWrite& write) {
  write.task->Bookmark = IsYesWord(write.text);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteCanStretchField(TaskFieldWrite& write) {
  if (write.task->TaskType != kTaskNormal) return write.Refuse(kErrorCanStretchType);
  StringArray words;
  SplitHashList(words, LoadResString(kStrCanStretchList));
  const std::string text = MakeUpper(write.text);
  // The word's position picks the code, so the list and the code table must keep the same order:
  // the second word stores 2, the third 0. A text that matches no word leaves the stored code
  // unchanged.
  for (std::size_t i = 0; i < words.size() && i < std::size(kCanStretchCodes); ++i) {
    if (MakeUpper(words[i]) == text) {
      write.task->CanStretch = kCanStretchCodes[i];
      break;
    }
  }
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteBaselineBudgetCostField(TaskFieldWrite& write) {
  write.task->BaselineBudgetCost = write.document.ParseNumber(write.text, true);
  return GoOnAfterChange();
}

}  // namespace quel
