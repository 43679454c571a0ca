#pragma once
// The register window's Quantitative page: the plan tabs ("Pre-mitigated",
// "Post-mitigated"), the view tabs ("Risk View", "Task View") and per view
// a risk or task grid beside a task selector or risk grid, above an impact
// grid, each pair split by a splitter the user drags.
#include <QWidget>
#include <string>
#include <vector>

#include "register/quantitative/quantitative_view.h"

class QPoint;
class QSplitter;
class QStackedWidget;
class QTabBar;

namespace quel {

class CRiskRegisterQnt;
class CTaskCollectionDlg;
class GridWidget;
class QuantGrid;

class QuantitativePage final : public QWidget, public IQuantitativeView {
 public:
  QuantitativePage(CRiskRegisterQnt& page, QWidget* parent);
  ~QuantitativePage() override;

  QTabBar& PlanTabs() { return *planTabs_; }
  QTabBar& ViewTabs() { return *viewTabs_; }
  GridWidget& RisksGrid() { return *risksGrid_; }
  GridWidget& RiskImpactsGrid() { return *riskImpactsGrid_; }
  GridWidget& TaskRisksGrid() { return *taskRisksGrid_; }
  GridWidget& TaskImpactsGrid() { return *taskImpactsGrid_; }
  CTaskCollectionDlg& ImpactSelector() { return *impactSelector_; }
  CTaskCollectionDlg& TaskSelector() { return *taskSelector_; }
  QSplitter& RiskViewSplitter() { return *riskRows_; }
  QSplitter& RiskViewColumns() { return *riskColumns_; }
  // Shows what the engine changed now rather than at the next pass of the
  // event loop.
  void RefreshNow();
  // The tip over a selector's tree at the point: the task's ID, two blanks
  // and its description; empty off the tasks.
  std::string SelectorTaskTip(CTaskCollectionDlg& selector, const QPoint& at) const;

  // IQuantitativeView.
  void ShowViewControls(int mode) override;
  void ShowPlans(const std::vector<std::string>& names, int active) override;
  void SetImpactSelectorTicks(const std::vector<std::string>& taskIds) override;
  void EnableImpactSelector(bool enabled) override;
  void SelectImpactSelectorTask(const std::string& taskId) override;
  void RefreshGrids() override;
  void EditRiskCell(int row, int column) override;

 protected:
  // The splitters take the page's fractions whenever they are resized.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GridWidget* MakeGrid(QuantGrid& grid, const char* name, QWidget* parent);
  void ApplySplits();
  void ShowSelection(GridWidget& widget, const QuantGrid& grid);

  CRiskRegisterQnt& page_;
  QTabBar* planTabs_ = nullptr;
  QTabBar* viewTabs_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QSplitter* riskRows_ = nullptr;
  QSplitter* riskColumns_ = nullptr;
  QSplitter* taskRows_ = nullptr;
  QSplitter* taskColumns_ = nullptr;
  GridWidget* risksGrid_ = nullptr;
  GridWidget* riskImpactsGrid_ = nullptr;
  GridWidget* taskRisksGrid_ = nullptr;
  GridWidget* taskImpactsGrid_ = nullptr;
  CTaskCollectionDlg* impactSelector_ = nullptr;
  CTaskCollectionDlg* taskSelector_ = nullptr;
  bool refreshPosted_ = false;
  bool updating_ = false;
};

}  // namespace quel
