#pragma once
// What the Quantitative page's engine asks of the window that shows it: the
// view shown, the plan tabs, the two task selectors and the grids. Without
// a window the page works headless.
#include <string>
#include <vector>

namespace quel {

inline constexpr int kQuantRiskView = 0;
inline constexpr int kQuantTaskView = 1;
inline constexpr int kPreMitigatedPlan = 0;
inline constexpr int kPostMitigatedPlan = 1;

class IQuantitativeView {
 public:
  virtual ~IQuantitativeView() = default;
  // Shows the Risk View's or the Task View's controls.
  virtual void ShowViewControls(int mode) = 0;
  // The plan tabs: their names and the active one.
  virtual void ShowPlans(const std::vector<std::string>& names, int active) = 0;
  // The tasks ticked in the Risk View's selector.
  virtual void SetImpactSelectorTicks(const std::vector<std::string>& taskIds) = 0;
  virtual void EnableImpactSelector(bool enabled) = 0;
  // The impact selector makes the task current.
  virtual void SelectImpactSelectorTask(const std::string& taskId) = 0;
  // The grid models changed: the views show them again.
  virtual void RefreshGrids() = 0;
  // Starts the text editor on a cell of the risks grid.
  virtual void EditRiskCell(int row, int column) = 0;
};

}  // namespace quel
