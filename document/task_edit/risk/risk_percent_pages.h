#pragma once
// The Probabilistic Branch and Probabilistic Links pages of the task details
// box: the task's branch or links risk as a percentage per succeeding task or
// preceding link, with the totals row following every keystroke. Ticking
// "On" and each ended cell edit are undo steps; notes are kept without one.
#include <functional>
#include <string>

#include "document/task_edit/risk/probability_page_rows.h"
#include "document/task_edit/risk/risk_branch_links_grid.h"
#include "document/task_edit/task_sub_page.h"

namespace quel {

class IDeferredCalls;

// What the two pages share; each says which risk it edits and how its rows
// are made.
class CTaskBoxRiskPercentPage : public CTaskSubPage {
 public:
  // Finds the page's risk and fills the grid (with the entries at 100% the
  // risk lacks), or lists the rows read-only without a risk.
  void UpdatePage() override;

  CRisk* GetRisk() const { return risk_; }
  CRiskBranchAndLinksGrid& Grid() { return grid_; }
  const ProbabilityPageControls& Controls() const { return controls_; }
  bool IsGridEnabled() const { return gridEnabled_; }

  // "On": switches the risk, or gives the task one; refused (with the
  // message) while a risk analysis runs.
  bool ToggleOn();
  void SetNotes(const std::string& notes);

  // The page's controls are to show the state again.
  std::function<void()> onRefresh;
  // The totals cell was written again.
  std::function<void()> onTotals;

 protected:
  explicit CTaskBoxRiskPercentPage(IDeferredCalls& calls);
  virtual int RiskIndexOf(const CTask& task) const = 0;
  using RiskMaker = CRisk* (CBrenmoDoc::*)(int task);
  virtual RiskMaker AddRisk() const = 0;
  virtual ProbabilityPageControls Fill(CRisk& risk, const CBrenmoDoc& plan) = 0;
  virtual ProbabilityPageControls FillEmpty(const CBrenmoDoc& plan, int task) = 0;

 private:
  void HearGrid(ProbabilityGridNotice notice);

  CRiskBranchAndLinksGrid grid_;
  CRisk* risk_ = nullptr;
  ProbabilityPageControls controls_;
  bool gridEnabled_ = false;
};

class CTaskBoxRiskTaskBranch final : public CTaskBoxRiskPercentPage {
 public:
  explicit CTaskBoxRiskTaskBranch(IDeferredCalls& calls) : CTaskBoxRiskPercentPage(calls) {}
  int GetPageId() const override;

 private:
  int RiskIndexOf(const CTask& task) const override;
  RiskMaker AddRisk() const override;
  ProbabilityPageControls Fill(CRisk& risk, const CBrenmoDoc& plan) override;
  ProbabilityPageControls FillEmpty(const CBrenmoDoc& plan, int task) override;
};

class CTaskBoxRiskTaskLinks final : public CTaskBoxRiskPercentPage {
 public:
  explicit CTaskBoxRiskTaskLinks(IDeferredCalls& calls) : CTaskBoxRiskPercentPage(calls) {}
  int GetPageId() const override;

 private:
  int RiskIndexOf(const CTask& task) const override;
  RiskMaker AddRisk() const override;
  ProbabilityPageControls Fill(CRisk& risk, const CBrenmoDoc& plan) override;
  ProbabilityPageControls FillEmpty(const CBrenmoDoc& plan, int task) override;
};

}  // namespace quel
