/*
 * Drives a two-bar progress window for the lifetime of one object: the constructor sets both bars
 * to zero, the step methods advance them and the destructor closes the window. The window is held
 * by reference and must outlive the object.
 */
#include "reports/summary/summary_report_progress.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "platform/widgets/progress_window.h"
#include "reports/string_ids.h"

namespace quel {

CRiskSummaryDlgProgress::CRiskSummaryDlgProgress(IProgressWindow& window, int overallTotal, int detailTotal)
    : window_(window), overallTotal_(overallTotal), detailTotal_(detailTotal) {
  window_.SetTitle(LoadResString(kStrSummaryReportProgressTitle));
  window_.SetRange(0, overallTotal_);
  window_.SetProgress(0, "", "");
  window_.SetDetailRange(0, detailTotal_);
  window_.SetDetailPosition(0);
}

CRiskSummaryDlgProgress::~CRiskSummaryDlgProgress() { window_.Close(); }

// Each step lets the window repaint its bars.
void CRiskSummaryDlgProgress::StepOverall() {
  ++overallCount_;
  window_.SetProgress(std::min(overallCount_, overallTotal_), "", "");
  window_.PumpProgressMessages();
}

void CRiskSummaryDlgProgress::StepDetail() {
  ++detailCount_;
  // Only the shown position is capped. With a total of 5, a sixth step still shows 5 while
  // DetailCount returns 6.
  window_.SetDetailPosition(std::min(detailCount_, detailTotal_));
  window_.PumpProgressMessages();
}

void CRiskSummaryDlgProgress::ResetDetail(int total) {
  detailTotal_ = total;
  // Without this the next step would carry on from the previous stage's count.
  detailCount_ = 0;
  window_.SetDetailRange(0, total);
  window_.SetDetailPosition(0);
}

}  // namespace quel
