#include "reports/ui/summary_report_windows.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/xml/reports_folder.h"
#include "reports/ui/risk_summary_dialog.h"

namespace quel {

bool QtSummaryReportWindows::RunDialog(CRiskSummaryDlg& dialog, RiskSummaryTaskList& outputTasks) {
  CRiskSummaryDialog window(plan_, dialog, outputTasks, parent_);
  return window.exec() == QDialog::Accepted;
}

std::filesystem::path RunSummaryRiskReport(CBrenmoDoc& plan, QWidget* parent,
                                           std::function<std::vector<int>()> viewTasks) {
  QtSummaryReportWindows windows(plan, parent, std::move(viewTasks));
  const std::filesystem::path sheet = plan.Context().m_strProgramFolder / "Others" / "SummaryRiskReport.xsl";
  return OnSummaryRiskReport(plan, windows, GetHtmlReportsFolder(), sheet);
}

}  // namespace quel
