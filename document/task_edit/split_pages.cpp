/*
 * Edits a task's suspend periods and its levelling options, both written through CommitFieldText
 * as field texts. The dates grid is a working copy: Fill loads it from the plan, ValidateEdit
 * changes rows, and CommitPeriods sends the whole list as a single text. Its last row is kept as
 * the entry row, and much of the code depends on that row being left out of the periods. The
 * options page maps a list index to a field text and shows limits as text, with zero as
 * "Unlimited" where that applies.
 */
#include "document/task_edit/split_pages.h"

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_edit/page_grid_colours.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"

namespace quel {

namespace tf = task_field;

namespace {

constexpr int kColumns = 3;
constexpr int kChoiceCount = 3;
// A period typed into the entry row lasts two days.
constexpr int kNewPeriodDays = 2;
constexpr int kMinimumWidth = 100;
constexpr int kMaximumWidth = 500;
constexpr int kNumberColumnWidth = 30;
// Indexed by the choice, so the order must match the tokens ChoiceTexts reads and the index
// UpdatePage derives from SplitMode.
constexpr unsigned int kChoiceFieldTexts[kChoiceCount] = {kStrNever, kStrDefaultSplit, kStrYes};
// Indexed by Limit; a change to the enum's order must be made here as well.
constexpr int kLimitFields[CTaskBoxSplitOptions::kLimitCount] = {tf::kMaximumSuspends, tf::kMinimumWorkPeriod,
                                                                 tf::kMaximumNonWorkPeriod};

void MakeDateCell(GridCellModel& cells, int row, int column) {
  cells.SetCellClass(row, column, "CGridCellDateTime", true);
  cells.SetReadOnly(row, column, false);
}

}  // namespace

CSplitDatesGrid::CSplitDatesGrid(CTaskBoxSplitDates& page) : page_(page) {
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  // Clear sets up the three columns, so it comes before their widths are set.
  Clear();
  cells_.SetColumnWidth(0, GridCellModel::kDefaultColumnWidth / 3);
  cells_.SetColumnWidth(kSuspendColumn, GridCellModel::kDefaultColumnWidth * 2);
  cells_.SetColumnWidth(kResumeColumn, GridCellModel::kDefaultColumnWidth * 2);
}

void CSplitDatesGrid::Clear() {
  cells_.SetSize(1, kColumns);
  cells_.SetFixedRowCount(1);
  cells_.SetItemText(0, kSuspendColumn, LoadResString(kStrSuspendDate));
  cells_.SetItemText(0, kResumeColumn, LoadResString(kStrResumeDate));
  for (int column = 0; column < kColumns; ++column) {
    GridCell& cell = *cells_.Cell(0, column);
    cell.readOnly = true;
    cell.background = kPageTitleColour;
  }
}

void CSplitDatesGrid::MakeEntryRow(int row) {
  GridCell& number = *cells_.Cell(row, 0);
  number.readOnly = true;
  number.background = kPageLabelColour;
  MakeDateCell(cells_, row, kSuspendColumn);
  MakeDateCell(cells_, row, kResumeColumn);
}

void CSplitDatesGrid::Fill() {
  Clear();
  const CTask* task = page_.GetTask();
  if (task == nullptr) return;
  // A task is taken to imply a document, so the pointer is not tested again.
  const CBrenmoDoc& plan = *page_.GetDocument();
  const int periods = task->SplitCount;
  // One heading row, the periods and the entry row: three periods give five rows, with the entry
  // row at 4.
  cells_.SetRowCount(periods + 2);
  for (int j = 0; j < periods; ++j) {
    const int row = j + 1;
    MakeEntryRow(row);
    cells_.SetItemText(row, 0, std::to_string(row));
    cells_.SetItemText(row, kSuspendColumn, plan.FormatDate(plan.GetSplitStart(page_.GetTaskIndex(), j), false));
    cells_.SetItemText(row, kResumeColumn, plan.FormatDate(plan.GetSplitFinish(page_.GetTaskIndex(), j), false));
  }
  MakeEntryRow(EntryRow());
}

// The loop stops before the entry row. Two periods A to B and C to D give "A,B;C,D"; without
// periods the text is empty, which is also what deleting the last one commits.
std::string CSplitDatesGrid::PeriodsText() const {
  std::string text;
  for (int row = 1; row < cells_.RowCount() - 1; ++row) {
    if (!text.empty()) text += ';';
    text += cells_.GetItemText(row, kSuspendColumn) + "," + cells_.GetItemText(row, kResumeColumn);
  }
  return text;
}

// Runs after a row is added or deleted, since the numbers are plain cell texts that do not follow
// their rows.
void CSplitDatesGrid::Renumber() {
  for (int row = 1; row < cells_.RowCount(); ++row) {
    cells_.SetItemText(row, 0, std::to_string(row));
    cells_.SetReadOnly(row, 0, true);
  }
}

void CSplitDatesGrid::CommitPeriods() {
  // A list the writer refuses is dropped without a word; the next reload
  // shows the task's real periods.
  if (page_.GetTask() != nullptr) page_.CommitFieldText(PeriodsText(), tf::kSuspendDates, false);
}

// True means the grid has taken the edit, not that the plan accepted the list. Cells are rewritten
// from the parsed date, so they show the plan's own format rather than what was typed.
bool CSplitDatesGrid::ValidateEdit(int row, int column, const std::string& text) {
  CBrenmoDoc* plan = page_.GetDocument();
  if (plan == nullptr || row < 1 || (column != kSuspendColumn && column != kResumeColumn)) return false;
  if (text == kDeleteRowText) {
    // The entry row must survive, or there would be no place left to type a new period.
    if (row == EntryRow()) return false;
    cells_.DeleteRow(row);
    Renumber();
    CommitPeriods();
    return true;
  }
  int date = 0;
  if (Trim(text, " ").empty() || !plan->ParseDate(text, date, false)) return false;
  // Taken before the grid grows, because EntryRow follows the row count and would then name a
  // different row.
  const bool entry = row == EntryRow();
  cells_.SetItemText(row, column, plan->FormatDate(date, false));
  if (entry) {
    // With 480 subunits per day the span is 960. A typed suspend date puts the resume date 960
    // later; a typed resume date puts the suspend date 960 earlier.
    const int span = kNewPeriodDays * plan->GetSubUnitsPerDay();
    const int other = column == kSuspendColumn ? date + span : date - span;
    cells_.SetItemText(row, column == kSuspendColumn ? kResumeColumn : kSuspendColumn, plan->FormatDate(other, false));
    // The added row becomes the entry row and turns the edited one into a period. This must happen
    // before CommitPeriods, as PeriodsText skips the last row and would leave the new period out.
    cells_.SetRowCount(cells_.RowCount() + 1);
    MakeEntryRow(EntryRow());
  }
  Renumber();
  CommitPeriods();
  return true;
}

CTaskBoxSplitDates::CTaskBoxSplitDates() : grid_(*this) {}

void CTaskBoxSplitDates::UpdatePage() { grid_.Fill(); }

// A client 401 wide leaves 371 beside the number column, split into 185 and 186; the resume column
// takes the rest, so the odd pixel is not lost. Clients wider than 500 are laid out as 500, and
// those under 100 keep the widths they had.
void CTaskBoxSplitDates::Layout(int clientWidth) {
  if (clientWidth < kMinimumWidth) return;
  const int width = clientWidth < kMaximumWidth ? clientWidth : kMaximumWidth;
  GridCellModel& cells = grid_.Cells();
  cells.SetColumnWidth(0, kNumberColumnWidth);
  cells.SetColumnWidth(CSplitDatesGrid::kSuspendColumn, (width - kNumberColumnWidth) / 2);
  cells.SetColumnWidth(CSplitDatesGrid::kResumeColumn,
                       width - kNumberColumnWidth - (width - kNumberColumnWidth) / 2);
}

std::vector<std::string> CTaskBoxSplitOptions::ChoiceTexts() {
  const std::string list = LoadResString(kStrSuspendChoices);
  std::vector<std::string> texts;
  for (int i = 0; i < kChoiceCount; ++i) texts.push_back(GetHashToken(list, i));
  return texts;
}

void CTaskBoxSplitOptions::UpdatePage() {
  const CTask* task = GetTask();
  if (task == nullptr) return;
  const CBrenmoDoc& plan = *GetDocument();
  const std::string unlimited = UnlimitedText();
  // Zero is stored for "no limit" here and for the non-work period. The minimum work period has no
  // such meaning, so its zero is shown as a duration.
  limits_[kMaximumSuspends] = task->MaxSplitAllowed == 0 ? unlimited : std::to_string(task->MaxSplitAllowed);
  limits_[kMinimumWork] = plan.FormatDuration(task->MinDurationPerWorkPeriod, false);
  limits_[kMaximumNonWork] =
      task->MaxDurationPerNonWorkPeriod == 0 ? unlimited : plan.FormatDuration(task->MaxDurationPerNonWorkPeriod, false);
  // SplitMode runs one below the list index: -1, 0 and 1 select Never, the default and Yes. Only
  // the last enables the limit boxes.
  choice_ = task->SplitMode + 1;
  OnChoice(choice_);
}

// The choice is kept even if the field write changes nothing, so LimitsEnabled follows the list at
// once. An index outside 0 to 2 is refused before anything is stored.
bool CTaskBoxSplitOptions::OnChoice(int index) {
  if (index < 0 || index >= kChoiceCount) return false;
  choice_ = index;
  // At a reload the text is the field's own, so nothing is written.
  return CommitFieldText(LoadResString(kChoiceFieldTexts[index]), tf::kSuspendable, true);
}

// limits_ is not touched here; UpdatePage is what reads the stored value back into the box text.
bool CTaskBoxSplitOptions::CommitLimit(Limit limit, const std::string& text) {
  return CommitFieldText(text, FieldOfLimit(limit), true);
}

int CTaskBoxSplitOptions::FieldOfLimit(Limit limit) { return kLimitFields[limit]; }

std::string CTaskBoxSplitOptions::UnlimitedText() { return LoadResString(kStrUnlimited); }

bool CTaskBoxSplitOptions::ShowsUnlimited(Limit limit, const std::string& text) {
  // Compares the exact text, so "0" matches but "00" or a zero with a unit does not.
  return limit != kMinimumWork && text == "0";
}

}  // namespace quel
