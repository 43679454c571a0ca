/*
 * Exposes a plan's windows as automation objects, and with them the switch for the automatic view
 * refresh. The collection holds the plan and reads its windows into the inherited list again
 * before it looks one up, counts or enumerates. Loading and removing go through a plan wrapper
 * made for that one call, followed by a refresh of the plan. A single workspace object is bound to
 * its window by the handle it inherits and passes saving on to its own wrapper.
 */
#include "automation/views/ccom_workspaces.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "automation/views/ccom_sheets.h"
#include "automation/views/workspace_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"

namespace quel {

namespace {

constexpr int kErrorIndexOutOfRange = 5000;

}  // namespace

// ---- Workspace ----

Ref<CCOMWorkspace> CCOMWorkspace::Create(AutomationHost& host, const PlanDocumentRef& plan,
                                         const CQuelTabView& window) {
  Ref<CCOMWorkspace> object(new CCOMWorkspace(host));
  object->Init(plan, window);
  return object;
}

bool CCOMWorkspace::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMWorkspace::SaveAs(const std::string& FileName) {
  CWorkspaceWrapper& wrapper = *GetWrapper();
  if (wrapper.SaveAs(FileName)) return S_OK;
  return ReportObjectError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

// Each call makes a new collection object bound to the same window.
HRESULT CCOMWorkspace::get_Sheets(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMSheets::Create(m_host, *this).Get());
  return S_OK;
}

// ---- Workspaces ----

Ref<CCOMWorkspaces> CCOMWorkspaces::Create(AutomationHost& host, PlanDocumentRef plan) {
  return Ref<CCOMWorkspaces>(new CCOMWorkspaces(host, std::move(plan)));
}

CCOMWorkspaces::~CCOMWorkspaces() { RemoveAll(); }

bool CCOMWorkspaces::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Makes new objects each time. One that a script still holds is no longer in the list, but goes on
// finding its window by the window's number. With the plan closed the list stays empty.
void CCOMWorkspaces::Rebuild() {
  RemoveAll();
  const CBrenmoDoc* plan = m_plan.Get();
  const PlanWorkspaces* windows = plan != nullptr ? GetPlanWorkspaces(*plan) : nullptr;
  for (int index = 0; windows != nullptr && index < windows->CountWindows(); ++index)
    CVariantList::Add(Ref<Dispatch>(CCOMWorkspace::Create(m_host, m_plan, *windows->Window(index)).Get()));
}

HRESULT CCOMWorkspaces::Load(const std::string& FileName, Ref<Dispatch>* result) {
  CPlanWrapper loader(m_host, m_plan);
  const bool loaded = loader.LoadWorkspace(FileName) != nullptr;
  // The loader lives only for this call, so its error is reported here. The list is rebuilt after
  // a failed load too.
  const HRESULT outcome = loaded ? S_OK : ReportObjectError(Interface(), loader.GetErrorNumber(), loader.GetErrorText());
  Rebuild();
  // Windows are listed in the order they opened, so the one just loaded is last.
  if (loaded && GetCount() > 0) *result = Ref<Dispatch>(GetAt(static_cast<std::size_t>(GetCount() - 1)));
  CCOMHelper::RefreshAfterChange(*m_plan.Get());
  return outcome;
}

HRESULT CCOMWorkspaces::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  // Positions count the windows open now: once the first of three has closed, index 1 means the
  // former second.
  Rebuild();
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMWorkspaces::get_Count(std::int32_t* result) {
  Rebuild();
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMWorkspaces::Remove(const Variant& vntIndexKey) {
  Rebuild();
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  if (GetCount() == 1) return ReportErrorString(Interface(), kErrorLastWorkspace, kStrAutomationLastWorkspace);
  // The cast holds because Rebuild puts nothing but CCOMWorkspace objects into this list.
  if (const CQuelTabView* window = static_cast<CCOMWorkspace&>(*found).GetWindow()) {
    CPlanWrapper closer(m_host, m_plan);
    closer.RemoveWorkspace(*window);
  }
  // Comes after the window is closed, since the window was reached through this element.
  RemoveElement(found);
  if (CBrenmoDoc* plan = m_plan.Get()) CCOMHelper::RefreshAfterChange(*plan);
  return S_OK;
}

HRESULT CCOMWorkspaces::get_NewEnum(Ref<Dispatch>* result) {
  Rebuild();
  *result = NewEnum();
  return S_OK;
}

// Without any guard: a script switches the refresh even while a form of
// the program is open.
HRESULT CCOMWorkspaces::put_AutoRefresh(std::int16_t Value) {
  // A closed plan is no error here: setting does nothing, and get_AutoRefresh then reports true.
  CBrenmoDoc* plan = m_plan.Get();
  if (plan == nullptr) return S_OK;
  plan->SetAutoRefresh(Value != 0);
  // Switching off ends here. Switching on, with any value but 0, first sends the view refresh that
  // was held back, if one is pending, and then refreshes the plan.
  if (Value == 0) return S_OK;
  if (plan->IsViewRefreshPending()) plan->SendViewHint4();
  CCOMHelper::RefreshAfterChange(*plan);
  return S_OK;
}

HRESULT CCOMWorkspaces::get_AutoRefresh(std::int16_t* result) {
  const CBrenmoDoc* plan = m_plan.Get();
  *result = plan == nullptr || plan->GetAutoRefresh() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

std::string CCOMWorkspaces::GetKey(Dispatch&) const { return {}; }

}  // namespace quel
