/*
 * Finds views, sheets and plan windows again from the numbers their handles keep. The three search
 * functions walk the plan's windows on each call, and the handle classes call them with their
 * stored plan and number. A null result, from a closed plan or a number no longer found, is what
 * makes a handle invalid. Each handle also owns a wrapper that carries out the operations and
 * works back through that same handle.
 */
#include "automation/views/view_handles.h"

#include "automation/views/sheet_wrapper.h"
#include "automation/views/view_wrapper.h"
#include "automation/views/workspace_wrapper.h"
#include "document/brenmo_doc.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"

namespace quel {

CQuelTabView* FindPlanWindow(const CBrenmoDoc& plan, std::uint64_t serial) {
  const PlanWorkspaces* windows = GetPlanWorkspaces(plan);
  for (int index = 0; windows != nullptr && index < windows->CountWindows(); ++index)
    if (CQuelTabView* window = windows->Window(index); window->Serial() == serial) return window;
  return nullptr;
}

// Searches each tab of each window, so a sheet is found in whichever window holds it now. `window`
// is written only on success; on failure it keeps the caller's value.
CQuelSplitterView* FindPlanSheet(const CBrenmoDoc& plan, std::uint64_t serial, CQuelTabView** window) {
  const PlanWorkspaces* windows = GetPlanWorkspaces(plan);
  for (int index = 0; windows != nullptr && index < windows->CountWindows(); ++index) {
    CQuelTabView* candidate = windows->Window(index);
    for (int tab = 0; tab < candidate->GetTabsNum(); ++tab) {
      CQuelSplitterView* sheet = candidate->GetTabWnd(tab);
      // A tab may have no sheet; it is passed over.
      if (sheet == nullptr || sheet->Serial() != serial) continue;
      if (window != nullptr) *window = candidate;
      return sheet;
    }
  }
  return nullptr;
}

CViewBase* FindPlanPane(const CBrenmoDoc& plan, int viewNumber) {
  // The cast gives null both for an unknown number and for a view that is not a CViewBase.
  auto* view = dynamic_cast<CViewBase*>(plan.FindViewByNumber(viewNumber));
  if (view == nullptr) return nullptr;
  // A pane taken out of its sheet stays with it, hidden: it is no view of
  // the plan's windows any more. So is a sheet's that left its window.
  const CQuelSplitterView* sheet = view->m_pSplitterView;
  if (sheet == nullptr || sheet->IndexOfPane(view) < 0) return nullptr;
  return FindPlanSheet(plan, sheet->Serial()) == sheet ? view : nullptr;
}

// ---- View ----

CGhostViewBase::CGhostViewBase() = default;
// Defined here, where the wrapper's class is complete: the unique_ptr in the header sees only a
// forward declaration and could not delete it there.
CGhostViewBase::~CGhostViewBase() = default;

void CGhostViewBase::Init(PlanDocumentRef plan, const CViewBase& view) {
  document_ = std::move(plan);
  const CBrenmoDoc* open = document_.Get();
  // 0 stands for no view: GetView tests for it and returns null without searching.
  viewNumber_ = open != nullptr ? open->GetViewNumber(&view) : 0;
  if (!wrapper_) wrapper_ = std::make_unique<CViewWrapper>(*this);
}

// Copies the plan and the number but not the wrapper, which is made for this handle alone.
void CGhostViewBase::InitFrom(const CGhostViewBase& other) {
  document_ = other.document_;
  viewNumber_ = other.viewNumber_;
  if (!wrapper_) wrapper_ = std::make_unique<CViewWrapper>(*this);
}

CViewBase* CGhostViewBase::GetView() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan != nullptr && viewNumber_ != 0 ? FindPlanPane(*plan, viewNumber_) : nullptr;
}

// Null means either that the view is gone or that it is of another kind; IsValid tells the two
// apart.
CViewBarchart* CGhostViewBase::GetBarchart() const { return dynamic_cast<CViewBarchart*>(GetView()); }

// ---- Sheet ----

CGhostSheet::CGhostSheet() = default;
CGhostSheet::~CGhostSheet() = default;

void CGhostSheet::Init(PlanDocumentRef plan, const CQuelSplitterView& sheet) {
  document_ = std::move(plan);
  serial_ = sheet.Serial();
  // The wrapper refers to this handle, not to the sheet, so one made earlier stays usable when the
  // handle is bound again.
  if (!wrapper_) wrapper_ = std::make_unique<CSheetWrapper>(*this);
}

void CGhostSheet::InitFrom(const CGhostSheet& other) {
  document_ = other.document_;
  serial_ = other.serial_;
  if (!wrapper_) wrapper_ = std::make_unique<CSheetWrapper>(*this);
}

// Searches on each call, so a result should not be kept across an operation that may remove the
// sheet.
CQuelSplitterView* CGhostSheet::GetSheet(CQuelTabView** window) const {
  const CBrenmoDoc* plan = document_.Get();
  return plan != nullptr ? FindPlanSheet(*plan, serial_, window) : nullptr;
}

// ---- Workspace ----

CGhostWorkspace::CGhostWorkspace() = default;
CGhostWorkspace::~CGhostWorkspace() = default;

void CGhostWorkspace::Init(PlanDocumentRef plan, const CQuelTabView& window) {
  document_ = std::move(plan);
  // Only the number is taken from the window; no reference to it is kept, so it may close while
  // the handle lives on.
  serial_ = window.Serial();
  if (!wrapper_) wrapper_ = std::make_unique<CWorkspaceWrapper>(*this);
}

void CGhostWorkspace::InitFrom(const CGhostWorkspace& other) {
  document_ = other.document_;
  serial_ = other.serial_;
  if (!wrapper_) wrapper_ = std::make_unique<CWorkspaceWrapper>(*this);
}

CQuelTabView* CGhostWorkspace::GetWindow() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan != nullptr ? FindPlanWindow(*plan, serial_) : nullptr;
}

}  // namespace quel
