/*
 * Runs the grid in which a plan's user fields are edited: a heading row, then one row per field
 * with its name, value and comment. The constructor copies the given rows and fills the cells from
 * them, and a hook sends edits through ValidateEdit, which normalises a value, writes it to the
 * cell and marks the row as edited. Rows() then merges the cells with the copied rows, taking
 * values only from marked rows. The plan itself is not written here; the caller gets the outcome
 * from Rows().
 */
#include "document/plan_services/plan_user_fields_grid.h"

#include <algorithm>
#include <utility>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

namespace {

// The kinds of PlanUserFieldRow.
[[maybe_unused]] constexpr int kUserText = 0;  // the kind no code asks for by name
// These numbers are the values of PlanUserFieldRow::kind and are also stored as item data in the
// value cells, so they must stay in step with the code that fills the rows.
constexpr int kUserInteger = 1;
constexpr int kUserNumber = 2;
constexpr int kUserStartDate = 3;
constexpr int kUserFinishDate = 4;
constexpr int kUserFlag = 5;

// The edit error of a date that is not on the plan's time axis.
constexpr int kDateOutsideRangeError = 8;

// The red part is the lowest byte: 0x7A is 122, 0xAA is 170 and 0xFA is 250.
constexpr ColourRef kHeadingColour = 0xFAAA7A;  // RGB(122, 170, 250)
constexpr ColourRef kNameColour = 0xFDD9C4;     // RGB(196, 217, 253)

bool IsDateKind(int kind) { return kind == kUserStartDate || kind == kUserFinishDate; }

// Field indexes start at 0 but names count from 1, so index 0 is shown as number 1. A kind without
// a case of its own gets the text field name.
std::string RowName(const PlanUserFieldRow& row) {
  unsigned int format = kStrPlanUserTextName;
  switch (row.kind) {
    case kUserInteger: format = kStrPlanUserIntegerName; break;
    case kUserNumber: format = kStrPlanUserDecimalName; break;
    case kUserFlag: format = kStrPlanUserFlagName; break;
    case kUserStartDate: format = kStrPlanUserStartName; break;
    case kUserFinishDate: format = kStrPlanUserFinishName; break;
    default: break;
  }
  return Format(LoadResString(format), row.index + 1);
}

// What a date value shows: nothing when it is not a date of the plan's axis.
std::string ShownDate(const CBrenmoDoc* plan, const PlanUserFieldRow& row) {
  // The parsed date only serves as a test; the stored text is returned unchanged.
  int date = 0;
  if (plan == nullptr || !plan->ParseDate(row.value, date, row.kind == kUserFinishDate)) return {};
  return row.value;
}

}  // namespace

CPlanUserFieldsDlgGrid::CPlanUserFieldsDlgGrid(CBrenmoDoc* plan, const std::vector<PlanUserFieldRow>& rows)
    : plan_(plan), rows_(rows), edited_(rows.size(), false), cells_(kPlanUserFieldsGridRows, 3) {
  // Pads or cuts the rows to the grid's fixed size less the heading, so that grid row r always has
  // its field at rows_[r - 1]. Added rows hold default values and count as unedited.
  rows_.resize(kPlanUserFieldsGridRows - 1);
  edited_.resize(rows_.size(), false);
  cells_.SetFixedRowCount(1);
  const std::string headings = LoadResString(kStrPlanUserFieldHeadings);
  for (int column = 0; column < 3; ++column) {
    // The headings come as one string split at '#', with token n going to column n.
    cells_.SetItemText(0, column, GetToken(headings, column, U'#'));
    cells_.Cell(0, column)->background = kHeadingColour;
  }
  // The time of day matters only when the plan divides its days; without a plan the cells take
  // dates alone.
  const bool withTime = plan_ != nullptr && plan_->GetSubUnitsPerDay() > 1;
  for (int row = 1; row < kPlanUserFieldsGridRows; ++row) {
    const PlanUserFieldRow& field = rows_[static_cast<std::size_t>(row - 1)];
    cells_.SetItemText(row, kPlanUserFieldNameColumn, RowName(field));
    cells_.SetItemData(row, kPlanUserFieldNameColumn, field.index);
    cells_.SetReadOnly(row, kPlanUserFieldNameColumn, true);
    cells_.Cell(row, kPlanUserFieldNameColumn)->background = kNameColour;
    cells_.SetItemData(row, kPlanUserFieldValueColumn, field.kind);
    cells_.SetItemText(row, kPlanUserFieldCommentColumn, field.comment);
    if (IsDateKind(field.kind)) {
      cells_.SetCellClass(row, kPlanUserFieldValueColumn, GridCellClassName(GridCellType::dateTime), withTime);
      cells_.Cell(row, kPlanUserFieldValueColumn)->finishSense = field.kind == kUserFinishDate;
      // A stored date that cannot be read shows as blank, but the original text stays in rows_ and
      // Rows() returns it unless the cell is edited.
      cells_.SetItemText(row, kPlanUserFieldValueColumn, ShownDate(plan_, field));
    } else {
      cells_.SetItemText(row, kPlanUserFieldValueColumn, field.value);
    }
    if (field.kind == kUserInteger || field.kind == kUserNumber)
      cells_.Cell(row, kPlanUserFieldValueColumn)->format = kTextRight;
  }
  // The hook captures this, so it works only while the object stays at its address.
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
}

// Gives -1 for the heading row and for rows outside the grid, which callers use as their range
// check.
int CPlanUserFieldsDlgGrid::Kind(int row) const {
  return row >= 1 && row < kPlanUserFieldsGridRows ? rows_[static_cast<std::size_t>(row - 1)].kind : -1;
}

void CPlanUserFieldsDlgGrid::MoveFocus(int row, int column) {
  cells_.SetFocusCell({row, column});
  // A flag cell turns into a Yes/No list only when the focus reaches its value column and the cell
  // is editable.
  if (column != kPlanUserFieldValueColumn || Kind(row) != kUserFlag || !cells_.IsCellEditable(row, column)) return;
  cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
  cells_.SetChoices(row, column, {LoadResString(kStrYes), LoadResString(kStrNo)});
}

std::string CPlanUserFieldsDlgGrid::ClearedValue(int row) const {
  switch (Kind(row)) {
    case kUserInteger:
    case kUserNumber: return "0";
    case kUserFlag: return LoadResString(kStrNo);
    default: return {};
  }
}

// Does not check the row: row 0 would index before the start of edited_, so callers test Kind(row)
// first.
void CPlanUserFieldsDlgGrid::SetValue(int row, const std::string& text) {
  cells_.SetItemText(row, kPlanUserFieldValueColumn, text);
  edited_[static_cast<std::size_t>(row - 1)] = true;
}

// Returns whether the edit is accepted. Without a plan, or on a row that has no field, everything
// is refused, comments included.
bool CPlanUserFieldsDlgGrid::ValidateEdit(int row, int column, const std::string& text) {
  if (plan_ == nullptr || Kind(row) < 0) return false;
  // This text acts as a command, not as a value: it clears the edited column in the selected rows
  // and in the current one. A row listed twice is simply cleared twice, with the same result.
  if (text == LoadResString(kStrDeleteRow)) {
    if (column == kPlanUserFieldNameColumn) return false;
    std::vector<int> rows = selectedRows_;
    rows.push_back(row);
    for (const int selected : rows) {
      if (Kind(selected) < 0) continue;
      if (column == kPlanUserFieldValueColumn)
        SetValue(selected, ClearedValue(selected));
      else
        cells_.SetItemText(selected, column, "");
    }
    return true;
  }
  // Comments need no mark, because Rows() always reads them back from the cells.
  if (column == kPlanUserFieldCommentColumn) return true;
  if (column != kPlanUserFieldValueColumn) return false;
  std::string shown = text;
  switch (Kind(row)) {
    case kUserInteger: shown = IntToText(ParseIntPrefix(text)); break;
    case kUserNumber: shown = plan_->GetNumberFormat().FormatDecimal(plan_->ParseNumber(text, true)); break;
    case kUserStartDate:
    case kUserFinishDate: {
      const bool finish = Kind(row) == kUserFinishDate;
      int date = 0;
      // A refused date leaves the cell text and the edited mark as they were.
      if (!plan_->ParseDate(text, date, finish)) {
        ShowEditError(plan_->Context(), kDateOutsideRangeError, true, 0, {}, plan_);
        return false;
      }
      // Zero stands for no date and is shown as an empty cell.
      shown = date == 0 ? std::string() : plan_->FormatDate(date, finish);
      break;
    }
    // Text and flag values are stored exactly as entered.
    default: break;
  }
  // The cell shows the value as read, not as typed.
  SetValue(row, shown);
  return true;
}

std::vector<PlanUserFieldRow> CPlanUserFieldsDlgGrid::Rows() const {
  std::vector<PlanUserFieldRow> rows = rows_;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    rows[r].comment = cells_.GetItemText(row, kPlanUserFieldCommentColumn);
    // Unedited values come from the copied rows and not from the cells, since a cell may be blank
    // where the stored date could not be shown.
    if (edited_[r]) rows[r].value = cells_.GetItemText(row, kPlanUserFieldValueColumn);
  }
  return rows;
}

}  // namespace quel
