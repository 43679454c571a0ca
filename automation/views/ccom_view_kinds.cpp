/*
 * Chooses the automation class for a pane by its view type number and returns a new object bound
 * to that view. MakeActiveViewObject finds the plan's active view, filters it by kind and leaves
 * the making to MakeViewObject.
 */
#include "automation/views/ccom_view_kinds.h"

#include "automation/automation_host.h"
#include "automation/views/ccom_gantt_chart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/view_base.h"

namespace quel {

namespace {

// Kind needs a public constructor taking the host and an Init taking plan and view. The local
// reference keeps the object alive until the returned one holds it.
template <typename Kind>
Ref<Dispatch> Bound(AutomationHost& host, const PlanDocumentRef& plan, const CViewBase& view) {
  Ref<Kind> object(new Kind(host));
  object->Init(plan, view);
  return Ref<Dispatch>(object.Get());
}

}  // namespace

bool CCOMResourceGraph::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMResourceSheet::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMPrecedenceNetwork::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

Ref<Dispatch> MakeViewObject(AutomationHost& host, const PlanDocumentRef& plan, const CViewBase& view) {
  switch (view.GetViewType()) {
    // Goes through Create because the chart's constructor is private, which rules out Bound.
    case 0: return Ref<Dispatch>(CCOMGanttChart::Create(host, plan, view).Get());
    case 1: return Bound<CCOMResourceGraph>(host, plan, view);
    case 2: return Bound<CCOMResourceSheet>(host, plan, view);
    case 3: return Bound<CCOMPrecedenceNetwork>(host, plan, view);
    default: return Ref<Dispatch>();
  }
}

Ref<Dispatch> MakeActiveViewObject(AutomationHost& host, const PlanDocumentRef& plan, int kind) {
  const CBrenmoDoc* open = plan.Get();
  const CViewBase* view = open != nullptr ? GetActivePlanView(*open) : nullptr;
  // Kind 2 with an active view of type 0 gives null; a negative kind skips the comparison.
  if (view == nullptr || (kind >= 0 && view->GetViewType() != kind)) return Ref<Dispatch>();
  return MakeViewObject(host, plan, *view);
}

}  // namespace quel
