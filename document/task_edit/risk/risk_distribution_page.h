#pragma once
// What the Duration Uncertainty and Resource Uncertainty pages share: one
// risk with a distribution edited in the distribution grid with its
// preview, the point buttons and the notes. Every change of the risk is one
// undo step; notes are kept without one.
#include <functional>
#include <string>

#include "document/task_edit/risk/distribution_grid_rows.h"
#include "document/task_edit/risk/risk_distribution_grid.h"
#include "document/task_edit/task_sub_page.h"

namespace quel {

class IDeferredCalls;

class CTaskBoxRiskDistributionPage : public CTaskSubPage {
 public:
  CRisk* GetRisk() const { return risk_; }
  CRiskDistributionGrid& Grid() { return grid_; }
  const DistributionControls& Controls() const { return controls_; }
  // The grid takes edits only while no risk analysis runs.
  bool IsGridEnabled() const { return gridEnabled_; }

  void SetNotes(const std::string& notes);
  // The point buttons; the file operations take the path the user chose.
  void InsertPoint();
  void DeletePoint();
  bool SavePoints(const std::string& path);
  bool LoadPoints(const std::string& path);

  // The page's controls are to show the state again.
  std::function<void()> onRefresh;
  // The preview is to be drawn again.
  std::function<void()> onPreview;

 protected:
  explicit CTaskBoxRiskDistributionPage(IDeferredCalls& calls);
  // Shows the risk in the grid, or the no-risk form for none, then tells
  // the controls.
  void ShowRisk(CRisk* risk);

 private:
  void HearGrid(RiskGridNotice notice);
  // Records the risk's change since `before` and shows the result.
  void FinishChange(const std::string& before);

  CRiskDistributionGrid grid_;
  CRisk* risk_ = nullptr;
  std::string before_;
  DistributionControls controls_;
  bool gridEnabled_ = false;
};

}  // namespace quel
