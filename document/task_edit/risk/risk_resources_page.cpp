/*
 * Lists the assignments of a task and ties the selected one to the distribution editor of the base
 * class. The list grid holds no plan data beyond record indexes: it passes focus moves and box
 * changes on to the page. From a row the page reads the assignment index in the resource column,
 * then the assignment, then its risk, and gives that to ShowRisk. UpdatePage rebuilds the rows
 * first, because the selection is resolved through them.
 */
#include "document/task_edit/risk/risk_resources_page.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_edit/task_box_pages.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "risk/risk.h"

namespace quel {

namespace {

// Blue sits in the high byte and red in the low one: 0xFA is 250, 0xAA is 170 and 0x7A is 122.
constexpr ColourRef kListHeadingColour = 0xFAAA7A;  // RGB(122,170,250)
constexpr int kCheckColumn = 0;
constexpr int kResourceColumn = 1;

}  // namespace

// The page is still being constructed when this runs, as the list is its member, so the reference
// is only stored here and used later from the hook. The hook captures this grid, which must
// therefore stay at its address.
CRiskSelResGrid::CRiskSelResGrid(CTaskBoxRiskResources& page) : page_(page), cells_(1, 2) {
  cells_.SetFixedRowCount(1);
  const unsigned int headings[] = {kStrRiskListOnHeading, kStrRiskListResourcesHeading};
  for (int column = 0; column < 2; ++column) {
    cells_.SetItemText(0, column, LoadResString(headings[column]));
    cells_.SetReadOnly(0, column, true);
    cells_.Cell(0, column)->background = kListHeadingColour;
  }
  cells_.SetCheckChangedHook([this](int row, int /*column*/, bool checked) { page_.CheckChanged(row, checked); });
}

void CRiskSelResGrid::FocusCell(int row, int column) {
  if (!cells_.IsValid(row, column)) return;
  cells_.SetFocusCell({row, column});
  // The title row can take the focus but stands for no assignment, so it leaves the selection
  // alone.
  if (row >= 1) page_.SelectRow(row);
}

CTaskBoxRiskResources::CTaskBoxRiskResources(IDeferredCalls& calls) : CTaskBoxRiskDistributionPage(calls), list_(*this) {}

int CTaskBoxRiskResources::GetPageId() const { return task_pages::kResourceUncertainty; }

void CTaskBoxRiskResources::UpdatePage() {
  CBrenmoDoc* plan = GetDocument();
  GridCellModel& cells = list_.Cells();
  const CTask* task = GetTask();
  const PlanRecords* records = plan != nullptr ? &plan->GetRecords() : nullptr;
  // records is null without a document, so this relies on GetTask giving no task then. A block
  // that does not fit the assignment table counts as empty instead of being read.
  const int count = task != nullptr && records->IsAssignmentBlockInTable(*task) ? task->AssignmentCount : 0;
  cells.SetRowCount(1 + count);
  for (int i = 0; i < count; ++i) {
    const int row = 1 + i;
    // Assignments of a task lie in one consecutive block: with FirstAssignment 40, row 3 stands
    // for record 42.
    const int index = task->FirstAssignment + i;
    const CAssignment* assignment = records->TryGetAssignment(index);
    // A missing record still gets its row, with the box off and blank texts, so that row numbers
    // and record indexes stay in step.
    const CResource* resource = assignment != nullptr ? records->TryGetResource(assignment->Resource) : nullptr;
    const CRisk* risk = assignment != nullptr ? plan->GetRisk(assignment->Risk) : nullptr;
    const bool on = risk != nullptr && risk->m_bRiskOn != 0;
    cells.SetCellClass(row, kCheckColumn, "CGridCellCheckBox");
    cells.SetCheck(row, kCheckColumn, on);
    cells.SetItemText(row, kResourceColumn,
                      Format("%s%s, %s", on ? "* " : "", resource != nullptr ? resource->ID : std::string(),
                             resource != nullptr ? resource->Description : std::string()));
    cells.SetReadOnly(row, kResourceColumn, true);
    cells.SetItemData(row, kResourceColumn, index);
  }
  // Keeps the selection inside the shorter list: row 3 of a list that now has two assignments
  // becomes row 2. An empty list always ends with -1.
  if (selectedRow_ > count) selectedRow_ = count;
  if (selectedRow_ < 1 || count == 0) selectedRow_ = -1;
  if (selectedRow_ > 0) cells.SetFocusCell({selectedRow_, kResourceColumn});
  else cells.SetFocusCell({});
  listEnabled_ = plan != nullptr && !plan->IsRiskRunning();
  ShowSelected();
}

void CTaskBoxRiskResources::ShowSelected() {
  CBrenmoDoc* plan = GetDocument();
  CRisk* risk = nullptr;
  if (plan != nullptr && selectedRow_ > 0) {
    const CAssignment* assignment =
        plan->GetRecords().TryGetAssignment(static_cast<int>(list_.Cells().GetItemData(selectedRow_, kResourceColumn)));
    if (assignment != nullptr) risk = plan->GetRisk(assignment->Risk);
  }
  ShowRisk(risk);
}

void CTaskBoxRiskResources::SelectRow(int row) {
  if (row < 1 || row >= list_.Cells().RowCount()) return;
  selectedRow_ = row;
  ShowSelected();
}

bool CTaskBoxRiskResources::CheckChanged(int row, bool checked) {
  CBrenmoDoc* plan = GetDocument();
  const CTask* task = GetTask();
  if (plan == nullptr || task == nullptr || row < 1 || row >= list_.Cells().RowCount()) return false;
  if (plan->IsRiskRunning(true)) {
    // The cell already shows the new state when this is called, so a refusal has to turn it back.
    list_.Cells().SetCheck(row, kCheckColumn, !checked);
    return false;
  }
  // Changing a box also selects its row, so the risk shown below is the one just switched or
  // added.
  selectedRow_ = row;
  const int index = static_cast<int>(list_.Cells().GetItemData(row, kResourceColumn));
  const CAssignment* assignment = plan->GetRecords().TryGetAssignment(index);
  if (assignment == nullptr) return false;
  if (CRisk* risk = plan->GetRisk(assignment->Risk)) {
    // The flag is set before the step is recorded, as RecordRiskOnToggle expects the risk in its
    // new state.
    risk->m_bRiskOn = checked ? 1 : 0;
    RecordRiskOnToggle(*risk);
  } else if (plan->AddQuickAssignmentRisk(task->ID, index) != 0) {
    // The record stays in place: it now holds the new risk's index.
    if (const CRisk* added = plan->GetRisk(assignment->Risk)) RecordRiskAdded(*added);
  }
  ShowSelected();
  return true;
}

}  // namespace quel
