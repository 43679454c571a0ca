#include "document/monitor_filters.h"

#include <utility>

#include "document/brenmo_doc.h"

namespace quel {

DocumentMonitorFilter::DocumentMonitorFilter(const DocumentMonitorFilters& owner, CFilter filter)
    : owner_(owner), filter_(std::move(filter)) {}

bool DocumentMonitorFilter::MatchTask(const CTask& task) const {
  const int pass = owner_.ActivePass();
  if (pass == 0) return PlanFilterMatcher(owner_.Document(), filter_, true).MatchTask(task);
  if (matcher_ == nullptr || matcherPass_ != pass) {
    matcher_.reset();
    matcher_ = std::make_unique<PlanFilterMatcher>(owner_.Document(), filter_, true);
    matcherPass_ = pass;
  }
  return matcher_->MatchTask(task);
}

std::unique_ptr<ITaskMatcher> DocumentMonitorFilters::NewFilter() {
  return MakeFilter(CFilter(&document_.GetTaskFields()));
}

std::unique_ptr<ITaskMatcher> DocumentMonitorFilters::CopyFilter(const ITaskMatcher& filter) {
  const auto* monitorFilter = dynamic_cast<const DocumentMonitorFilter*>(&filter);
  if (monitorFilter == nullptr) return NewFilter();
  return MakeFilter(monitorFilter->Filter());
}

std::unique_ptr<ITaskMatcher> DocumentMonitorFilters::MakeFilter(const CFilter& filter) const {
  return std::make_unique<DocumentMonitorFilter>(*this, filter);
}

}  // namespace quel
