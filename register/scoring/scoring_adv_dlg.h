#pragma once
// The "Manageability and Proximity" dialog apart from its window: both
// scales of a copy of the scoring scheme, each with its use flag, its item
// count, and a grid of its levels (highest first) with the weight (factor)
// and the description or lower bound of each. The caller copies the scheme
// back on OK.
#include "platform/grid/grid_cell_model.h"
#include "register/risk_pid.h"

namespace quel {

class CBrenmoDoc;

enum class AdvancedScale { manageability, proximity };

class CRR2ScoringAdvDlg {
 public:
  CRR2ScoringAdvDlg(CBrenmoDoc* document, const CRiskPID& scheme);
  CRR2ScoringAdvDlg(const CRR2ScoringAdvDlg&) = delete;
  CRR2ScoringAdvDlg& operator=(const CRR2ScoringAdvDlg&) = delete;

  GridCellModel& Grid(AdvancedScale scale) { return scale == AdvancedScale::manageability ? manageability_ : proximity_; }
  void FillGrid(AdvancedScale scale);
  // Position in the item lists ("2" to "9"): a scale of n levels has n + 1
  // items, levels 0 to n.
  int ItemIndex(AdvancedScale scale) const { return Levels(scale).GetCount() - 1; }
  // The count becomes position + 1; names, limits and weights stay.
  void SetItemIndex(AdvancedScale scale, int position);
  bool IsUsed(AdvancedScale scale) const { return Score(scale).useImpact; }
  void SetUsed(AdvancedScale scale, bool used);
  CRiskLevel& Levels(AdvancedScale scale);
  const CRiskLevel& Levels(AdvancedScale scale) const;
  void SetLevels(AdvancedScale scale, const CRiskLevel& levels);

  CRiskPID m_PID;

 private:
  CRiskScore& Score(AdvancedScale scale);
  const CRiskScore& Score(AdvancedScale scale) const;
  bool OnEdit(AdvancedScale scale, int row, int column, const std::string& text);

  GridCellModel manageability_;
  GridCellModel proximity_;
};

}  // namespace quel
