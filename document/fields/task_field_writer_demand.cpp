// Values typed into calculated columns: a @DEM formula shows one quantity
// of the task's assignment of a resource and takes it back; a @RESRISK
// formula one parameter of that assignment's risk. Other formulas cannot be
// typed into.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/fields/task_field_writer_assignments.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "risk/risk.h"

namespace quel {

namespace {

// Takes a value typed into a calculated column back into the assignment its formula shows.
// WriteCalculatedValueField upper-cases the formula, rules out task types that cannot take a
// value, and picks the demand or the risk path by the formula's prefix. Both paths read the
// resource id from the quotes and add an assignment if the task has none. The demand path then
// sets one quantity chosen by a letter, while the risk path edits one parameter of the
// assignment's risk, creating that risk when needed.
constexpr int kUnknownResource = 97;
// The column format that lets a summary take a demand value.
constexpr int kSummaryDemandFormat = 102;
constexpr std::string_view kDemand = "@DEM";
constexpr std::string_view kResourceRisk = "@RESRISK";

// Refused without a message: a beep when messages are shown (and the write
// ends with 0), else the after-change step with nothing changed.
TaskFieldRuleEnd SilentRefusal(TaskFieldWrite& write) {
  if (!write.showMessages) return GoOnAfterChange();
  // Without a shell there is no beep, but the write still ends with 0.
  if (IPlanDocumentShell* shell = write.document.GetDocumentShell()) shell->Beep(false);
  return EndWrite(0);
}

// The text between the formula's first two double quotes; false without both.
bool QuotedId(std::string_view formula, std::string& id, std::size_t& after) {
  const std::size_t open = formula.find('"');
  if (open == std::string_view::npos) return false;
  const std::size_t close = formula.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  id = std::string(formula.substr(open + 1, close - open - 1));
  // Points just past the closing quote. In @DEM("R1",A) the quotes are at 5 and 8, so id is R1 and
  // after is 9, the comma.
  after = close + 1;
  return true;
}

// Applies the letter to the assignment; false when the value is refused.
bool ApplyDemand(char letter, const CTask& task, CAssignment& assignment, double value, bool isNew) {
  const bool milestone = IsMilestoneTaskType(task.TaskType);
  switch (letter) {
    // WriteDemand puts the typed value into a new assignment's Amount beforehand. Clearing it here
    // keeps an actual from being counted as an amount too; the budget case does the same.
    case 'A':
      if (isNew) assignment.Amount = 0.0;
      assignment.Actual = value;
      return true;
    case 'B':
      if (isNew) assignment.Amount = 0.0;
      assignment.Budget = value;
      return true;
    case 'R': {
      // A finished task has no remaining demand to set, and a front-loaded assignment takes none
      // once the task has started.
      if (task.ActualFinish != 0) return false;
      if (assignment.Loading == kLoadingFront && task.ActualStart != 0) return false;
      // Only normal loading turns the typed total into an amount per sub-unit: 40 over a
      // calculated duration of 8 stores 5. Any other loading stores 40 itself, as does a
      // milestone.
      const bool spread = assignment.Loading == kLoadingNormal &&
                          (isNew ? !milestone && task.CalculatedDuration != 0
                                 : (!milestone && task.CalculatedDuration != 0) || task.TaskType == kTaskHammock ||
                                       task.TaskType == kTaskSummary);
      // A hammock or summary without a calculated duration loads nothing
      // rather than dividing by zero.
      assignment.Amount = !spread ? value : task.CalculatedDuration != 0 ? value / task.CalculatedDuration : 0.0;
      return true;
    }
    case 'U':
      assignment.Amount = value;
      return true;
    // Other letters leave an existing assignment's quantities alone; the value counts only for a
    // new one.
    default:
      if (isNew) assignment.Amount = value;
      return true;
  }
}

TaskFieldRuleEnd WriteDemand(TaskFieldWrite& write, std::string_view formula) {
  std::string id;
  std::size_t after = 0;
  if (!QuotedId(formula, id, after)) return SilentRefusal(write);
  // The letter follows the comma after the closing quote.
  std::string letterText;
  // Starts one past the comma and drops blanks, so the closing parenthesis is collected too:
  // @DEM("R1",A) yields "A)", which is why two characters are allowed. @DEM("R1") yields nothing
  // and falls back to R.
  for (std::size_t i = after + 1; i < formula.size(); ++i)
    if (formula[i] != ' ') letterText += formula[i];
  if (letterText.size() > 2) return SilentRefusal(write);
  const char letter = letterText.empty() ? 'R' : letterText.front();
  if (letter == 'E' || letter == 'T') return SilentRefusal(write);

  CBrenmoDoc& document = write.document;
  const double value = document.ParseNumber(write.text, true);
  int resource = -1;
  if (!document.FindResourceIndexById(id, resource)) return write.Refuse(kUnknownResource);
  PlanRecords& records = document.GetRecords();
  bool had = false;
  // The index advances only when the current assignment stays. After a removal the next one may
  // have moved into the same place, and the count is read afresh each turn.
  for (int a = write.task->FirstAssignment; a < write.task->FirstAssignment + write.task->AssignmentCount;) {
    CAssignment& assignment = *records.GetAssignment(a);
    if (assignment.Resource != resource) {
      ++a;
      continue;
    }
    // Set before a possible removal, so that an assignment emptied by the typed value is not
    // created again below.
    had = true;
    if (!ApplyDemand(letter, *write.task, assignment, value, false)) return SilentRefusal(write);
    if (assignment.Actual == 0.0 && assignment.Amount == 0.0 && assignment.Budget == 0.0) {
      document.RemoveAssignment(write.taskIndex, resource, kAssignmentGroupResources);
      continue;
    }
    ++a;
  }
  if (!had) {
    CAssignment assignment;
    document.NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = value;
    if (!ApplyDemand(letter, *write.task, assignment, value, true)) return SilentRefusal(write);
    document.InsertAssignment(write.taskIndex, assignment, kAssignmentGroupResources);
  }
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteResourceRisk(TaskFieldWrite& write, std::string_view formula) {
  // The two characters after the prefix name the parameter, as MI does in @RESRISKMI("R1"). The
  // caller has checked the prefix, so the start position is never beyond the text.
  const std::string subCode(formula.substr(kResourceRisk.size(), 2));
  std::string id;
  std::size_t after = 0;
  if (!QuotedId(formula, id, after)) return GoOnAfterChange();
  CBrenmoDoc& document = write.document;
  int resource = -1;
  if (!document.FindResourceIndexById(id, resource)) return GoOnAfterChange();
  PlanRecords& records = document.GetRecords();
  if (document.FindTaskAssignment(*write.task, resource) == nullptr) {
    CAssignment assignment;
    document.NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = document.ParseNumber(write.text, true);
    document.InsertAssignment(write.taskIndex, assignment, kAssignmentGroupResources);
  }
  // Looked up again because the task may have gained the assignment just now; the pointer is then
  // turned into the index that the risk call needs.
  const CAssignment* found = document.FindTaskAssignment(*write.task, resource);
  if (found == nullptr) return GoOnAfterChange();
  const int index = records.Assignments().IndexOf(found);
  if (found->Risk < 0) document.AddQuickAssignmentRisk(write.task->ID, index);
  // Fetched by index after the risk may have been added, so that Risk is the current one. An
  // unlisted parameter code leaves the risk unchanged.
  CAssignment& assignment = *records.GetAssignment(index);
  if (CRisk* risk = document.GetRisk(assignment.Risk)) {
    if (subCode == "MI") risk->SetMinimumText(write.text, write.showMessages);
    else if (subCode == "ML") risk->SetMostLikelyText(write.text, write.showMessages);
    else if (subCode == "MA") risk->SetMaximumText(write.text, write.showMessages);
    else if (subCode == "NO") risk->SetNotes(write.text);
  }
  // Clearing the cell removes the whole risk, whichever parameter the column shows. The assignment
  // is detached from it first and stays on the task.
  if (write.text.empty() && assignment.Risk >= 0) {
    const int risk = assignment.Risk;
    assignment.Risk = -1;
    document.DeleteRisk(risk);
  }
  return GoOnAfterChange();
}

}  // namespace

TaskFieldRuleEnd WriteCalculatedValueField(TaskFieldWrite& write) {
  if (write.column == nullptr) return GoOnAfterChange();
  if (write.task->TaskType == kTaskMonitor) return SilentRefusal(write);
  // The prefixes, quantity letters and parameter codes are compared in capitals, so formulas work
  // in any letter case. The quoted resource id is upper-cased along with them.
  const std::string formula = MakeUpper(write.column->formula);
  const bool demand = formula.starts_with(kDemand);
  if (write.task->TaskType == kTaskSummary &&
      (formula.find(kDemand) == std::string::npos || write.column->format != kSummaryDemandFormat))
    return SilentRefusal(write);
  // A summary may pass the test above with @DEM anywhere in its formula, but only a formula that
  // begins with it is written as a demand.
  if (demand) return WriteDemand(write, formula);
  if (formula.starts_with(kResourceRisk)) return WriteResourceRisk(write, formula);
  return SilentRefusal(write);
}

}  // namespace quel
