// Monitor tasks: the plan's monitor table with filters on the plan's
// fields. Updates run inside a monitor pass, so each filter is prepared
// once per update rather than once per task.
#include "document/brenmo_doc.h"
#include "document/document_parts.h"

namespace quel {

int CBrenmoDoc::MakeMonitorTask(int task, bool showErrors) { return parts_->monitors_.MakeMonitorTask(task, showErrors); }

int CBrenmoDoc::RemoveMonitorTask(int task, bool ask) { return parts_->monitors_.RemoveMonitorTask(task, ask); }

int CBrenmoDoc::SetMonitorFilter(int task, const CFilter& filter) {
  MonitorTaskFilter* entry = parts_->monitors_.FindMonitorTask(task);
  if (entry == nullptr) return kMonitorNotFound;
  entry->SetFilter(*parts_->monitorFilters_.MakeFilter(filter));
  return kMonitorDone;
}

void CBrenmoDoc::UpdateMonitorTask(int task) {
  const MonitorFilterPass pass(parts_->monitorFilters_);
  parts_->monitors_.UpdateMonitorTask(task);
}

void CBrenmoDoc::UpdateAllMonitorTasks() {
  const MonitorFilterPass pass(parts_->monitorFilters_);
  parts_->monitors_.UpdateAllMonitorTasks();
}

}  // namespace quel
