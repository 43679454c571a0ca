/*
 * Supplies the report command with its dialog and progress window, then runs the command with the
 * reports folder and the style sheet. The progress window is made once and reused for later
 * requests.
 */
#include "reports/ui/summary_report_windows.h"

#include <QWidget>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/ui/widgets/progress_dialog.h"
#include "platform/xml/reports_folder.h"
#include "reports/ui/risk_summary_dialog.h"

namespace quel {

QtSummaryReportWindows::QtSummaryReportWindows(CBrenmoDoc& plan, QWidget* parent,
                                               std::function<std::vector<int>()> viewTasks)
    : plan_(plan), parent_(parent), viewTasks_(std::move(viewTasks)) {}

// Defined here because destroying the unique_ptr needs the full CProgressDlg type, which the
// header only declares.
QtSummaryReportWindows::~QtSummaryReportWindows() = default;

IProgressWindow* QtSummaryReportWindows::ProgressWindow() {
  if (progress_ == nullptr) {
    progress_ = std::make_unique<CProgressDlg>(parent_);
    // The page is made after the window closes.
    progress_->ClearScreenOnClose();
    // The size must be settled before the window is centred with it.
    progress_->adjustSize();
    // With the parent's centre at (500, 400) and a 300 by 100 window, the top left corner goes to
    // (351, 351).
    if (parent_ != nullptr) progress_->move(parent_->window()->geometry().center() - progress_->rect().center());
    progress_->show();
  }
  return progress_.get();
}

bool QtSummaryReportWindows::RunDialog(CRiskSummaryDlg& dialog, RiskSummaryTaskList& outputTasks) {
  CRiskSummaryDialog window(plan_, dialog, outputTasks, parent_);
  return window.exec() == QDialog::Accepted;
}

std::filesystem::path RunSummaryRiskReport(CBrenmoDoc& plan, QWidget* parent,
                                           std::function<std::vector<int>()> viewTasks) {
  // Local, so the progress window is destroyed on return.
  QtSummaryReportWindows windows(plan, parent, std::move(viewTasks));
  const std::filesystem::path sheet = plan.Context().m_strProgramFolder / "Others" / "SummaryRiskReport.xsl";
  return OnSummaryRiskReport(plan, windows, GetHtmlReportsFolder(), sheet);
}

}  // namespace quel
