#pragma once
// The plan document's side of a time analysis: the roll-ups that turn the
// calculation's raw dates into what the plan's fields show, and the views
// that must hear of the new dates. The document owns one and hands it to
// its TimeAnalysis; it holds nothing but the document.
//
// The analysis places the hammocks itself, so their notice needs nothing
// more here. Left at the analysis' defaults (nothing happens), because the
// plan has no such service yet: the wait cursor and the status-bar texts (the document
// shell offers no status bar). A link loop the calculation passed over (a
// damaged plan) is not shown either: the analysis runs after every edit, so
// a box each time would stand in the planner's way; the last calculation's
// loop stays readable in its working data (TimeAnalysis::Data), and the
// plan's own loop check (CBrenmoDoc::CheckLogicLoops) repairs such links.
#include "scheduling/analysis/time_analysis.h"

namespace quel {

class CBrenmoDoc;

class DocumentTimeAnalysisServices final : public ITimeAnalysisServices {
 public:
  explicit DocumentTimeAnalysisServices(CBrenmoDoc& document) : document_(document) {}

  void RefreshResourceCalendars() override;
  void UpdateAllPercentComplete() override;
  void RollUpSummaryFloats(int summary) override;
  void UpdateAssignmentProgress(bool force) override;
  void UpdateSummaryResourceAssignments() override;
  void RollUpSummaryCosts() override;
  void RollUpChangedTaskCosts(std::span<const int> changed) override;
  void UpdateAllMonitorTasks() override;
  // Progress and costs read no record's dates unless profiles are in use.
  bool ReadsKeptRiskResults() const override;
  void UpdateViewTaskLists(int code) override;
  void UpdateViewBases(int hint) override;
  void ShowPlanFinishInStatusBar() override;
  void ShowCostsInStatusBar() override;

 private:
  CBrenmoDoc& document_;
};

}  // namespace quel
