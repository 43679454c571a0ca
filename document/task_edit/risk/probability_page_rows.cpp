/*
 * Fills the grids and controls of the risk pages for link, branch and existence probabilities.
 * LinkRows and BranchRows turn the plan's link table into rows; the fillers match these to entries
 * in the risk's own lists and keep the entry's index as row data. A missing entry is added at
 * 100%, so merely showing a link or branch page can change the risk. The percent grids end in a
 * totals row, which UpdateTotalRow finds by being last, so it has to be appended first. For an
 * element without a risk, FillEmpty lists the same tasks with locked cells and no entries.
 */
#include "document/task_edit/risk/probability_page_rows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/code_conversions.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_edit/risk/risk_branch_links_grid.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/grid/grid_cell_model.h"
#include "risk/inputs/risk_checks.h"
#include "risk/risk.h"
#include "risk/texts/risk_number_texts.h"

namespace quel {

namespace {

// ColourRef keeps blue in the high byte and red in the low one: in 0xFAAA7A red is 0x7A = 122,
// green 0xAA = 170 and blue 0xFA = 250.
constexpr ColourRef kHeadingColour = 0xFAAA7A;  // RGB(122,170,250)
constexpr ColourRef kAddsUpColour = 0x00FF00;   // RGB(0,255,0)
constexpr ColourRef kLeftOverColour = 0x0000FF; // RGB(255,0,0)
constexpr unsigned kPercentFormat = kTextRight | kTextVCentre | kTextSingleLine | kTextEndEllipsis;
constexpr int kTextColumnWidth = 180;
constexpr int kPercentColumnWidth = 20;

// A range test, so the logic link kinds must stay numbered together between these two ends.
bool IsLogicLink(const CLink& link) { return link.Kind >= kLinkStartToStart && link.Kind <= kLinkFinishToFinish; }

// One row of the grid before it is placed: the task at the other end, the
// link kind (links pages) and whether the row is fixed at 100%.
struct ProbabilityRow {
  // Rows are built from brace lists, so the fields must stay in the order task, kind, fixed, text.
  int task = -1;
  int kind = 0;
  bool fixed = false;
  std::string text;
};

std::string TaskIdAndName(const PlanRecords& records, int task, std::string_view prefix) {
  // A task number without a record still gives a row, with empty ID and description.
  const CTask* other = records.TryGetTask(task);
  return Format(" %s %s, %s", prefix, other != nullptr ? other->ID : std::string(),
                other != nullptr ? other->Description : std::string());
}

std::vector<ProbabilityRow> LinkRows(const CBrenmoDoc& plan, int task) {
  std::vector<ProbabilityRow> rows;
  const PlanRecords& records = plan.GetRecords();
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr || !records.IsLinkBlockInTable(*record)) return rows;
  for (int i = 0; i < record->PredecessorCount; ++i) {
    const CLink* link = records.TryGetLink(record->FirstLink + i);
    // Links with Ignore set are listed here, while BranchRows leaves them out. A predecessor
    // linked by two kinds gives two rows.
    if (link == nullptr || !IsLogicLink(*link)) continue;
    rows.push_back({link->Task, link->Kind, false, TaskIdAndName(records, link->Task, GetLinkTypeText(link->Kind))});
  }
  return rows;
}

// Whether every live logic link into `successor` comes from `task`.
bool HasNoOtherPredecessor(const PlanRecords& records, int successor, int task) {
  const CTask* record = records.TryGetTask(successor);
  // A successor whose links cannot be read counts as having other predecessors, so BranchRows
  // shows it fixed at 100%.
  if (record == nullptr || !records.IsLinkBlockInTable(*record)) return false;
  for (int i = 0; i < record->PredecessorCount; ++i) {
    const CLink* link = records.TryGetLink(record->FirstLink + i);
    if (link != nullptr && IsLogicLink(*link) && link->Ignore == 0 && link->Task != task) return false;
  }
  return true;
}

// The successors over live logic links, each once: the free ones first, in
// block order, then those with other predecessors.
std::vector<ProbabilityRow> BranchRows(const CBrenmoDoc& plan, int task) {
  std::vector<ProbabilityRow> free;
  std::vector<ProbabilityRow> fixed;
  const PlanRecords& records = plan.GetRecords();
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr || !records.IsLinkBlockInTable(*record)) return free;
  // Searches both lists, since a successor reached by two links, say start to start and finish to
  // finish, must still get one row.
  const auto listed = [&](int successor) {
    const auto same = [successor](const ProbabilityRow& row) { return row.task == successor; };
    return std::any_of(free.begin(), free.end(), same) || std::any_of(fixed.begin(), fixed.end(), same);
  };
  for (int i = 0; i < record->SuccessorCount; ++i) {
    // A task's links lie in one block, predecessors first: with FirstLink 40 and PredecessorCount
    // 3 the successors start at link 43.
    const CLink* link = records.TryGetLink(record->FirstLink + record->PredecessorCount + i);
    if (link == nullptr || !IsLogicLink(*link) || link->Ignore != 0 || listed(link->Task)) continue;
    if (HasNoOtherPredecessor(records, link->Task, task))
      free.push_back({link->Task, 0, false, TaskIdAndName(records, link->Task, "")});
    else
      fixed.push_back({link->Task, 0, true, TaskIdAndName(records, link->Task, "*")});
  }
  free.insert(free.end(), fixed.begin(), fixed.end());
  return free;
}

std::string PercentText(const CRisk& risk, double percent) { return RiskDecimalText(risk.m_pDoc, percent) + "%"; }

void StartGrid(GridCellModel& cells, unsigned int heading) {
  cells.SetSize(1, 2);
  cells.SetFixedRowCount(1);
  // The percent grids end in the totals row, which must stay at the bottom when the user sorts.
  cells.SetSortLastRow(false);
  const unsigned int texts[] = {heading, kStrProbability};
  for (int column = 0; column < 2; ++column) {
    cells.SetItemText(0, column, LoadResString(texts[column]));
    cells.SetReadOnly(0, column, true);
    cells.Cell(0, column)->background = kHeadingColour;
  }
}

int AppendRow(GridCellModel& cells, const std::string& text, std::int64_t data) {
  const int row = cells.RowCount();
  cells.SetRowCount(row + 1);
  cells.SetItemText(row, 0, text);
  cells.SetReadOnly(row, 0, true);
  // Holds the index of the risk's entry, or kNoEntryRow where the row has none. An index stays
  // right when the entry list grows during the fill, which a pointer might not.
  cells.SetItemData(row, 0, data);
  cells.Cell(row, 1)->format = kPercentFormat;
  return row;
}

void AppendTotalRow(GridCellModel& cells) {
  const int row = AppendRow(cells, LoadResString(kStrPercentLeftToAllocate), kNoEntryRow);
  cells.SetReadOnly(row, 1, true);
}

// The read-only state, widths and selection shared by all four forms.
void FinishGrid(GridCellModel& cells, bool on, int rememberedRow, bool clampRow) {
  if (!on)
    for (int row = 0; row < cells.RowCount(); ++row)
      for (int column = 0; column < 2; ++column) cells.SetReadOnly(row, column, true);
  cells.SetColumnWidth(0, kTextColumnWidth);
  cells.SetColumnWidth(1, kPercentColumnWidth);
  if (cells.RowCount() <= 1 || rememberedRow < 0) return;
  // The grid may have fewer rows than at the last fill: remembered row 6 in a grid of 4 rows
  // becomes 3, and heading row 0 becomes 1.
  if (clampRow) rememberedRow = std::clamp(rememberedRow, cells.FixedRowCount(), cells.RowCount() - 1);
  if (rememberedRow < cells.RowCount()) cells.SetFocusCell({rememberedRow, 0});
}

ProbabilityPageControls ControlsOf(const CRisk& risk) {
  ProbabilityPageControls controls;
  controls.onChecked = risk.m_bRiskOn != 0;
  controls.gridEnabled = controls.onChecked;
  controls.notesEnabled = true;
  controls.notes = risk.GetNotes();
  return controls;
}

// The totals row under the entries, then the grid's enabling and its
// current row back.
ProbabilityPageControls FinishPercentGrid(const CRisk& risk, GridCellModel& cells, int remembered) {
  AppendTotalRow(cells);
  // Writes into whatever row is last, so the totals row must already be there.
  UpdateTotalRow(risk, cells);
  const ProbabilityPageControls controls = ControlsOf(risk);
  // With the risk off, -1 keeps FinishGrid from putting the selection back.
  FinishGrid(cells, controls.onChecked, controls.onChecked ? remembered : -1, true);
  return controls;
}

ProbabilityPageControls FillEmpty(const std::vector<ProbabilityRow>& rows, unsigned int heading,
                                  CRiskBranchAndLinksGrid& grid) {
  GridCellModel& cells = grid.Cells();
  // Read before StartGrid cuts the grid down to its heading, after which the old row could be
  // lost.
  const int remembered = cells.FocusCell().row;
  grid.SetRisk(nullptr);
  grid.ClearTips();
  StartGrid(cells, heading);
  for (const ProbabilityRow& row : rows) AppendRow(cells, row.text, kNoEntryRow);
  FinishGrid(cells, false, remembered, false);
  ClearTotalCell(cells);
  return {};
}

}  // namespace

ProbabilityPageControls FillLinkPage(CRisk& risk, const CBrenmoDoc& plan, CRiskBranchAndLinksGrid& grid) {
  GridCellModel& cells = grid.Cells();
  const int remembered = cells.FocusCell().row;
  grid.ClearTips();
  StartGrid(cells, kStrPrecedingLinksHeading);
  for (const ProbabilityRow& row : LinkRows(plan, risk.m_nTaskIndex)) {
    auto& entries = risk.m_lstLinkExist;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const CRiskLinkExist& entry) {
      return entry.m_nTask == row.task && entry.m_nLinkType == row.kind;
    });
    if (found == entries.end()) {
      // The new entry goes into the risk itself. Appending can invalidate iterators, so found is
      // taken again from the new end before its index is worked out.
      entries.emplace_back(row.task, row.kind, 100.0);
      found = entries.end() - 1;
    }
    // The index can differ from the row order: entries whose link is no longer listed are not
    // removed, so row 1 may belong to entry 3.
    const int at = AppendRow(cells, row.text, found - entries.begin());
    cells.SetItemText(at, 1, PercentText(risk, found->m_dProbability));
  }
  return FinishPercentGrid(risk, cells, remembered);
}

ProbabilityPageControls FillBranchPage(CRisk& risk, const CBrenmoDoc& plan, CRiskBranchAndLinksGrid& grid) {
  GridCellModel& cells = grid.Cells();
  const int remembered = cells.FocusCell().row;
  grid.ClearTips();
  StartGrid(cells, kStrSucceedingTasksHeading);
  for (const ProbabilityRow& row : BranchRows(plan, risk.m_nTaskIndex)) {
    // A fixed row neither looks for nor creates an entry: its 100% is display text alone and the
    // risk's list stays as it is.
    if (row.fixed) {
      const int at = AppendRow(cells, row.text, kNoEntryRow);
      cells.SetItemText(at, 1, "100%");
      cells.SetReadOnly(at, 1, true);
      grid.SetTipText(at, 0, LoadResString(kStrFixedBranchTargetNote));
      continue;
    }
    auto& entries = risk.m_lstTaskExist;
    // The task alone is enough to match on, because BranchRows gives each successor once; link
    // entries need the kind too.
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const CRiskTaskExist& entry) { return entry.m_nTask == row.task; });
    if (found == entries.end()) {
      entries.emplace_back(row.task, 100.0);
      found = entries.end() - 1;
    }
    const int at = AppendRow(cells, row.text, found - entries.begin());
    cells.SetItemText(at, 1, PercentText(risk, found->m_dProbability));
  }
  return FinishPercentGrid(risk, cells, remembered);
}

ProbabilityPageControls FillEmptyLinkPage(const CBrenmoDoc& plan, int task, CRiskBranchAndLinksGrid& grid) {
  return FillEmpty(LinkRows(plan, task), kStrPrecedingLinksHeading, grid);
}

ProbabilityPageControls FillEmptyBranchPage(const CBrenmoDoc& plan, int task, CRiskBranchAndLinksGrid& grid) {
  return FillEmpty(BranchRows(plan, task), kStrSucceedingTasksHeading, grid);
}

void UpdateTotalRow(const CRisk& risk, GridCellModel& grid) {
  const int row = grid.RowCount() - 1;
  GridCell* cell = grid.Cell(row, 1);
  // Protects the heading when no row lies below it. Otherwise the last row is taken for the totals
  // row without a check, so call this just for grids that have one.
  if (row < grid.FixedRowCount() || cell == nullptr) return;
  bool valid = true;
  // The call also reports through valid, which then picks both the mark in the text and the
  // colour.
  std::string text = PercentLeftText(risk, valid);
  text += " (" + LoadResString(valid ? kStrPercentsAddUpMark : kStrPercentsDoNotAddUpMark) + ")";
  cell->text = std::move(text);
  cell->format = kPercentFormat;
  cell->background = valid ? kAddsUpColour : kLeftOverColour;
}

void ClearTotalCell(GridCellModel& grid) {
  // A grid of the title row alone keeps its heading.
  const int row = grid.RowCount() - 1;
  if (row < grid.FixedRowCount()) return;
  if (GridCell* cell = grid.Cell(row, 1)) {
    cell->text.clear();
    cell->background.reset();
  }
}

ExistenceControls FillExistencePage(const CRisk& risk) {
  ExistenceControls controls;
  const bool on = risk.m_bRiskOn != 0;
  controls.onChecked = on;
  // The page shows a single probability, that of the first entry. Without an entry the box stays
  // empty and disabled even while the risk is on.
  if (!risk.m_lstTaskExist.empty()) {
    controls.probability = RiskDecimalText(risk.m_pDoc, risk.m_lstTaskExist.front().m_dProbability);
    controls.probabilityEnabled = on;
  }
  // Any other value of m_nProbabilityType shows as keeping the links, so exactly one of the two
  // options is set.
  const bool remove = risk.m_nProbabilityType == kRiskRemoveLinksToOtherTasks;
  controls.keepLinks = !remove;
  controls.removeLinks = remove;
  controls.optionsEnabled = on;
  controls.notesEnabled = true;
  controls.notes = risk.GetNotes();
  return controls;
}

ExistenceControls FillEmptyExistencePage() { return {}; }

}  // namespace quel
