#pragma once
// The filters of the plan's monitor tasks: each monitor entry owns a
// DocumentMonitorFilter, a CFilter of the plan tested through a
// PlanFilterMatcher (ignored tasks never pass). Preparing a matcher walks
// the filter's chains and resource trees, so while a monitor pass is open
// (MonitorFilterPass, opened by the document around its monitor updates)
// each filter prepares once and answers every task of the pass from that;
// outside a pass every question prepares afresh, so no answer is stale.
#include <memory>

#include "document/plan_filter_access.h"
#include "model/filters/filter.h"
#include "model/summaries/monitor_tasks.h"

namespace quel {

class CBrenmoDoc;
class DocumentMonitorFilters;

class DocumentMonitorFilter final : public ITaskMatcher {
 public:
  DocumentMonitorFilter(const DocumentMonitorFilters& owner, CFilter filter);

  // Changing the filter drops what was prepared from it.
  CFilter& Filter() {
    matcher_.reset();
    matcherPass_ = 0;
    return filter_;
  }
  const CFilter& Filter() const { return filter_; }
  bool MatchTask(const CTask& task) const override;

 private:
  const DocumentMonitorFilters& owner_;
  CFilter filter_;
  // The matcher of the pass it was prepared in (0: none).
  mutable std::unique_ptr<PlanFilterMatcher> matcher_;
  mutable int matcherPass_ = 0;
};

class DocumentMonitorFilters final : public IMonitorFilterFactory {
 public:
  explicit DocumentMonitorFilters(const CBrenmoDoc& document) : document_(document) {}
  DocumentMonitorFilters(const DocumentMonitorFilters&) = delete;
  DocumentMonitorFilters& operator=(const DocumentMonitorFilters&) = delete;

  // An empty filter on the plan's fields.
  std::unique_ptr<ITaskMatcher> NewFilter() override;
  // A copy of a monitor filter of this plan; any other matcher gives an
  // empty filter.
  std::unique_ptr<ITaskMatcher> CopyFilter(const ITaskMatcher& filter) override;
  // A filter holding the given criteria.
  std::unique_ptr<ITaskMatcher> MakeFilter(const CFilter& filter) const;

  const CBrenmoDoc& Document() const { return document_; }
  // The open pass; 0 when none is open.
  int ActivePass() const { return depth_ > 0 ? pass_ : 0; }

 private:
  friend class MonitorFilterPass;
  const CBrenmoDoc& document_;
  int pass_ = 0;
  int depth_ = 0;
};

// Opens a monitor pass for its lifetime; nested passes join the outer one.
// The plan's tasks, fields and calendars must not change inside a pass
// other than through the monitor updates themselves.
class MonitorFilterPass {
 public:
  explicit MonitorFilterPass(DocumentMonitorFilters& filters) : filters_(filters) {
    if (filters_.depth_++ == 0) ++filters_.pass_;
  }
  ~MonitorFilterPass() { --filters_.depth_; }
  MonitorFilterPass(const MonitorFilterPass&) = delete;
  MonitorFilterPass& operator=(const MonitorFilterPass&) = delete;

 private:
  DocumentMonitorFilters& filters_;
};

}  // namespace quel
