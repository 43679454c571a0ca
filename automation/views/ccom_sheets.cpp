/*
 * Presents a window's tabs as Sheet objects and carries out sheet operations through the wrappers.
 * The Sheets collection holds no lasting state of its own: Rebuild reads the tabs again before a
 * lookup, count, removal or enumeration, and after a load. Changes to a sheet's name or position,
 * and removals, are followed by a refresh of the plan's views.
 */
#include "automation/views/ccom_sheets.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/views/ccom_views.h"
#include "automation/views/sheet_wrapper.h"
#include "automation/views/workspace_wrapper.h"
#include "platform/string_ids.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"

namespace quel {

namespace {

constexpr int kErrorIndexOutOfRange = 5000;

}  // namespace

// ---- Sheet ----

Ref<CCOMSheet> CCOMSheet::Create(AutomationHost& host, const PlanDocumentRef& plan, const CQuelSplitterView& sheet) {
  Ref<CCOMSheet> object(new CCOMSheet(host));
  object->Init(plan, sheet);
  return object;
}

bool CCOMSheet::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Does nothing when the plan is no longer open.
void CCOMSheet::RefreshViews() {
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
}

HRESULT CCOMSheet::SaveAs(const std::string& FileName) {
  CSheetWrapper& wrapper = *GetWrapper();
  if (wrapper.SaveAs(FileName)) return S_OK;
  return ReportObjectError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

HRESULT CCOMSheet::get_Views(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMViews::Create(m_host, *this).Get());
  return S_OK;
}

HRESULT CCOMSheet::put_Name(const std::string& Value) {
  // A later lookup by name goes by the new name, because GetKey asks the wrapper each time.
  GetWrapper()->SetName(Value);
  RefreshViews();
  return S_OK;
}

HRESULT CCOMSheet::get_Name(std::string* result) {
  *result = GetWrapper()->GetName();
  return S_OK;
}

HRESULT CCOMSheet::MoveLeft() {
  GetWrapper()->MoveLeft();
  RefreshViews();
  return S_OK;
}

HRESULT CCOMSheet::MoveRight() {
  GetWrapper()->MoveRight();
  RefreshViews();
  return S_OK;
}

// ---- Sheets ----

Ref<CCOMSheets> CCOMSheets::Create(AutomationHost& host, const CGhostWorkspace& window) {
  Ref<CCOMSheets> object(new CCOMSheets(host));
  // The binding must be in place before Rebuild, which reads the tabs from the bound window.
  object->InitFrom(window);
  object->SetKeyed(true);
  object->Rebuild();
  return object;
}

CCOMSheets::~CCOMSheets() { RemoveAll(); }

bool CCOMSheets::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Replaces all elements with new objects, so two lookups of one sheet return different objects
// bound to the same sheet. If the window is gone, the list is left empty.
void CCOMSheets::Rebuild() {
  RemoveAll();
  const CQuelTabView* window = GetWindow();
  if (window == nullptr) return;
  // A tab without a sheet is skipped, so positions count sheets, not tabs: if the middle one of
  // three tabs has none, the third tab becomes the second element.
  for (int tab = 0; tab < window->GetTabsNum(); ++tab)
    if (const CQuelSplitterView* sheet = window->GetTabWnd(tab))
      CVariantList::Add(Ref<Dispatch>(CCOMSheet::Create(m_host, GetDocumentRef(), *sheet).Get()));
}

HRESULT CCOMSheets::Load(const std::string& FileName, Ref<Dispatch>* result) {
  CWorkspaceWrapper& wrapper = *GetWrapper();
  const bool loaded = wrapper.LoadSheet(FileName) != nullptr;
  // The error is reported before Rebuild, while the wrapper still holds the outcome of this load.
  // The list is rebuilt after a failure too.
  const HRESULT outcome = loaded ? S_OK : ReportObjectError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  Rebuild();
  // The last element is returned as the loaded sheet: with 4 sheets after the load, that is index
  // 3.
  if (loaded && GetCount() > 0) *result = Ref<Dispatch>(GetAt(static_cast<std::size_t>(GetCount() - 1)));
  return outcome;
}

HRESULT CCOMSheets::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Rebuild();
  // Find gives a plain pointer to an element of the list; the reference made from it below lets
  // the object outlast the next Rebuild.
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMSheets::get_Count(std::int32_t* result) {
  Rebuild();
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMSheets::Remove(const Variant& vntIndexKey) {
  Rebuild();
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // Holds the sheet, and with it the wrapper, while RemoveElement drops it from the list. The cast
  // relies on Rebuild adding only CCOMSheet objects.
  const Ref<CCOMSheet> sheet(&static_cast<CCOMSheet&>(*found));
  CSheetWrapper& wrapper = *sheet->GetWrapper();
  // A refusal returns before the list or the views are touched.
  if (!wrapper.Remove()) return ReportObjectError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  RemoveElement(found);
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
  return S_OK;
}

HRESULT CCOMSheets::get_NewEnum(Ref<Dispatch>* result) {
  Rebuild();
  *result = NewEnum();
  return S_OK;
}

std::string CCOMSheets::GetKey(Dispatch& element) const { return static_cast<CCOMSheet&>(element).GetWrapper()->GetName(); }

}  // namespace quel
