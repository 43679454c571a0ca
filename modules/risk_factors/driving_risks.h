#pragma once
// The "Driving Risks" chart: the risk factors ranked by how strongly the
// last analysis found them to drive the finish (duration) or the cost, as
// red horizontal bars on the program's plot, the top N of them, and the
// ranked table the user copies. Engine code; the program's window shows it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/risk_factors/module_windows.h"
#include "modules/risk_factors/risk_factor.h"
#include "platform/plot/plot_model.h"

namespace quel::riskfactors {

// One mode's table: every factor, strongest influence (square of the
// sensitivity) first, ties in list order.
struct DrivingRisksRow {
  std::int32_t number = 0;  // its position in the list, from 1
  std::string description;
  double sensitivity = 0;
  std::string importance;  // "45.67%"
};
std::vector<DrivingRisksRow> RankDrivingRisks(const std::vector<clsRiskFactor>& factors, bool cost);
// A sensitivity as a percentage with two decimals.
std::string ImportanceText(double sensitivity);
// Each row's number, description and importance, each followed by a tab,
// then CR LF; empty without rows.
std::string DrivingRisksCopyText(const std::vector<DrivingRisksRow>& rows);

struct SensitivityRange {
  double durationMin = 0;
  double durationMax = 0;
  double costMin = 0;
  double costMax = 0;
};

class DrivingRisksChart final : public DrivingRisksForm {
 public:
  // `showTop` is the plan's "ShowTopRisks"; `help` is the Help button's.
  DrivingRisksChart(const std::vector<clsRiskFactor>& factors, std::int32_t showTop, std::string planTitle,
                    std::function<void()> help = {});

  std::int32_t ShowTop() const override { return showTop_; }
  std::int32_t RiskCount() const { return static_cast<std::int32_t>(factors_.size()); }
  bool CostMode() const { return cost_; }
  void SetCostMode(bool cost) override;
  bool SpinUp() override;
  bool SpinDown() override;
  void Help() override {
    if (help_) help_();
  }

  // Over the top N of each mode's table; always holds 0.
  SensitivityRange ComputeSensitivityRange() const;
  const std::vector<DrivingRisksRow>& Rows() const { return cost_ ? costRows_ : durationRows_; }
  // What "Copy Data to clipboard" puts there: the shown mode's whole table.
  std::string CopyText() const override { return DrivingRisksCopyText(Rows()); }

  // The plot as drawn now.
  const PlotModel& Plot() const { return plot_; }
  // The same plot for the window that shows it (kept at one address).
  PlotModel& Plot() override { return plot_; }
  const std::string& PrintDocumentName() const { return planTitle_; }

 private:
  void DrawChart();

  std::vector<clsRiskFactor> factors_;
  std::vector<DrivingRisksRow> durationRows_;
  std::vector<DrivingRisksRow> costRows_;
  std::int32_t showTop_ = 0;
  bool cost_ = false;
  std::string planTitle_;
  std::function<void()> help_;
  PlotModel plot_;
};

}  // namespace quel::riskfactors
