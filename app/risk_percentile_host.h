#pragma once
// The program's side of filling a plan's percentile fields
// (IRiskPercentileHost): the plan's results file, the progress window and
// its caption, and the main window disabled while the fields are written.
// One host serves one plan while a command of that plan runs.
#include <functional>
#include <string>
#include <vector>

#include "document/risk/risk_percentile_fields.h"
#include "document/risk/risk_run_services.h"

class QWidget;

namespace quel {

class CBrenmoDoc;
class CRiskCancelDlg;

class PlanPercentileHost final : public IRiskPercentileHost {
 public:
  // `progressWindow` gives the run's progress window, made on first use.
  PlanPercentileHost(CBrenmoDoc& plan, std::function<CRiskCancelDlg&()> progressWindow, QWidget* mainWindow);

  IRiskResultsPlan* GetRiskResultsPlan() override { return &services_; }
  IRiskProgressHost* GetProgressHost() override;
  void SetProgressTitle(const std::string& title) override;
  void EnableMainWindow(bool enable) override;
  // The barchart half: columns and custom bars on the percentile sheet.
  bool AddPercentileDecorations(CBrenmoDoc& plan) override;

 private:
  DocumentRiskRunServices services_;
  std::function<CRiskCancelDlg&()> progressWindow_;
  QWidget* mainWindow_;
};

// The plan's sheets (in its first window) whose first pane is a barchart:
// where the percentile entries may add columns and custom bars.
std::vector<std::string> PercentileSheetNames(const CBrenmoDoc& plan);

}  // namespace quel
