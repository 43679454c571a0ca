#pragma once
// The windows of the plan's summary risk report command: the dialog over
// the main window and the active view's tasks for "Filtered Tasks".
#include <functional>
#include <memory>
#include <vector>

#include "reports/summary/summary_report_command.h"

class QWidget;

namespace quel {

class CBrenmoDoc;
class CProgressDlg;

class QtSummaryReportWindows final : public ISummaryReportWindows {
 public:
  QtSummaryReportWindows(CBrenmoDoc& plan, QWidget* parent, std::function<std::vector<int>()> viewTasks);
  ~QtSummaryReportWindows() override;
  bool RunDialog(CRiskSummaryDlg& dialog, RiskSummaryTaskList& outputTasks) override;
  std::vector<int> FilteredTasks() override { return viewTasks_ ? viewTasks_() : std::vector<int>{}; }
  // Made and shown centred over the parent at first use.
  IProgressWindow* ProgressWindow() override;
  CProgressDlg* ShownProgressWindow() const { return progress_.get(); }

 private:
  CBrenmoDoc& plan_;
  QWidget* parent_;
  std::function<std::vector<int>()> viewTasks_;
  std::unique_ptr<CProgressDlg> progress_;
};

// The command: the report written into the user's reports folder through
// the program's style sheet, and shown. The report file, or empty.
std::filesystem::path RunSummaryRiskReport(CBrenmoDoc& plan, QWidget* parent,
                                           std::function<std::vector<int>()> viewTasks);

}  // namespace quel
