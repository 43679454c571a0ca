/*
 * Fills two grids, one for start dates and one for finish dates, from the current task and commits
 * edits of their value cells. The page owns both grids, and each grid calls back into the page to
 * read and write fields. Build runs once and locks the cells; Fill runs on each load and opens the
 * cells that the task's type allows.
 */
#include "document/task_edit/dates_page.h"

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "document/task_edit/page_grid_colours.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"

namespace quel {

namespace tf = task_field;

namespace {

constexpr int kDateRowCount = 7;
// Entry i belongs to grid row i + 1, as row 0 is the title. The start and finish arrays must keep
// the same row order, because the row constants serve both grids.
constexpr int kStartFields[kDateRowCount] = {tf::kStart, tf::kActualStart, tf::kBaselineStart, tf::kEarlyStart,
                                             tf::kLateStart, tf::kTotalStartFloat, tf::kFreeStartFloat};
constexpr int kFinishFields[kDateRowCount] = {tf::kFinish, tf::kActualFinish, tf::kBaselineFinish, tf::kEarlyFinish,
                                              tf::kLateFinish, tf::kTotalFinishFloat, tf::kFreeFinishFloat};
constexpr unsigned int kStartLabels[CDateGrid::kRows] = {
    kStrStartDates,      kStrStart,          kStrDatesActualStart,       kStrDatesBaselineStart,
    kStrDatesEarlyStart, kStrDatesLateStart, kStrDatesTotalStartFloat, kStrDatesFreeStartFloat};
constexpr unsigned int kFinishLabels[CDateGrid::kRows] = {
    kStrFinishDates,      kStrDatesFinish,     kStrDatesActualFinish,       kStrDatesBaselineFinish,
    kStrDatesEarlyFinish, kStrDatesLateFinish, kStrDatesTotalFinishFloat, kStrDatesFreeFinishFloat};
// Rows 1 to 5 hold dates; the floats are durations.
constexpr int kLastDateRow = 5;
constexpr int kGridGap = 10;
constexpr int kMaximumWidth = 700;
constexpr int kLabelColumnShare = 40;
constexpr int kValueColumnShare = 60;

}  // namespace

// A milestone has one end to record: a start milestone opens the actual start, a finish milestone
// the actual finish. Types not named here open neither.
bool IsActualDateEditable(int taskType, bool start) {
  switch (taskType) {
    case kTaskNormal: return true;
    case kTaskStartMilestone: return start;
    case kTaskFinishMilestone: return !start;
    default: return false;
  }
}

CDateGrid::CDateGrid(CTaskBoxDates& page, bool start) : page_(page), start_(start) {
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  Build();
}

// For example, row 2 of the start grid reads kStartFields[1], the actual start. Row 0 and rows
// above 7 give -1.
int CDateGrid::FieldOfRow(int row) const {
  if (row < 1 || row > kDateRowCount) return -1;
  return (start_ ? kStartFields : kFinishFields)[row - 1];
}

void CDateGrid::Build() {
  cells_.SetSize(kRows, 2);
  cells_.SetFixedRowCount(1);
  const unsigned int* labels = start_ ? kStartLabels : kFinishLabels;
  for (int row = 0; row < kRows; ++row) {
    cells_.SetItemText(row, 0, LoadResString(labels[row]));
    GridCell& label = *cells_.Cell(row, 0);
    label.readOnly = true;
    label.background = row == 0 ? kPageTitleColour : kPageLabelColour;
    cells_.SetReadOnly(row, 1, true);
  }
  cells_.Cell(0, 1)->background = kPageTitleColour;
  cells_.MergeCells(0, 0, 1);
}

void CDateGrid::Fill(int taskType) {
  for (int row = 1; row <= kDateRowCount; ++row) {
    cells_.SetItemText(row, 1, page_.GetFieldText(FieldOfRow(row)));
    if (row <= kLastDateRow) {
      cells_.SetCellClass(row, 1, "CGridCellDateTime", false);
      cells_.Cell(row, 1)->finishSense = !start_;
    }
    // Each load locks the row first, so a cell opened for the previous task does not stay open for
    // one whose type forbids it.
    cells_.SetReadOnly(row, 1, true);
  }
  if (taskType < kTaskNormal || taskType > kTaskFinishMilestone) return;
  cells_.SetReadOnly(kActualRow, 1, !IsActualDateEditable(taskType, start_));
  cells_.SetReadOnly(kBaselineRow, 1, false);
  for (int row : {kActualRow, kBaselineRow})
    cells_.Cell(row, 1)->background = cells_.Cell(row, 1)->readOnly ? std::optional<ColourRef>() : kWhiteCell;
}

// Deleting in a cell arrives as kDeleteRowText and is committed as empty text. Columns other than
// 1 pass without a write, and the title row is refused.
bool CDateGrid::ValidateEdit(int row, int column, const std::string& text) {
  if (column != 1) return true;
  const int field = FieldOfRow(row);
  if (field < 0) return false;
  const std::string value = text == kDeleteRowText ? std::string() : text;
  // A successful commit reloads the page, so dates the change moved show.
  if (!page_.CommitFieldText(value, field, true)) return false;
  // The cell takes the field's own text, which may be formatted differently from what was typed.
  cells_.SetItemText(row, column, page_.GetFieldText(field));
  return true;
}

// The grids receive the page before it is fully constructed. That works because their constructor
// just stores the reference; Build must not call into the page.
CTaskBoxDates::CTaskBoxDates() : start_(*this, true), finish_(*this, false) {}

void CTaskBoxDates::UpdatePage() {
  const CTask* task = GetTask();
  if (task == nullptr) return;
  start_.Fill(task->TaskType);
  finish_.Fill(task->TaskType);
}

// A client 500 wide gives grids 240 wide at 0 and 260. One 900 wide is cut to 700, giving 340 at 0
// and 360.
CTaskBoxDates::GridPlaces CTaskBoxDates::Layout(int clientWidth) {
  const int width = clientWidth < kMaximumWidth ? clientWidth : kMaximumWidth;
  return {0, width / 2 + kGridGap, width / 2 - kGridGap};
}

void CTaskBoxDates::FitColumns(GridCellModel& cells, int gridWidth) {
  const int total = kLabelColumnShare + kValueColumnShare;
  // The division rounds down and the value column takes the rest, so the two fill the grid
  // exactly: 333 splits into 133 and 200.
  const int label = gridWidth * kLabelColumnShare / total;
  cells.SetColumnWidth(0, label);
  cells.SetColumnWidth(1, gridWidth - label);
}

}  // namespace quel
