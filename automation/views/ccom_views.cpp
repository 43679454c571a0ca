/*
 * Lists the panes of a sheet as automation objects and lets a script load or remove one. The sheet
 * wrapper changes the window, and Rebuild then reads the panes back into the inherited list, which
 * the item, count and enumeration members use as it stands. List positions and pane rows can
 * differ, so a removal goes from the list entry through its view to the pane's row.
 */
#include "automation/views/ccom_views.h"

#include <vector>

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/views/ccom_view_kinds.h"
#include "automation/views/sheet_wrapper.h"
#include "platform/automation/enum_variant.h"
#include "platform/string_ids.h"
#include "views/common/quel_splitter_view.h"

namespace quel {

namespace {

constexpr int kErrorIndexOutOfRange = 5000;

}  // namespace

Ref<CCOMViews> CCOMViews::Create(AutomationHost& host, const CGhostSheet& sheet) {
  Ref<CCOMViews> object(new CCOMViews(host));
  object->InitFrom(sheet);
  // Reads the sheet through the handle, so InitFrom has to come first.
  object->Rebuild();
  return object;
}

CCOMViews::~CCOMViews() { RemoveAll(); }

bool CCOMViews::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// The wrapper keeps its error only until its next operation, so this must be called straight after
// the one that failed.
HRESULT CCOMViews::Refused() {
  return ReportObjectError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// Panes of no automation kind are left out.
void CCOMViews::Rebuild() {
  RemoveAll();
  const CQuelSplitterView* sheet = GetSheet();
  if (sheet == nullptr) return;
  // Skipped panes shift the positions: if the middle one of three panes has no automation kind,
  // the list holds positions 0 and 1 for pane rows 0 and 2.
  for (int row = 0; row < sheet->GetPaneCount(); ++row)
    if (const CViewBase* pane = sheet->GetPane(row))
      if (Ref<Dispatch> object = MakeViewObject(m_host, GetDocumentRef(), *pane)) CVariantList::Add(std::move(object));
}

HRESULT CCOMViews::Load(const std::string& FileName, Ref<Dispatch>* result) {
  const bool loaded = GetWrapper()->LoadView(FileName) != nullptr;
  const HRESULT outcome = loaded ? S_OK : Refused();
  Rebuild();
  // A loaded pane is added at the bottom of the sheet, so the last element is the new one.
  if (loaded && GetCount() > 0) *result = Ref<Dispatch>(GetAt(static_cast<std::size_t>(GetCount() - 1)));
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
  return outcome;
}

HRESULT CCOMViews::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMViews::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMViews::Remove(const Variant& vntIndexKey) {
  Rebuild();
  const int position = NumberIndexPosition(vntIndexKey, static_cast<std::size_t>(GetCount()));
  if (position < 0) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // Counts the listed objects, not the panes: a single listed view is refused even beside panes
  // that are left out. An index out of range was already answered with 5000.
  if (GetCount() == 1) return ReportErrorString(Interface(), kErrorLastView, kStrAutomationLastView);
  // The child's pane, wherever panes of no automation kind leave it.
  const CQuelSplitterView* sheet = GetSheet();
  auto* child = dynamic_cast<CGhostViewBase*>(GetAt(static_cast<std::size_t>(position)));
  // The row is -1 when the sheet or the view is gone; then no pane is removed and just the list
  // entry goes.
  const int row = sheet != nullptr && child != nullptr ? sheet->IndexOfPane(child->GetView()) : -1;
  if (row >= 0) GetWrapper()->RemoveView(row);
  RemoveAt(static_cast<std::size_t>(position));
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
  return S_OK;
}

HRESULT CCOMViews::get_NewEnum(Ref<Dispatch>* result) {
  std::vector<Variant> views;
  views.reserve(static_cast<std::size_t>(GetCount()));
  for (long i = 0; i < GetCount(); ++i) views.push_back(Variant::Unknown(Ref<Dispatch>(GetAt(static_cast<std::size_t>(i)))));
  *result = Ref<Dispatch>(Ref<EnumVariant>(new EnumVariant(std::move(views))).Get());
  return S_OK;
}

// No keys: a text index finds nothing.
std::string CCOMViews::GetKey(Dispatch&) const { return {}; }

}  // namespace quel
