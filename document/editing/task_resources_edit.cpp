/*
 * Edits one task's assignments through a grid and can put them back as they were. An accepted edit
 * goes through ValidateEdit, which either removes an assignment or rebuilds the whole field text
 * from the rows and writes it to the task, then refills the grid from the stored records. The
 * document therefore stays the source of what the grid shows. A copy of the assignments taken at
 * opening lets Cancel restore exact values through RestoreOwnAssignments, which works on the
 * records rather than on the field text.
 */
#include "document/editing/task_resources_edit.h"

#include <algorithm>
#include <string>

#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/links/link_list_text_tokens.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

constexpr int kAssignmentFormatError = 96;
constexpr int kUnknownResourceError = 97;

// The entry of the suffix list for the field; -1 for none.
int TitleSuffixEntry(int fieldId) {
  switch (fieldId) {
    case task_field::kAssignedUnits:
    case task_field::kResourceWithSubResources: return 0;
    case task_field::kBudgetUnits: return 1;
    case task_field::kRemainingUnits: return 2;
    case task_field::kEarnedUnits: return 3;
    case task_field::kActualUnits: return 4;
    default: return -1;
  }
}

}  // namespace

// The task owns a contiguous run of records: a first index of 10 and a count of 3 reads 10, 11 and
// 12. The result holds copies, so later edits of the plan leave it unchanged. A missing task gives
// an empty list, the same as a task without assignments.
std::vector<CAssignment> CopyOwnAssignments(const CBrenmoDoc& document, int task) {
  std::vector<CAssignment> copies;
  const PlanRecords& records = document.GetRecords();
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr) return copies;
  for (int a = record->FirstAssignment; a < record->FirstAssignment + record->AssignmentCount; ++a)
    if (const CAssignment* assignment = records.TryGetAssignment(a)) copies.push_back(*assignment);
  return copies;
}

// Works in two passes: first the task gets the same set of resources as the saved list, then the
// remaining records are overwritten with the saved values. Resources are the matching key, because
// record positions can shift while rows are removed and inserted.
void RestoreOwnAssignments(CBrenmoDoc& document, int task, const std::vector<CAssignment>& saved) {
  const auto savedOf = [&saved](int resource) {
    return std::find_if(saved.begin(), saved.end(), [resource](const CAssignment& s) { return s.Resource == resource; });
  };
  // The same resources first: those added since go, those removed come back.
  std::vector<CAssignment> current = CopyOwnAssignments(document, task);
  for (const CAssignment& assignment : current)
    if (savedOf(assignment.Resource) == saved.end())
      document.RemoveAssignment(task, assignment.Resource, kAssignmentGroupResources);
  for (const CAssignment& assignment : saved) {
    if (std::any_of(current.begin(), current.end(),
                    [&](const CAssignment& c) { return c.Resource == assignment.Resource; }))
      continue;
    CAssignment copy = assignment;
    // The saved risk index may no longer name the same risk, so a reinserted assignment starts
    // with none.
    copy.Risk = -1;
    document.InsertAssignment(task, copy, kAssignmentGroupResources);
  }
  // The run's start and length are read only now, because the removals and insertions above can
  // change both.
  PlanRecords& records = document.GetRecords();
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr) return;
  const int first = record->FirstAssignment;
  const int count = record->AssignmentCount;
  current = CopyOwnAssignments(document, task);
  // Risks know their assignment by its place: with none, the saved order
  // comes back too.
  const bool anyRisk =
      std::any_of(current.begin(), current.end(), [](const CAssignment& a) { return a.Risk >= 0; });
  // With equal counts, records are copied by position. If saved A, B, C now stand as A, C, B, the
  // second slot receives B and the third C, which restores the order as well as the values.
  if (!anyRisk && count == static_cast<int>(saved.size())) {
    for (int a = 0; a < count; ++a) {
      CAssignment* assignment = records.TryGetAssignment(first + a);
      if (assignment == nullptr) continue;
      *assignment = saved[static_cast<std::size_t>(a)];
      assignment->Risk = -1;
    }
    return;
  }
  // At least one assignment has a risk, or the counts differ, so every record keeps its place and
  // takes the values saved for its own resource.
  for (int a = first; a < first + count; ++a) {
    CAssignment* assignment = records.TryGetAssignment(a);
    if (assignment == nullptr) continue;
    const auto found = savedOf(assignment->Resource);
    if (found == saved.end()) continue;
    // The live risk index must survive the overwrite; the saved one may be out of date.
    const std::int32_t risk = assignment->Risk;
    *assignment = *found;
    assignment->Risk = risk;
  }
}

CTaskResGrid3::CTaskResGrid3(CBrenmoDoc& document, int taskIndex, int fieldId)
    : document_(document), task_(taskIndex), fieldId_(fieldId) {
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  Fill();
}

// Assigned units and the field that includes sub-resources both fall to the default and show the
// assigned amount.
double CTaskResGrid3::QuantityOf(const CAssignment& assignment) const {
  switch (fieldId_) {
    case task_field::kBudgetUnits: return assignment.Budget;
    case task_field::kRemainingUnits: return assignment.Remaining;
    case task_field::kEarnedUnits: return assignment.Earned;
    case task_field::kActualUnits: return assignment.Actual;
    default: return assignment.Amount;
  }
}

// Two assignments give four rows: the header at 0, the assignments at 1 and 2, and the empty row
// at 3. Row r shows assignment r - 1. The focus is read before the resize and put back only if its
// row still exists.
void CTaskResGrid3::Fill() {
  const GridCellPos focus = cells_.FocusCell();
  const std::vector<CAssignment> assignments = CopyOwnAssignments(document_, task_);
  const int rows = static_cast<int>(assignments.size()) + 2;
  cells_.SetSize(rows, kColumns);
  const std::string titles = LoadResString(kStrResourceColumnTitles);
  for (int column = 0; column < kColumns; ++column) {
    cells_.SetItemText(0, column, GetHashToken(titles, column));
    cells_.SetReadOnly(0, column, true);
  }
  const PlanRecords& records = document_.GetRecords();
  for (int row = 1; row < rows; ++row) {
    const bool empty = row == rows - 1;
    const CAssignment* assignment = empty ? nullptr : &assignments[static_cast<std::size_t>(row - 1)];
    const CResource* resource = assignment != nullptr ? records.TryGetResource(assignment->Resource) : nullptr;
    // Stored even when the resource record can't be found, so deleting the row doesn't depend on
    // its visible ID.
    cells_.SetItemData(row, kId, assignment != nullptr ? assignment->Resource : -1);
    if (resource != nullptr) {
      cells_.SetItemText(row, kId, resource->ID);
      cells_.SetItemText(row, kDescription, resource->Description);
    }
    if (assignment != nullptr) cells_.SetItemText(row, kQuantity, document_.FormatDecimalTrimmed(QuantityOf(*assignment)));
    cells_.SetReadOnly(row, kId, false);
    cells_.SetReadOnly(row, kDescription, true);
    // A quantity can't be typed before a resource is chosen, as the empty row has no assignment to
    // hold it.
    cells_.SetReadOnly(row, kQuantity, empty);
  }
  if (focus.IsValid() && focus.row < rows) cells_.SetFocusCell(focus);
}

// The focus is set only when it differs from the current cell, but the list is rebuilt on each
// call for an ID cell, so it follows the plan's present resources.
void CTaskResGrid3::SetFocusCell(int row, int column) {
  if (cells_.FocusCell() != GridCellPos{row, column}) cells_.SetFocusCell({row, column});
  if (row < 1 || column != kId || !cells_.IsValid(row, column)) return;
  std::vector<std::string> choices;
  const PlanRecords& records = document_.GetRecords();
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    if (const CResource* resource = records.TryGetResource(r))
      choices.push_back(Format("%s - %s", resource->ID, resource->Description));
  }
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

// Reads the cells, not the records, so an edit that the cell already shows is included. Rows R1
// with 2 and R2 with 0.5 give "R1[2]" and "R2[0.5]" joined by the separator. The empty row is left
// out.
std::string CTaskResGrid3::BuildFieldText() const {
  std::string text;
  const PlanRecords& records = document_.GetRecords();
  for (int row = 1; row < EmptyRow(); ++row) {
    int index = -1;
    if (!document_.FindResourceByIdOrLabel(cells_.GetItemText(row, kId), index)) continue;
    const CResource* resource = records.TryGetResource(index);
    if (resource == nullptr) continue;
    if (!text.empty()) text += kListSeparator;
    text += Format("%s[%s]", resource->ID, cells_.GetItemText(row, kQuantity));
  }
  return text;
}

bool CTaskResGrid3::WriteField(const std::string& text) {
  return !IsFieldWriteRefused(document_.SetTaskField(task_, fieldId_, nullptr, text, true));
}

// Takes one of three paths: the delete text removes an assignment, text in the empty row adds a
// resource, and other text rewrites the field from all the rows. A refusal returns before the
// refill, leaving the changed flag as it was.
bool CTaskResGrid3::ValidateEdit(int row, int column, const std::string& text) {
  // The text lives in a cell that refilling the grid replaces.
  const std::string typed = text;
  if (row < 1 || row >= cells_.RowCount() || column < 0 || column >= kColumns) return false;
  const bool emptyRow = row == EmptyRow();
  const GridCellPos focus = cells_.FocusCell();
  if (typed == LoadResString(kStrDeleteRow)) {
    if (emptyRow) return false;
    // The index comes from the cell's data because its text may already be the delete text.
    const int resource = static_cast<int>(cells_.GetItemData(row, kId));
    document_.RemoveAssignment(task_, resource, kAssignmentGroupResources);
  } else if (emptyRow) {
    int index = -1;
    const CResource* resource = document_.FindResourceByIdOrLabel(typed, index)
                                    ? document_.GetRecords().TryGetResource(index)
                                    : nullptr;
    if (resource == nullptr) {
      ShowEditError(document_.Context(), kUnknownResourceError, true);
      return false;
    }
    // The new row is not yet among the listed rows: it is added with 1.
    std::string fieldText = BuildFieldText();
    if (!fieldText.empty()) fieldText += kListSeparator;
    // With R1[2] listed, choosing R3 writes R1[2], the separator and R3[1]. The found record's ID
    // is used, since the typed text may be a label.
    fieldText += resource->ID + "[1]";
    if (!WriteField(fieldText)) return false;
  } else {
    // The list would read a word in the brackets as a quantity of 0.
    double quantity = 0.0;
    if (column == kQuantity &&
        (typed.empty() || !document_.GetNumberFormat().TryParseNumber(typed, quantity))) {
      ShowEditError(document_.Context(), kAssignmentFormatError, true);
      return false;
    }
    if (!WriteField(BuildFieldText())) return false;
  }
  changed_ = true;
  // Shows what the task really stored, which can differ from what was typed, and gives a fresh
  // empty row after an addition.
  Fill();
  if (focus.IsValid()) cells_.SetFocusCell({std::min(focus.row, cells_.RowCount() - 1), focus.column});
  return true;
}

bool CTaskResGrid3::DeleteFocusRow() {
  const GridCellPos focus = cells_.FocusCell();
  if (focus.row < 1) return false;
  // Goes through the same path as a typed deletion, which refuses the empty row. A focus without a
  // column falls back to the ID column.
  return ValidateEdit(focus.row, focus.column < 0 ? kId : focus.column, LoadResString(kStrDeleteRow));
}

// The assignments are copied here, before any edit can reach the task, because Cancel relies on
// them. A missing task leaves the title and opening text empty.
TaskResourcesEdit::TaskResourcesEdit(CBrenmoDoc& document, int taskIndex, int fieldId)
    : document_(document),
      grid_(document, taskIndex, fieldId),
      openingAssignments_(CopyOwnAssignments(document, taskIndex)) {
  if (const CTask* task = document.GetRecords().TryGetTask(taskIndex)) {
    title_ = task->ID + " - ";
    const int entry = TitleSuffixEntry(fieldId);
    if (entry >= 0) title_ += GetHashToken(LoadResString(kStrTitleSuffixes), entry);
    openingText_ = document.GetTaskFieldText(fieldId, *task);
  }
}

void TaskResourcesEdit::Cancel() {
  const int task = grid_.TaskIndex();
  const CTask* record = document_.GetRecords().TryGetTask(task);
  if (record == nullptr) return;
  // Compares whole records rather than the changed flag, so edits that cancelled each other out
  // cause no restore and no follow-up update.
  if (CopyOwnAssignments(document_, task) == openingAssignments_) return;
  RestoreOwnAssignments(document_, task, openingAssignments_);
  // What follows a change of the task's fields (the schedule, the views).
  document_.SetTaskField(task, -1, nullptr, std::string(), false);
}

}  // namespace quel
