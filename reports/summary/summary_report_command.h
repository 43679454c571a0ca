#pragma once
// The plan's summary risk report command: no report without a default
// printer, the previous report offered again, then the dialog and the
// writer. The window half (the dialog, showing the report) is the caller's.
#include <filesystem>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CRiskSummaryDlg;
class IProgressWindow;
class RiskSummaryTaskList;

class ISummaryReportWindows {
 public:
  virtual ~ISummaryReportWindows() = default;
  // Runs the dialog on its rules and the output task list; true when the
  // user chose "Build Report" (the dialog's OnOK has then run).
  virtual bool RunDialog(CRiskSummaryDlg& dialog, RiskSummaryTaskList& outputTasks) = 0;
  // The report's task IDs of the active view, for "Filtered Tasks".
  virtual std::vector<int> FilteredTasks() = 0;
  // The window that shows the build's progress, shown over the program;
  // null: none.
  virtual IProgressWindow* ProgressWindow() { return nullptr; }
};

// The report file written and shown, or empty.
std::filesystem::path OnSummaryRiskReport(CBrenmoDoc& plan, ISummaryReportWindows& windows,
                                          const std::filesystem::path& reportsFolder,
                                          const std::filesystem::path& styleSheet);

}  // namespace quel
