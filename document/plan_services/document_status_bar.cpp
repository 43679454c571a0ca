// The plan's texts in the main window's status bar: the message pane, the
// plan finish, the cost sums, the filter and sort names.
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_hooks.h"
#include "document/document_parts.h"
#include "document/plan_services/status_bar_owner.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"

namespace quel {

bool CBrenmoDoc::SetStatusText(const std::string& text) {
  context_.SetStatusText(text);
  return true;
}

namespace {

// A plan read headless (a merge's source) never writes the panes; a plan of
// the program's list only while it is the one the user looks at; any other
// plan (headless programs, tests) always.
bool WritesStatusPanes(const CBrenmoDoc& plan, const IDocumentFrameHost* frameHost) {
  if (plan.IsOpenedAsCopy()) return false;
  const auto* owner = dynamic_cast<const IStatusBarOwner*>(frameHost);
  return owner == nullptr || owner->OwnsStatusBar(plan);
}

}  // namespace

void CBrenmoDoc::ShowPlanFinishInStatusBar(bool force) {
  if (!force && IsRiskRunning()) return;
  if (!context_.planFinishPaneHook || !WritesStatusPanes(*this, frameHost_)) return;
  const int finish = GetTaskCount() > 0 ? parts_->timeAnalysis_.GetPlanFinish() : parts_->planInfo_.TimeNow;
  context_.planFinishPaneHook(Format(LoadResString(kStrPlanFinishPane), FormatDate(finish, true)));
}

void CBrenmoDoc::ShowCostsInStatusBar(bool force) {
  if (!force && IsRiskRunning()) return;
  if (!context_.costPaneHook || !WritesStatusPanes(*this, frameHost_)) return;
  double actual = 0.0;
  double remaining = 0.0;
  std::as_const(parts_->records_).Tasks().ForEach([&](const CTask& task) {
    if (task.IgnoreTask || task.SummaryLevel != 0 || task.TaskType == kTaskMonitor) return;
    actual += GetTaskNumericField(task_field::kActualCost, task);
    remaining += GetTaskNumericField(task_field::kRemainingCost, task);
  });
  context_.costPaneHook(actual, remaining);
}

void CBrenmoDoc::ShowFilterSortInStatusBar(const std::string& filterName, const std::string& sortName) {
  if (context_.filterSortPaneHook && WritesStatusPanes(*this, frameHost_)) context_.filterSortPaneHook(filterName, sortName);
}

}  // namespace quel
