/*
 * Copies the current task's constraint and cost fields into plain values for the controls, and
 * sends the user's choices back as field text. Both UpdatePage methods only read the plan and keep
 * what they last showed when there is no task. OnTypeSelected and ApplyDefaultDate go through the
 * field writer, which may refuse, so their callers must look at the result.
 */
#include "document/task_edit/constraints_page.h"


#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/view_notification.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"

namespace quel {

namespace tf = task_field;

namespace {

constexpr int kConstraintTypeCount = 10;

}  // namespace

bool IsStartConstraintType(int type) { return type >= kConstraintStartOn && type <= kConstraintMustStartOn; }

bool ConstraintTypeTakesDate(int type) { return type > kConstraintNone && type < kConstraintAsLateAsPossible; }

// A position in the result is a type number: token i of the list names type i, from 0 to 9.
// OnTypeSelected relies on this order when it turns a list index into field text.
std::vector<std::string> CTaskBoxConstraints::ConstraintTypeTexts() {
  const std::string list = LoadResString(kStrConstraintList);
  std::vector<std::string> texts;
  for (int i = 0; i < kConstraintTypeCount; ++i) texts.push_back(GetHashToken(list, i));
  return texts;
}

void CTaskBoxConstraints::UpdatePage() {
  const CTask* task = GetTask();
  if (task == nullptr) return;
  shown_.alwaysCritical = task->AlwaysCritical;
  if (task->TaskType == kTaskMonitor || task->TaskType == kTaskHammock) shown_.alwaysCriticalEnabled = false;
  else if (task->TaskType >= kTaskNormal && task->TaskType <= kTaskFinishMilestone) shown_.alwaysCriticalEnabled = true;
  shown_.nudgeDate = task->NudgeDate;
  shown_.constraintType = task->ConstraintType;
  shown_.constraintFinishSense = !IsStartConstraintType(task->ConstraintType);
  shown_.dateEnabled = ConstraintTypeTakesDate(task->ConstraintType);
  // A type without a date shows none, whatever the record still holds.
  shown_.constraintDate = shown_.dateEnabled ? task->ConstraintDate : 0;
}

bool CTaskBoxConstraints::OnTypeSelected(int index) {
  const std::vector<std::string> texts = ConstraintTypeTexts();
  if (index < 0 || index >= static_cast<int>(texts.size())) return false;
  // The writer gives the new type its date (none for a type without one)
  // in the same undo step, which also brings the old date back.
  return CommitFieldText(texts[static_cast<std::size_t>(index)], tf::kConstraintType);
}

// A date that is already set is left alone, so calling this on each loss of focus writes at most
// once per missing date.
bool CTaskBoxConstraints::ApplyDefaultDate(bool focusInDateBox) {
  CBrenmoDoc* plan = GetDocument();
  const CTask* task = GetTask();
  if (focusInDateBox || task == nullptr || task->ConstraintDate != 0 || !ConstraintTypeTakesDate(task->ConstraintType))
    return false;
  // One flag picks both the date and its sense: type 2 writes Start formatted as a start, while a
  // dated type above 4 writes Finish formatted as a finish.
  const bool start = IsStartConstraintType(task->ConstraintType);
  const std::string text = plan->FormatDate(start ? task->Start : task->Finish, !start);
  const int result = EditTaskField(*plan, GetTaskIndex(), tf::kConstraintDate, text, false);
  // The task is fetched again after the write. If the writer accepted the text but the date is
  // still 0, nothing was gained and the page and views are left as they are.
  if (IsFieldWriteRefused(result) || GetTask()->ConstraintDate == 0) return false;
  UpdatePage();
  plan->UpdateViewBases(nullptr, kHintGeneral);
  return true;
}

void CTaskBoxCosts::UpdatePage() {
  const CTask* task = GetTask();
  if (task == nullptr) return;
  const CBrenmoDoc& plan = *GetDocument();
  texts_[kRemaining] = plan.FormatCost(task->RemainingCost);
  texts_[kActual] = plan.FormatCost(task->ActualCost);
  texts_[kBudget] = plan.FormatCost(task->BudgetCost);
  texts_[kEarned] = plan.FormatCost(task->EarnedCost);
}

}  // namespace quel
