#pragma once
// The distribution graph a script drives: one windowless distribution
// graph of the plan's current risk results, kept for the wrapper's life,
// so that the item, result type and settings chosen by one call hold for
// the next picture or snapshot. A refusal records its number and text and
// returns false.
#include <string>

#include "automation/graphs/plan_graph_wrapper.h"

namespace quel {

class CHistogramDlg;
class DocumentDistributionGraphPlan;

class CHistogramWrapper final : public PlanGraphWrapper<CHistogramDlg, DocumentDistributionGraphPlan> {
 public:
  explicit CHistogramWrapper(PlanDocumentRef document);
  ~CHistogramWrapper() override;

  // Result type 0 (a resource, by ID ignoring case), 1 to 5 (a task by its
  // exact ID; empty: the whole plan) or 6 and 7 (the whole plan's cash
  // flow). True once the item is shown, whatever its results hold.
  bool SelectViewType(int resultType, const std::string& name);
  // The shown distribution as XML; false while nothing is loaded.
  bool GetSnapShot(std::string& xml);
  // The graph's settings document ("HistogramSettings", version "2.0").
  bool GetSettings(std::string& xml);
  // Applies a settings document; empty: the per-user default settings
  // file. A text that is no settings document changes nothing (false, no
  // number, the parser's message).
  bool SetSettings(const std::string& text);

 private:
  bool OpenWindow(CHistogramDlg& window) override;
  void TakeOver(CHistogramDlg& from, CHistogramDlg& to) override;

  // What the last accepted selection showed; -1 before one.
  int shownType_ = -1;
  std::string shownItem_;
};

}  // namespace quel
