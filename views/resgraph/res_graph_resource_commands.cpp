// Which resource the graph shows: Select Resource, and the double click in
// the left pane that opens the plan's resources on the shown one.
#include <algorithm>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/resources/resource_pick_list.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "views/common/view_host.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

bool CViewResGraph::ShowResource(int resource) {
  CBrenmoDoc* document = GetDocument();
  const CResource* record = document != nullptr ? document->GetRecords().TryGetResource(resource) : nullptr;
  if (record == nullptr) return false;
  currentResource_ = resource;
  settings_.currentResourceId = record->ID;
  SetResourceScrollBar();
  Repaint();
  return true;
}

void CViewResGraph::OnSelectResource(const ResourcePicker& pick) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || !pick) return;
  ResolveCurrentResource();
  ResourcePickList list(*document, currentResource_);
  if (!pick(list)) return;
  const int chosen = list.ChosenResource();
  const bool changed = chosen != currentResource_;
  if (!ShowResource(chosen) || !changed) return;
  // The shown resource is kept with the plan's windows.
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
}

void CViewResGraph::OnResourcesDoubleClick() {
  ResolveCurrentResource();
  if (resourcesCommand_) resourcesCommand_(currentResource_);
}

}  // namespace quel
