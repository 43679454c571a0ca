/*
 * Shows a task's resource assignments as grid rows and turns each edit back into the text of a
 * whole assignment list field. Fill copies the records into cells; an ended edit arrives in
 * ValidateEdit through the grid's hook. It checks the text, has BuildListText compose the list
 * from the cells rather than the records, and passes it to Commit. After a successful commit the
 * page is updated, which refills the rows from the records. The assignment index stored with each
 * row's resource cell ties the row to its record.
 */
#include "document/task_edit/resources_page.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/links/link_list_text_tokens.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/grid/grid_column_widths.h"
#include "platform/profile/profile.h"

namespace quel {

namespace tf = task_field;

namespace {

constexpr ColourRef kResourceHeadingColour = 0xFDD9C4;  // RGB(196,217,253)
constexpr int kAssignmentFormatError = 96;
constexpr int kUnknownResourceError = 97;
constexpr char kWidthKeyPrefix[] = "Col_Width-";
constexpr char kExpandFlag[] = "ExpandColsToFit";
constexpr int kNumberWithSeparators = 1;
constexpr int kListValueDecimals = 6;

// The assignment list field and value column an edited column writes.
struct ResourceEditTarget {
  int field = -1;
  int valueColumn = CTaskResGrid2::kAmount;
};

// The resource, units per period and amount columns share one target: the assigned units list,
// with its values read from the amount column. A column without a list of its own yields field -1,
// which ValidateEdit refuses.
ResourceEditTarget TargetOfColumn(int column) {
  using G = CTaskResGrid2;
  switch (column) {
    case G::kResource:
    case G::kUnitsPerPeriod:
    case G::kAmount: return {tf::kAssignedUnits, G::kAmount};
    case G::kLoading: return {tf::kResourceLoading, G::kLoading};
    case G::kRemainingUnits: return {tf::kRemainingUnits, G::kRemainingUnits};
    case G::kBudgetUnits: return {tf::kBudgetUnits, G::kBudgetUnits};
    case G::kActualUnits: return {tf::kActualUnits, G::kActualUnits};
    default: return {};
  }
}

std::string WithoutSeparator(std::string text, const std::string& separator) {
  // An empty separator would be found at every position and erase nothing, so the loop below would
  // never end. With a comma, "1,234,567" becomes "1234567".
  if (separator.empty()) return text;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at))
    text.erase(at, separator.size());
  return text;
}

}  // namespace

// The hooks capture this, so the grid object must stay at its address for as long as its cells can
// call them.
CTaskResGrid2::CTaskResGrid2(CTaskBoxResources& page) : page_(page) {
  cells_.SetHeaderSort(true);
  // The last row is the entry row for a new assignment and has to stay at the bottom whatever the
  // sort order.
  cells_.SetSortLastRow(false);
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  // Columns from units per period to actual cost hold formatted numbers and compare by digits; the
  // others compare as text without regard to case.
  cells_.SetSortCompareHook([](int column) -> GridTextCompare {
    return column >= kUnitsPerPeriod && column <= kActualCost ? &CompareGridDigits : &CompareGridTextNoCase;
  });
  // Width changes are stored at once, except while Fill restores stored widths: saving then would
  // write a half-restored set over the stored one.
  cells_.SetColumnWidthHook([this](int, int) {
    if (!filling_) SaveWidths();
  });
}

void CTaskResGrid2::SaveWidths() const {
  CBrenmoDoc* plan = page_.GetDocument();
  Profile* profile = plan != nullptr ? plan->Context().GetProfile() : nullptr;
  if (profile != nullptr) WriteGridColumnWidths(*profile, kTaskResourcesWidthSection, kWidthKeyPrefix, cells_, kStoredColumns);
}

void CTaskResGrid2::Build() {
  cells_.SetSize(2, kColumns);
  cells_.SetFixedRowCount(2);
  // Each title spans four columns from its start, so the cost group covers columns 8 to 11.
  const std::pair<int, unsigned int> groups[] = {{0, kStrDetailsGroup}, {4, kStrUnits}, {8, kStrCost}};
  for (const auto& [column, title] : groups) {
    cells_.SetItemText(0, column, LoadResString(title));
    cells_.MergeCells(0, column, column + 3);
  }
  const std::string headings = LoadResString(kStrTaskResourceHeadings);
  for (int column = 0; column < kColumns; ++column) {
    cells_.SetItemText(1, column, GetHashToken(headings, column));
    for (int row = 0; row < 2; ++row) {
      GridCell& cell = *cells_.Cell(row, column);
      cell.background = kResourceHeadingColour;
      cell.readOnly = true;
    }
  }
  // The amount column has no width but is still filled: BuildListText reads the assigned units
  // from it.
  cells_.SetColumnWidth(kAmount, 0);
}

void CTaskResGrid2::Fill() {
  CBrenmoDoc* plan = page_.GetDocument();
  const CTask* task = page_.GetTask();
  if (plan == nullptr || task == nullptr) return;
  if (cells_.ColumnCount() != kColumns) Build();
  // The sort state is read before the rows are rebuilt in record order and is applied again at the
  // end.
  const int sortColumn = cells_.GetSortColumn();
  const bool ascending = cells_.GetSortAscending();
  const PlanRecords& records = plan->GetRecords();
  const PlanNumberFormat& numbers = plan->GetNumberFormat();
  const std::string loadings = LoadResString(kStrLoadingNames);
  // Cutting back to the heading rows first keeps cells of the previous fill, with their lists and
  // item data, from being reused. A task with three assignments then gets four rows, the last for
  // entry.
  cells_.SetRowCount(kFirstAssignmentRow);
  cells_.SetRowCount(kFirstAssignmentRow + task->AssignmentCount + 1);
  for (int i = 0; i < task->AssignmentCount; ++i) {
    const int row = kFirstAssignmentRow + i;
    const int index = task->FirstAssignment + i;
    const CAssignment* assignment = records.TryGetAssignment(index);
    const CResource* resource = assignment != nullptr ? records.TryGetResource(assignment->Resource) : nullptr;
    // An assignment without a readable record or resource keeps its row but leaves it blank.
    if (assignment == nullptr || resource == nullptr) continue;
    const bool perPeriod = assignment->Loading == kLoadingNormal || assignment->Loading == kLoadingSpread;
    std::string unitsPerPeriod = LoadResString(kStrNotApplicable);
    if (assignment->Loading == kLoadingNormal) unitsPerPeriod = numbers.FormatDecimal(assignment->Amount);
    // A spread loading shows its remaining units per unit of calculated duration: 40 remaining
    // over a duration of 10 shows 4. Without a duration the amount is shown instead, which avoids
    // dividing by zero.
    if (assignment->Loading == kLoadingSpread)
      unitsPerPeriod = numbers.FormatDecimal(task->CalculatedDuration > 0
                                                 ? assignment->Remaining / task->CalculatedDuration
                                                 : assignment->Amount);
    const std::string texts[kColumns] = {
        Format("%s - %s", resource->ID, resource->Description),
        Trim(resource->PrefixDescriptor + " " + resource->UnitOfMeasure, " "),
        GetHashToken(loadings, assignment->Loading),
        unitsPerPeriod,
        numbers.FormatDecimal(assignment->Remaining),
        numbers.FormatDecimal(assignment->Budget),
        numbers.FormatDecimal(assignment->Earned),
        numbers.FormatDecimal(assignment->Actual),
        numbers.FormatCost(assignment->RemainingCost),
        numbers.FormatCost(assignment->BudgetCost),
        numbers.FormatCost(assignment->EarnedCost),
        numbers.FormatCost(assignment->ActualCost),
        numbers.FormatDecimal(assignment->Amount),
    };
    for (int column = 0; column < kColumns; ++column) {
      GridCell& cell = *cells_.Cell(row, column);
      cell.text = texts[column];
      cell.background = kWhiteCell;
      // The unit, earned and cost columns are for display, as TargetOfColumn has no field for
      // them. Units per period can be edited just for the normal and spread loadings, where it
      // holds a number.
      cell.readOnly = column == kUnitOfMeasure || column == kEarnedUnits ||
                      (column >= kRemainingCost && column <= kActualCost) || (column == kUnitsPerPeriod && !perPeriod);
    }
    // Sorting breaks the link between row number and record order, so ValidateEdit finds the
    // assignment through this index.
    cells_.SetItemData(row, kResource, index);
  }
  const int entry = EntryRow();
  // A new assignment starts with its resource; the other cells open once the row has a record
  // behind it.
  for (int column = 0; column < kColumns; ++column) cells_.SetReadOnly(entry, column, column != kResource);
  cells_.SetItemData(entry, kResource, -1);

  Profile* profile = plan->Context().GetProfile();
  if (profile != nullptr) {
    // A width of -1 means none is stored, and the column then keeps the width it has.
    const std::vector<int> stored =
        ReadGridColumnWidths(*profile, kTaskResourcesWidthSection, kWidthKeyPrefix, kStoredColumns, -1);
    // The flag counts as set when the profile lacks it. This branch leaves filling_ false, so the
    // width hook stores the fitted layout.
    if (profile->GetProfileInt(kTaskResourcesWidthSection, kExpandFlag, 1) != 0) {
      // The first display lays the columns out to fit once; its widths are
      // the stored ones from then on.
      cells_.SetColumnWidth(kResource, 150);
      cells_.SetColumnWidth(kUnitsPerPeriod, 100);
      cells_.SetColumnWidth(kUnitOfMeasure, 100);
      cells_.SetColumnWidth(kAmount, 0);
      cells_.ExpandColumnsToFit(clientWidth_);
      // Set again because fitting the columns may have given the hidden amount column a width.
      cells_.SetColumnWidth(kAmount, 0);
      profile->WriteProfileInt(kTaskResourcesWidthSection, kExpandFlag, 0);
    } else {
      filling_ = true;
      for (int column = 0; column < kStoredColumns; ++column)
        if (stored[static_cast<std::size_t>(column)] >= 0) cells_.SetColumnWidth(column, stored[static_cast<std::size_t>(column)]);
      filling_ = false;
      cells_.SetColumnWidth(kAmount, 0);
    }
  }
  if (sortColumn >= 0) SortItems(sortColumn, ascending);
}

void CTaskResGrid2::SetFocusCell(int row, int column) {
  if (cells_.FocusCell() != GridCellPos{row, column}) cells_.SetFocusCell({row, column});
  CBrenmoDoc* plan = page_.GetDocument();
  // Heading rows get no list. The entry row does, so a new resource can be picked as well as
  // typed.
  if (row <= 1 || plan == nullptr || !cells_.IsValid(row, column)) return;
  std::vector<std::string> choices;
  if (column == kResource) {
    const PlanRecords& records = plan->GetRecords();
    // Just resources marked as assignable are offered, in the same "ID - Description" form that
    // Fill writes, so a picked text can be looked up again.
    for (int r = 0; r < records.GetResourceCount(); ++r)
      if (const CResource* resource = records.TryGetResource(r); resource != nullptr && resource->IsSystemAssignable)
        choices.push_back(Format("%s - %s", resource->ID, resource->Description));
  } else if (column == kLoading) {
    const std::string loadings = LoadResString(kStrLoadingNames);
    for (int loading = kLoadingFront; loading <= kLoadingSpread; ++loading) choices.push_back(GetHashToken(loadings, loading));
  } else {
    return;
  }
  std::sort(choices.begin(), choices.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

// Writes one "ID[value]" item per assignment row: rows A with 1,200 and B with 3 give A[1200] and
// B[3], joined by kListSeparator. The entry row is left out, and so is a row whose resource cannot
// be found. A non-null value replaces the cell text of editedRow alone. The page must have a
// document, since it is dereferenced unchecked.
std::string CTaskResGrid2::BuildListText(int valueColumn, int editedRow, const double* value) const {
  CBrenmoDoc& plan = *page_.GetDocument();
  const std::string& separator = plan.GetNumberFormat().Settings().thousandsSeparator;
  std::string list;
  for (int row = kFirstAssignmentRow; row < EntryRow(); ++row) {
    int index = -1;
    if (!plan.FindResourceByIdOrLabel(cells_.GetItemText(row, kResource), index)) continue;
    const CResource* resource = plan.GetRecords().TryGetResource(index);
    if (resource == nullptr) continue;
    // Values go into the list without grouping: the list reads a separator
    // as the end of the number.
    const std::string text = row == editedRow && value != nullptr
                                 ? plan.FormatNumber(*value, kNumberWithSeparators, kListValueDecimals)
                                 : cells_.GetItemText(row, valueColumn);
    if (!list.empty()) list += kListSeparator;
    list += Format("%s[%s]", resource->ID, WithoutSeparator(text, separator));
  }
  return list;
}

bool CTaskResGrid2::Commit(int fieldId, const std::string& text, bool report) {
  return page_.CommitFieldText(text, fieldId, report);
}

// Returns true when the edit was taken and the page refreshed, false when it was refused. Each
// accepted change commits a complete list, so the other rows' cells must be intact when it is
// built.
bool CTaskResGrid2::ValidateEdit(int row, int column, const std::string& text) {
  CBrenmoDoc* plan = page_.GetDocument();
  const CTask* task = page_.GetTask();
  if (plan == nullptr || task == nullptr || row < kFirstAssignmentRow || !cells_.IsValid(row, column)) return false;
  // The text lives in a cell that refilling the grid replaces.
  const std::string typed = text;
  const GridCellPos focus = cells_.FocusCell();
  // Refilling rebuilds the rows, so the focus is put back afterwards, and only if its cell still
  // exists: deleting a row can leave it outside the grid.
  const auto done = [&] {
    page_.UpdatePage();
    if (focus.IsValid() && cells_.IsValid(focus.row, focus.column)) cells_.SetFocusCell(focus);
    return true;
  };
  if (typed == kDeleteRowText) {
    if (row == EntryRow()) return false;
    // The row has to go before the list is built, because the list names whatever rows are left.
    cells_.DeleteRow(row);
    if (!Commit(tf::kAssignedUnits, BuildListText(kAmount), false)) return false;
    return done();
  }
  int resourceIndex = -1;
  if (row == EntryRow()) {
    const CResource* resource = plan->FindResourceByIdOrLabel(typed, resourceIndex)
                                    ? plan->GetRecords().TryGetResource(resourceIndex)
                                    : nullptr;
    if (resource == nullptr) {
      ShowEditError(plan->Context(), kUnknownResourceError, true);
      return false;
    }
    std::string list = BuildListText(kAmount);
    if (!list.empty()) list += kListSeparator;
    // A new assignment starts with one unit: typing the ID B below a row A with 8 commits A[8] and
    // B[1].
    list += resource->ID + "[1]";
    if (!Commit(tf::kAssignedUnits, list, true)) return false;
    return done();
  }
  if ((column >= kUnitsPerPeriod && column <= kActualUnits) || column == kAmount) {
    const std::string& separator = plan->GetNumberFormat().Settings().thousandsSeparator;
    const std::string value = WithoutSeparator(typed, separator);
    // The setter would read a text that is no number as 0.
    double number = 0.0;
    if (Trim(value, " ").empty() || !plan->GetNumberFormat().TryParseNumber(value, number)) {
      ShowEditError(plan->Context(), kAssignmentFormatError, true);
      return false;
    }
    // The cell gets the text without separators because BuildListText reads its values from the
    // cells.
    cells_.SetItemText(row, column, value);
  }
  const ResourceEditTarget target = TargetOfColumn(column);
  if (target.field < 0) return false;
  // An unknown resource is refused here, since BuildListText would silently drop its row from the
  // list.
  if (column == kResource && !plan->FindResourceByIdOrLabel(typed, resourceIndex)) {
    ShowEditError(plan->Context(), kUnknownResourceError, true);
    return false;
  }
  // A normal task with no remaining duration takes no remaining units: nothing is committed, and
  // the refresh puts the recorded value back over the typed one.
  if (column == kRemainingUnits && task->RemainingDuration == 0 && task->TaskType == kTaskNormal) return done();
  std::string list;
  if (column == kUnitsPerPeriod) {
    double value = plan->ParseNumber(cells_.GetItemText(row, column), true);
    const CAssignment* assignment =
        plan->GetRecords().TryGetAssignment(static_cast<int>(cells_.GetItemData(row, kResource)));
    // For a spread loading the typed rate becomes a total: 4 per period over a calculated duration
    // of 10 puts 40 into the list. With another loading, or no remaining duration, the value goes
    // in as typed.
    if (assignment != nullptr && assignment->Loading == kLoadingSpread && task->RemainingDuration > 0)
      value *= task->CalculatedDuration;
    // The hidden amount cell still holds the old amount, so the new one is passed in for this row.
    list = BuildListText(target.valueColumn, row, &value);
  } else {
    list = BuildListText(target.valueColumn);
  }
  if (!Commit(target.field, list, true)) return false;
  return done();
}

// Building here gives the grid its headings and columns before a task is set.
CTaskBoxResources::CTaskBoxResources() : grid_(*this) { grid_.Build(); }

void CTaskBoxResources::UpdatePage() {
  // Without a task the grid keeps what it showed last.
  if (GetTask() != nullptr) grid_.Fill();
}

}  // namespace quel
