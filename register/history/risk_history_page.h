#pragma once
// The "Risk History" sub-page apart from its window: the dated snapshots of
// the risk in focus, one row each, oldest first, in the risk grid's columns
// plus "Audit Date", every value that differs from the row above in red.
// The page only shows: its edits are refused, a title click marks the sort
// without moving rows, and nothing here changes the register.
#include "register/qualitative/grid_risks.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;

inline constexpr ColourRef kHistoryChangedColour = 0x0000FF;
inline constexpr int kAuditDateWidth = 100;

class CGridAuditTrail final : public CGridRisks {
 public:
  // The page gives the column widths the user chose in the risk grid.
  CGridAuditTrail(CRiskRegisterDlg& owner, IRiskGridOwner* page);

  // The risk grid's columns and the "Audit Date" column after them.
  void SetupColumns();
  // The sort mark moves to the column; the rows stay where they are.
  bool ClickHeader(int column);
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return sortAscending_; }

 private:
  int sortColumn_ = -1;
  bool sortAscending_ = true;
};

class CRiskRegisterQualAuditTrailDlg {
 public:
  CRiskRegisterQualAuditTrailDlg(CRiskRegisterDlg& owner, IRiskGridOwner* page);

  CGridAuditTrail& Grid() { return m_gridHistory; }
  // Fills the grid with the risk's snapshots; null leaves the titles only.
  void ShowRisk(CQualitativeRisk* risk);
  CQualitativeRisk* Risk() const { return m_pRisk; }

 private:
  void MarkChanges();

  CRiskRegisterDlg& register_;
  CGridAuditTrail m_gridHistory;
  CQualitativeRisk* m_pRisk = nullptr;
};

}  // namespace quel
