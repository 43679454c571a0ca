#pragma once
// One of the two small grids of the risk details form: the probability row
// and one row per impact type of the scheme, with the risk's level of each
// before (or after) mitigation. A level picked from a row's list is written
// into the risk at once.
#include <functional>
#include <string>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;

class CGridImpact {
 public:
  CGridImpact(CRiskRegisterDlg& owner, bool post);
  CGridImpact(const CGridImpact&) = delete;
  CGridImpact& operator=(const CGridImpact&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  bool IsPost() const { return m_bPost; }
  // The rows of the scheme: row 0 the probability scale, then its impact types.
  void Build();
  // Shows the risk's levels (null: every level cell empty, locked and white).
  void ShowRisk(CQualitativeRisk* risk);
  // Called after an accepted level: the form stores itself and shows the risk again.
  void SetChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }

  bool ValidateEdit(int row, int column, const std::string& text);
  void OnFocusCellChanged(int row, int column);

  CQualitativeRisk* m_pRisk = nullptr;

 private:
  CRiskRegisterDlg& register_;
  bool m_bPost;
  GridCellModel cells_;
  std::function<void()> changed_;
};

}  // namespace quel
