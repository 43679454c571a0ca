#pragma once
// The risk's side of the probabilistic links, branch and existence pages:
// the rows of the percentage grid for a task's preceding links or branch
// targets (adding the entries at 100% that the risk does not list yet), the
// totals row, and what the existence page's controls show.
#include <string>

namespace quel {

class CBrenmoDoc;
class CRisk;
class CRiskBranchAndLinksGrid;
class GridCellModel;

// What a links or branch page shows besides its grid.
struct ProbabilityPageControls {
  bool onChecked = false;
  bool gridEnabled = false;
  bool notesEnabled = false;
  std::string notes;
};

// A links risk (kind 6) of its task: one row per preceding logic link.
ProbabilityPageControls FillLinkPage(CRisk& risk, const CBrenmoDoc& plan, CRiskBranchAndLinksGrid& grid);
// A branch risk (kind 7) of its task: the free successors, then those with
// other predecessors, fixed at 100% ("*").
ProbabilityPageControls FillBranchPage(CRisk& risk, const CBrenmoDoc& plan, CRiskBranchAndLinksGrid& grid);
// The same rows for a task without such a risk: no percentages, no totals,
// all read-only.
ProbabilityPageControls FillEmptyLinkPage(const CBrenmoDoc& plan, int task, CRiskBranchAndLinksGrid& grid);
ProbabilityPageControls FillEmptyBranchPage(const CBrenmoDoc& plan, int task, CRiskBranchAndLinksGrid& grid);

// The value cell of the last row: what is left to allocate with "(OK)" on
// green when the percentages add up, else "(X)" on red.
void UpdateTotalRow(const CRisk& risk, GridCellModel& grid);
// Empties the value cell of the last row.
void ClearTotalCell(GridCellModel& grid);

// What the existence page's controls show.
struct ExistenceControls {
  bool onChecked = false;
  bool probabilityEnabled = false;
  std::string probability;
  bool optionsEnabled = false;
  bool keepLinks = false;
  bool removeLinks = false;
  bool notesEnabled = false;
  std::string notes;
};

ExistenceControls FillExistencePage(const CRisk& risk);
ExistenceControls FillEmptyExistencePage();

}  // namespace quel
