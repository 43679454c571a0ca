/*
 * Loads the active Gantt task's risk factor text into a grid of tick boxes and writes the user's
 * changes back to the plan. Attach must have supplied the grid before Open, which builds the rows
 * and loads the first task. TextChange then collects edited rows in changedRows_, and Move and Ok
 * save them, with the plan's time analysis paused meanwhile. Grid row r stands for risk factor
 * number r + 1 throughout, so the rows must keep the order of PlanRiskFactors. Loading a task
 * discards the collected rows, so saving has to come first.
 */
#include "modules/risk_factors/assign/assign_risk_dialog.h"

#include <cmath>

#include "companions/quelgrid/quel_grid.h"
#include "core/text.h"
#include "modules/risk_factors/assignment_text.h"
#include "modules/risk_factors/editor/value_texts.h"
#include "modules/risk_factors/grid_looks.h"
#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/options_form.h"
#include "modules/risk_factors/plan_risk_factors.h"

namespace quel::riskfactors {

namespace {

constexpr std::int32_t kNormalTask = 0;
constexpr std::int32_t kSummaryTask = 1;
constexpr std::int16_t kAssignedCol = 0;
constexpr std::int16_t kDescriptionCol = 1;
constexpr std::int16_t kSeriesCol = 2;
// The dialog's left as kept is this much less than its place.
constexpr int kLeftOffset = 348;

const char* TickText(bool ticked) { return ticked ? "True" : "False"; }

// The plan's automatic time analysis is off while assignments are written,
// and back as it was found afterwards, on every path.
class TimeAnalysisPause {
 public:
  // paused_ is set only after both the read and the write have succeeded, so the destructor never
  // puts back a value that was not read from the plan. A failure here does not stop the save; it
  // goes on without the pause.
  explicit TimeAnalysisPause(Dispatch& plan) : plan_(plan) {
    try {
      was_ = GetBool(plan_, "AutoTimeAnalyse");
      PutValue(plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
      paused_ = true;
    } catch (const AutomationFailure&) {
    }
  }
  // The failure is swallowed because an exception leaving a destructor would end the program. The
  // plan is held by reference and must outlive this object.
  ~TimeAnalysisPause() {
    if (!paused_) return;
    try {
      PutValue(plan_, "AutoTimeAnalyse", {Variant::Bool(was_)});
    } catch (const AutomationFailure&) {
    }
  }
  TimeAnalysisPause(const TimeAnalysisPause&) = delete;
  TimeAnalysisPause& operator=(const TimeAnalysisPause&) = delete;

 private:
  Dispatch& plan_;
  bool was_ = true;
  bool paused_ = false;
};

// Every normal task below the summary, at any depth, in sub-task order.
void CollectNormalTasks(Dispatch& summary, std::vector<Ref<Dispatch>>& below) {
  // The enumerator hands the sub-tasks over in batches: no look-up by
  // position per task.
  ForEachMember(*GetObjectValue(summary, "SubTasks"), [&below](Dispatch& task) {
    // Tasks of any other type are skipped. Recursing at the point where a summary is met keeps the
    // result in sub-task order; the summary tasks themselves are not added.
    const std::int32_t type = GetLong(task, "TaskType");
    if (type == kSummaryTask)
      CollectNormalTasks(task, below);
    else if (type == kNormalTask)
      below.emplace_back(&task);
  });
}

// A group with the number added (at its end, once) or removed.
std::string UpdateAssignmentList(const std::string& number, const std::string& list, bool add) {
  // Adding 3 to "1,2" gives "1,2,3"; adding 2 leaves the list as it is. Both directions can be
  // repeated without further effect.
  const bool present = ListContainsNumber(list, number);
  if (add) return present ? list : (list.empty() ? number : list + "," + number);
  return present ? RemoveNumberFromList(list, number) : list;
}

}  // namespace

// A tick may be held as the word TickText writes or as a number, so "True", "true" and "1" all
// count as ticked.
bool AssignRiskDialog::Ticked(std::int16_t row, std::int16_t col) const {
  const std::string text = grid_->Text(row, col);
  if (EqualsNoCase(text, "true")) return true;
  return WholeNumberOrZero(text) != 0;
}

bool AssignRiskDialog::Open() {
  top_ = WholeNumberOrZero(s_.settings.GetDialogTop());
  double left = 0;
  // A kept left of 20 puts the dialog at 368, and an unreadable one counts as 0, giving 348.
  // Cancel subtracts the same offset, so the place survives a round trip.
  left_ = (ReadPercentText(s_.settings.GetDialogLeft(), left) ? static_cast<int>(left) : 0) + kLeftOffset;
  // The risk factors are loaded before the grid is set up, because the set-up makes one row per
  // entry of PlanRiskFactors. LoadTaskAssignments in turn needs those rows, and SetRowsEnabled
  // needs the task type it stores.
  s_.store.LoadPlanRiskFactors();
  SetupAssignmentGrid();
  task_ = GetActiveGanttTask(s_.plan.Object(), s_.ui);
  if (!task_) return false;
  LoadTaskAssignments(task_);
  SetRowsEnabled();
  return true;
}

void AssignRiskDialog::SetupAssignmentGrid() {
  QuelGrid& grid = *grid_;
  // Drawing stays off until all rows are in, so the grid is not repainted for each one.
  grid.SetRedraw(false);
  grid.SetBackColor(kSysButtonFace);
  grid.SetBorderStyle(2);
  grid.SetGridLines(1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetScrollHEnabled(false);
  grid.SetScrollVEnabled(true);
  grid.SetCols(3);
  grid.SetColWidth(-1, 24);
  grid.SetColWidth(kAssignedCol, 60);
  grid.SetColWidth(kDescriptionCol, 250);
  grid.SetColWidth(kSeriesCol, 60);
  grid.SetColTextAlign(-1, kGridCheck3D);
  grid.SetRowTextAlign(-1, kGridCheck3D + kGridTxtCenter);
  grid.SetColTextAlign(kAssignedCol, kGridSingleLine + kGridTxtRight);
  grid.SetColTextAlign(kDescriptionCol, kGridSingleLine);
  grid.SetColTextAlign(kSeriesCol, kGridSingleLine + kGridTxtRight);
  // Texts at row -1 are the column headings; AddRiskFactorRow uses column -1 for the running
  // number.
  grid.SetText(-1, kAssignedCol, "Assigned");
  grid.SetText(-1, kDescriptionCol, "Risk Factor");
  grid.SetText(-1, kSeriesCol, "In Series");
  grid.SetRows(0);
  for (const clsRiskFactor& factor : s_.context.PlanRiskFactors) AddRiskFactorRow(factor.strDescription);
  grid.SetRedraw(true);
}

void AssignRiskDialog::AddRiskFactorRow(const std::string& description) {
  QuelGrid& grid = *grid_;
  grid.SetColMode(kAssignedCol, kGridCheckBoxMode);
  grid.SetColMode(kSeriesCol, kGridCheckBoxMode);
  grid.SetRows(static_cast<std::int16_t>(grid.Rows() + 1));
  // The new row is the last one. Row 0 is labelled "1.", the number by which a task's text refers
  // to that factor.
  const auto row = static_cast<std::int16_t>(grid.Rows() - 1);
  grid.SetText(row, -1, std::to_string(row + 1) + ".");
  grid.SetCheckEnable(row, kAssignedCol, true);
  grid.SetCheckEnable(row, kSeriesCol, false);
  grid.SetText(row, kAssignedCol, TickText(false));
  grid.SetText(row, kDescriptionCol, description);
  grid.SetText(row, kSeriesCol, TickText(true));
}

void AssignRiskDialog::LoadTaskAssignments(const Ref<Dispatch>& task) {
  task_ = task;
  selectedTask_ = GetText(*task, "ID") + " - " + GetText(*task, "Description");
  const std::int16_t rows = grid_->Rows();
  // Clears the mixed-state shading that a summary task shown earlier may have left.
  for (std::int16_t row = 0; row < rows; ++row)
    for (std::int16_t col : {kAssignedCol, kSeriesCol}) grid_->SetCellBackColor(row, col, kSysWindow);
  // The collected rows belong to the task shown before; kept, they would be written into this one.
  changedRows_.clear();
  taskType_ = GetLong(*task, "TaskType");
  if (taskType_ == kSummaryTask) {
    const std::vector<SummaryAssignment> states = GetSummaryAssignments(*task);
    for (std::int16_t row = 0; row < rows && static_cast<std::size_t>(row) < states.size(); ++row)
      ShowSummaryState(row, states[static_cast<std::size_t>(row)]);
    return;
  }
  grid_->SetRedraw(false);
  if (taskType_ == kNormalTask) {
    const std::string text = s_.plan.GetTaskField(*task, kRiskFactorsField);
    const std::string parallel = ExtractAssignmentGroup(text, false);
    const std::string series = ExtractAssignmentGroup(text, true);
    for (std::int16_t row = 0; row < rows; ++row) {
      const std::string number = std::to_string(row + 1);
      const bool inParallel = ListContainsNumber(parallel, number);
      // A number standing in both groups is shown as parallel. For an unassigned factor the series
      // value is ignored by SetRowState.
      SetRowState(row, inParallel || ListContainsNumber(series, number), !inParallel);
    }
  } else {
    // A task that is neither normal nor summary shows no assignments, and SetRowsEnabled locks its
    // rows.
    for (std::int16_t row = 0; row < rows; ++row) SetRowState(row, false, true);
  }
  grid_->SetRedraw(true);
}

// The order matters: UpdateSeriesCell reads the Assigned text just written and ticks In Series for
// an assigned row, so the real series value has to be written after it.
void AssignRiskDialog::SetRowState(std::int16_t row, bool assigned, bool inSeries) {
  grid_->SetText(row, kAssignedCol, TickText(assigned));
  UpdateSeriesCell(row);
  if (assigned) grid_->SetText(row, kSeriesCol, TickText(inSeries));
}

void AssignRiskDialog::UpdateSeriesCell(std::int16_t row) {
  QuelGrid& grid = *grid_;
  if (Ticked(row, kAssignedCol)) {
    // Ticking Assigned makes the factor a series one.
    grid.SetCellMode(row, kSeriesCol, kGridCheckBoxMode);
    grid.SetCellMode(row, kAssignedCol, kGridCheckBoxMode);
    grid.SetCheckEnable(row, kSeriesCol, true);
    grid.SetText(row, kSeriesCol, TickText(true));
  } else {
    // An unassigned row has no series choice, so its cell is blanked and locked.
    // WriteTaskAssignments relies on knowing that blank text.
    grid.SetCellMode(row, kSeriesCol, kGridFixedMode);
    grid.SetText(row, kSeriesCol, "");
    grid.SetCellMode(row, kAssignedCol, kGridCheckBoxMode);
    grid.SetCheckEnable(row, kSeriesCol, false);
  }
  grid.Refresh();
}

void AssignRiskDialog::ShowSummaryState(std::int16_t row, const SummaryAssignment& state) {
  // Button-shadow cells stand for a mixed state below.
  if (state.assignedTo && !state.allAssignedSame) grid_->SetCellBackColor(row, kAssignedCol, kSysButtonShadow);
  if (state.assignedTo && state.atLeastOneInSeries && !state.allSetTheSame)
    grid_->SetCellBackColor(row, kSeriesCol, kSysButtonShadow);
  SetRowState(row, state.assignedTo, state.atLeastOneInSeries);
}

// Counts, for each factor, the tasks that have it and those that have it in series, then derives
// the four flags from the counts. With 5 tasks, 3 having the factor and 1 of them in series,
// assignedTo and atLeastOneInSeries are true while allAssignedSame and allSetTheSame are false.
std::vector<SummaryAssignment> AssignRiskDialog::GetSummaryAssignments(Dispatch& summary) {
  const std::size_t factors = s_.context.PlanRiskFactors.size();
  std::vector<SummaryAssignment> states(factors);
  if (factors == 0) return states;
  std::vector<Ref<Dispatch>> below;
  CollectNormalTasks(summary, below);
  // Per task and factor: 0 none, 1 parallel, 2 series.
  std::vector<std::uint8_t> kinds(factors);
  std::vector<int> having(factors, 0);
  std::vector<int> inSeries(factors, 0);
  for (const Ref<Dispatch>& task : below) {
    const std::string text = s_.plan.GetTaskField(*task, kRiskFactorsField);
    // Reset for each task, or the previous task's assignments would be counted again.
    std::fill(kinds.begin(), kinds.end(), std::uint8_t{0});
    if (!text.empty()) {
      const auto count = static_cast<std::int32_t>(factors);
      // Passing the count makes the reader leave out numbers outside 1..count, which keeps n - 1 a
      // valid index here and below.
      for (std::int32_t n : ReadAssignmentGroup(ExtractAssignmentGroup(text, false), count).numbers)
        kinds[static_cast<std::size_t>(n - 1)] = 1;
      // Read after the parallel group, so a factor standing in both counts as series, and once per
      // task.
      for (std::int32_t n : ReadAssignmentGroup(ExtractAssignmentGroup(text, true), count).numbers)
        kinds[static_cast<std::size_t>(n - 1)] = 2;
    }
    for (std::size_t k = 0; k < factors; ++k) {
      if (kinds[k] == 0) continue;
      ++having[k];
      if (kinds[k] == 2) ++inSeries[k];
    }
  }
  const int tasks = static_cast<int>(below.size());
  for (std::size_t k = 0; k < factors; ++k) {
    SummaryAssignment& state = states[k];
    state.assignedTo = having[k] > 0;
    // With no normal tasks below, the counts are 0 and every factor comes out as unassigned and
    // not mixed.
    state.allAssignedSame = having[k] == 0 || having[k] == tasks;
    state.atLeastOneInSeries = inSeries[k] > 0;
    state.allSetTheSame = inSeries[k] == 0 || inSeries[k] == having[k];
  }
  return states;
}

void AssignRiskDialog::SetRowsEnabled() {
  rowsEnabled_ = taskType_ == kNormalTask || taskType_ == kSummaryTask;
  for (std::int16_t row = 0; row < grid_->Rows(); ++row) grid_->SetRowEnabled(row, rowsEnabled_);
}

void AssignRiskDialog::TextChange(std::int16_t row, std::int16_t col) {
  // Heading cells have negative indexes and stand for no risk factor.
  if (row < 0 || row >= grid_->Rows()) return;
  if (col == kAssignedCol) {
    UpdateSeriesCell(row);
    // The user's choice replaces the mixed state, so its shading goes. A change of Assigned also
    // resets the series cell, hence both cells.
    for (std::int16_t c : {kAssignedCol, kSeriesCol}) grid_->SetCellBackColor(row, c, kSysWindow);
  } else if (col == kSeriesCol) {
    grid_->SetCellBackColor(row, kSeriesCol, kSysWindow);
  }
  if (taskType_ == kSummaryTask) summaryChanged_ = true;
  // A row is listed once however often its cells change.
  if (std::find(changedRows_.begin(), changedRows_.end(), row) == changedRows_.end()) changedRows_.push_back(row);
}

void AssignRiskDialog::SaveTaskAssignments() {
  if (!task_) return;
  if (taskType_ != kSummaryTask) {
    WriteTaskAssignments(*task_);
    return;
  }
  if (!summaryChanged_) return;
  // Cleared before the question, so after a refusal the same changes are not offered again unless
  // another edit sets the flag.
  summaryChanged_ = false;
  if (s_.ui.Message("Changes made on summary tasks will be applied to all sub tasks.  Apply changes?", "Risk Factors",
                    MessageButtons::OkCancel) != MessageAnswer::Ok)
    return;
  std::vector<Ref<Dispatch>> below;
  CollectNormalTasks(*task_, below);
  for (const Ref<Dispatch>& task : below) WriteTaskAssignments(*task);
}

// Starts from the task's own current text and alters only the numbers of the changed rows, so
// sub-tasks of a summary keep their differing assignments elsewhere. With "(1,4(P));(2)" and row 3
// changed to series, factor 4 leaves the parallel list and joins the other, giving "(1(P));(2,4)".
void AssignRiskDialog::WriteTaskAssignments(Dispatch& task) {
  if (changedRows_.empty() || GetLong(task, "TaskType") != kNormalTask) return;
  const std::string before = s_.plan.GetTaskField(task, kRiskFactorsField);
  std::string parallel = ExtractAssignmentGroup(before, false);
  std::string series = ExtractAssignmentGroup(before, true);
  for (std::int16_t row : changedRows_) {
    const std::string number = std::to_string(row + 1);
    const bool assigned = Ticked(row, kAssignedCol);
    // A blank series cell counts as series, matching the default that ticking Assigned gives.
    const bool inSeries = Ticked(row, kSeriesCol) || grid_->Text(row, kSeriesCol).empty();
    // Both lists are updated for each row, with at most one of them adding, so a changed factor
    // ends up in one group or in neither.
    series = UpdateAssignmentList(number, series, assigned && inSeries);
    parallel = UpdateAssignmentList(number, parallel, assigned && !inSeries);
  }
  const std::string after = BuildAssignmentText(parallel, series);
  // Unchanged text is not written, which spares the plan a needless edit.
  if (after != before) s_.plan.SetTaskField(task, kRiskFactorsField, after);
}

void AssignRiskDialog::Move(int step) {
  // Lives to the end of the function, so the analysis stays off during the save, the cell move and
  // the loading of the next task.
  TimeAnalysisPause pause(s_.plan.Object());
  SaveTaskAssignments();
  const Ref<Dispatch> gantt(GetValue(s_.plan.Object(), "ActiveGanttChart").ObjectValue());
  if (!gantt) return;
  Variant row = Variant::I4(0);
  Variant col = Variant::I4(0);
  // The chart fills row and col through the references; the column is passed back so that only the
  // row changes.
  CallMethod(*gantt, "GetActiveCell", {Variant::ByRef(row), Variant::ByRef(col)});
  const std::int32_t rows = GetLong(*GetObjectValue(*GetObjectValue(*gantt, "TaskList"), "Tasks"), "Count");
  const auto active = static_cast<std::int32_t>(row.IntValue());
  const std::int32_t next = active + step;
  // Chart rows count from 1. From row 1 a step of -1 gives 0, so the cell stays and the same task
  // is loaded again.
  if (next >= 1 && next <= rows)
    CallMethod(*gantt, "SetActiveCell", {Variant::I4(next), Variant::I4(static_cast<std::int32_t>(col.IntValue()))});
  if (const Ref<Dispatch> task = GetActiveGanttTask(s_.plan.Object(), s_.ui)) {
    LoadTaskAssignments(task);
    SetRowsEnabled();
  }
}

// The inner block ends the pause, restoring the plan's setting, before the dialog is marked as
// closing.
void AssignRiskDialog::Ok() {
  {
    TimeAnalysisPause pause(s_.plan.Object());
    SaveTaskAssignments();
  }
  Cancel();
}

// Writes nothing to the plan; it keeps the dialog's place and raises the flag that Closing
// reports. Ok ends here too, after saving.
void AssignRiskDialog::Cancel() {
  s_.settings.SaveDialogTop(std::to_string(top_));
  s_.settings.SaveDialogLeft(std::to_string(left_ - kLeftOffset));
  closing_ = true;
}

void AssignRiskDialog::Help() {
  ShowHelpTopic(s_.ui, s_.settings.ExePath(), "Assigning_Risk_Factors_to_tasks.html");
}

void AssignRiskDialog::Place(int& top, int& left) const {
  top = top_;
  left = left_;
}

}  // namespace quel::riskfactors
