#pragma once
// The user values sub-page's grid, without any window: one row per user
// field of the register with the value of the risk in focus, normalised by
// the field's type as it is typed; code fields take only their codes.
#include <functional>
#include <string>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;
class CUserField;

class CGridRiskUserValues {
 public:
  explicit CGridRiskUserValues(CRiskRegisterDlg& owner);
  CGridRiskUserValues(const CGridRiskUserValues&) = delete;
  CGridRiskUserValues& operator=(const CGridRiskUserValues&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // Lays the rows out again from the register's field definitions.
  void RebuildFields();
  void ShowRisk(CQualitativeRisk* risk);
  // After a stored value: the risk grid shows the risk again.
  void SetChangedHook(std::function<void(CQualitativeRisk&)> hook) { changed_ = std::move(hook); }

  bool ValidateEdit(int row, int column, const std::string& text);
  void OnBeginEdit(int row, int column);

  CQualitativeRisk* m_pRisk = nullptr;

 private:
  CUserField* FieldOfRow(int row);
  std::string ShownValue(const CUserField& field, const std::string& value) const;

  CRiskRegisterDlg& register_;
  GridCellModel cells_;
  std::function<void(CQualitativeRisk&)> changed_;
};

}  // namespace quel
