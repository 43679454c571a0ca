#pragma once
// The mitigation actions grid of the Mitigation sub-page, without any
// window: one row per action of the risk shown under two title rows and,
// while the response uses detailed actions, an entry row in which typing
// creates an action. Edits are written into the action, the risk's
// post-mitigation position and total cost follow its governing action, and
// the governing action's row is highlighted.
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CQualitativeRisk;
class CRiskMitigationAction;
class CRiskRegisterDlg;

namespace action_column {
inline constexpr int kDescription = 0;
inline constexpr int kResponsibility = 1;
inline constexpr int kBaselineStart = 2;
inline constexpr int kBaselineFinish = 3;
inline constexpr int kStart = 4;
inline constexpr int kFinish = 5;
inline constexpr int kRemainingCost = 6;
inline constexpr int kActualCost = 7;
inline constexpr int kStatus = 8;
inline constexpr int kTask = 9;
inline constexpr int kProbability = 10;
inline constexpr int kImpactFirst = 11;
inline constexpr int kImpactLast = 110;
inline constexpr int kScore = 111;
inline constexpr int kTextFirst = 112;
inline constexpr int kTextLast = 116;
inline constexpr int kCount = 117;
}  // namespace action_column

inline constexpr int kActionGridFirstRow = 2;

class CGridActions {
 public:
  explicit CGridActions(CRiskRegisterDlg& owner);
  CGridActions(const CGridActions&) = delete;
  CGridActions& operator=(const CGridActions&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // After an accepted edit: the risk grid shows the risk again.
  void SetChangedHook(std::function<void(CQualitativeRisk&)> hook) { changed_ = std::move(hook); }

  void BuildColumns();
  // The actions of the risk (null: only the title rows).
  void ShowRisk(CQualitativeRisk* risk);
  void FillRow(CRiskMitigationAction* action, int row);
  void RefreshRows();
  void ColourRows();
  CRiskMitigationAction* GetRowAction(int row) const;
  int ColumnIndex(int id) const;
  int ColumnId(int column) const;
  // The Task column's choices: "< No Task >", the dashes, every task ID.
  const std::vector<std::string>& TaskChoices() const { return taskChoices_; }

  bool ValidateEdit(int row, int column, const std::string& text);
  void OnBeginEdit(int row, int column);
  bool SortByColumn(int column, bool ascending);

  CQualitativeRisk* m_pRisk = nullptr;

 private:
  void AddColumn(int id, const std::string& title, int width);
  void AddColumnGroup(const std::string& title);
  void AddEmptyRow();
  void ApplyText(CRiskMitigationAction& action, int id, const std::string& text, const std::string& title);
  void UpdateRisk();

  CRiskRegisterDlg& register_;
  GridCellModel cells_;
  std::vector<int> columnIndex_;
  std::vector<int> columnIds_;
  std::vector<std::string> taskChoices_;
  int groupFirst_ = 0;
  std::function<void(CQualitativeRisk&)> changed_;
};

}  // namespace quel
