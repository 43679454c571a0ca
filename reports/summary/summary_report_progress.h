#pragma once
// The summary risk report's progress: the upper bar counts the stages of
// the build, the lower one the items of the current stage, both on the
// program's modeless progress window.
namespace quel {

class IProgressWindow;

class CRiskSummaryDlgProgress {
 public:
  // Titles the window and gives both bars their ranges; the caller shows
  // the window.
  CRiskSummaryDlgProgress(IProgressWindow& window, int overallTotal, int detailTotal);
  // Closes the window.
  ~CRiskSummaryDlgProgress();
  CRiskSummaryDlgProgress(const CRiskSummaryDlgProgress&) = delete;
  CRiskSummaryDlgProgress& operator=(const CRiskSummaryDlgProgress&) = delete;

  // One more stage or item: the count goes up and its bar shows it, never
  // beyond the total.
  void StepOverall();
  void StepDetail();
  // A new stage with its own item count: the lower bar starts again.
  void ResetDetail(int total);

  int OverallCount() const { return overallCount_; }
  int DetailCount() const { return detailCount_; }
  int OverallTotal() const { return overallTotal_; }
  int DetailTotal() const { return detailTotal_; }

 private:
  IProgressWindow& window_;
  int overallTotal_;
  int detailTotal_;
  int overallCount_ = 0;
  int detailCount_ = 0;
};

}  // namespace quel
